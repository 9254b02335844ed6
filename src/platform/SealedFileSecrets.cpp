/*
 * Keeps named secrets in a map in memory and mirrors the whole map to one sealed JSON file. The
 * constructor loads the key first, then opens the sealed file with it; reads are answered from the
 * map alone. Put and Delete change a copy of the map, and Save makes that copy current once it is
 * on disk, so memory and file don't drift apart. An empty key or a cleared `writable` blocks
 * saving for as long as the object lives.
 */
#include "platform/SealedFileSecrets.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace Platform {

namespace {
constexpr int KEY_SIZE = 32;
}

SealedFileSecrets::SealedFileSecrets(const QString& folder)
    : keyPath(QDir(folder).filePath(QStringLiteral("secrets.key")))
    , sealedPath(QDir(folder).filePath(QStringLiteral("secrets.sealed"))) {
    Load();
}

bool SealedFileSecrets::LoadKey() {
    const Files::ReadResult read = Files::ReadFile(keyPath);
    if (read.IsOk() && read.bytes.size() == KEY_SIZE) {
        key = read.bytes;
        return true;
    }
    if (read.status == Files::ReadResult::Error) { // a new key would lock the sealed file away
        qCCritical(lcStore) << "can't read the secrets key file; the secrets are left as they are:"
                            << read.error;
        return false;
    }
    // A file that reads well but has the wrong size gets here; a missing one goes straight on to a
    // fresh key.
    if (read.IsOk()) {
        qCWarning(lcStore) << "the secrets key file is unreadable; it is set aside";
        if (Files::SetAside(keyPath).isEmpty())
            return false;
    }
    const QByteArray fresh = Crypto::RandomBytes(KEY_SIZE);
    QString error;
    if (!Files::WriteAtomic(keyPath, fresh, &error)) {
        qCWarning(lcStore) << "can't write the secrets key file:" << error;
        return false;
    }
    QFile::setPermissions(keyPath, QFile::ReadOwner | QFile::WriteOwner);
    // Taken over only after the write, so that nothing is sealed under a key the next run could
    // not find.
    key = fresh;
    return true;
}

void SealedFileSecrets::Load() {
    if (!LoadKey())
        return;
    const Files::ReadResult sealed = Files::ReadFile(sealedPath);
    if (sealed.status == Files::ReadResult::Error) { // not bad content: left alone for this run
        qCCritical(lcStore) << "can't read the sealed secrets; they are left as they are:" << sealed.error;
        writable = false;
        return;
    }
    // On a first run the map stays empty and `writable` stays true, so the first Put makes the
    // file.
    if (sealed.status == Files::ReadResult::Missing)
        return;
    const auto plain = Crypto::AesGcmOpen(key, sealed.bytes);
    const QJsonDocument doc = plain ? QJsonDocument::fromJson(*plain) : QJsonDocument();
    // A failed decryption and plain text that is not a JSON object both end here, since both leave
    // `doc` null or without an object.
    if (!doc.isObject()) {
        qCWarning(lcStore) << "the sealed secrets can't be opened; the file is set aside";
        // The next Save replaces the file at `sealedPath`, so it is allowed only when the old
        // content has been kept under another name.
        writable = !Files::SetAside(sealedPath).isEmpty();
        return;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), it.value().toString());
}

bool SealedFileSecrets::Save(const QMap<QString, QString>& next) {
    if (key.isEmpty() || !writable)
        return false;
    QJsonObject object;
    for (auto it = next.begin(); it != next.end(); ++it)
        object.insert(it.key(), it.value());
    const QByteArray sealed = Crypto::AesGcmSeal(key, QJsonDocument(object).toJson(QJsonDocument::Compact));
    QString error;
    // An empty result from the sealing counts as a failure and never reaches the disk.
    if (sealed.isEmpty() || !Files::WriteAtomic(sealedPath, sealed, &error)) {
        qCWarning(lcStore) << "can't write the sealed secrets:" << error;
        return false;
    }
    values = next;
    return true;
}

std::optional<QString> SealedFileSecrets::Get(const QString& name) {
    const auto it = values.constFind(name);
    return it == values.constEnd() ? std::nullopt : std::optional(*it);
}

bool SealedFileSecrets::IsSet(const QString& name) {
    return values.contains(name);
}

bool SealedFileSecrets::Put(const QString& name, const QString& value) {
    QMap<QString, QString> next = values;
    next.insert(name, value);
    return Save(next);
}

bool SealedFileSecrets::Delete(const QString& name) {
    // Removing a name that is not set succeeds without a write, even while saving is blocked.
    if (!values.contains(name))
        return true;
    QMap<QString, QString> next = values;
    next.remove(name);
    return Save(next);
}

} // namespace Platform
