/*
 * Moves the raw bytes of a record between one file and two settings texts, leaving the judgement
 * of their content to LoadBest. That function reads each place, sets aside or leaves alone what it
 * can't use, and only then writes. `locked` ties these steps together: a source entered there is
 * refused by the later writes, and nothing takes it out again while the object lives. The file's
 * checksum is passed on without being compared here.
 */
#include "platform/ChecksummedStore.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace Platform {

QString SourceName(StoreSource source) {
    switch (source) {
    case StoreSource::File:
        return QStringLiteral("file");
    case StoreSource::Primary:
        return QStringLiteral("primary copy");
    case StoreSource::Backup:
        return QStringLiteral("backup copy");
    }
    return {};
}

ChecksummedCopies::ChecksummedCopies(Settings& s, QString path, QString primary, QString backup)
    : settings(s)
    , filePath(std::move(path))
    , primaryKey(std::move(primary))
    , backupKey(std::move(backup)) {}

ChecksummedCopies::Copy ChecksummedCopies::Read(StoreSource source) const {
    Copy copy;
    if (source == StoreSource::File) {
        const Files::ReadResult read = Files::ReadFile(filePath);
        // A missing file is no damage: `present` stays false, so LoadBest skips setting it aside
        // and can write a fresh one.
        if (read.status == Files::ReadResult::Missing)
            return copy;
        copy.present = true;
        if (!read.IsOk()) {
            copy.problem = read.error;
            copy.readError = true;
            return copy;
        }
        const std::optional<QByteArray> bytes = read.bytes;
        if (bytes->size() <= 8) // too short for a stream and its checksum: nothing to report
            return copy;
        // The last four bytes are the checksum: a 20-byte file ending in 78 56 34 12 gives a
        // 16-byte stream and the trailer 0x12345678.
        copy.trailer = qFromLittleEndian<quint32>(bytes->constData() + bytes->size() - 4);
        copy.stream = bytes->left(bytes->size() - 4);
        return copy;
    }
    const QString text = settings.GetString(Key(source));
    if (text.isEmpty())
        return copy;
    copy.present = true;
    copy.stream = Crypto::Base64Decode(text);
    if (!copy.stream)
        copy.problem = Key(source) + QStringLiteral(" is not Base64");
    return copy;
}

QByteArray ChecksummedCopies::FileBytes(const QByteArray& stream, quint32 checksum) {
    QByteArray bytes = stream;
    char trailer[4];
    // The byte order is fixed, whatever the machine's own, to match what Read takes apart.
    qToLittleEndian(checksum, trailer);
    bytes.append(trailer, 4);
    return bytes;
}

QString ChecksummedCopies::CopyText(const QByteArray& stream) {
    return Crypto::Base64Encode(stream);
}

bool ChecksummedCopies::WriteFile(const QByteArray& stream, quint32 checksum, QString* error) {
    return WriteFileBytes(FileBytes(stream, checksum), error);
}

bool ChecksummedCopies::WriteFileBytes(const QByteArray& bytes, QString* error) {
    if (locked.count(StoreSource::File)) {
        if (error)
            *error = QStringLiteral("the file could not be read or set aside; it is left as it is");
        return false;
    }
    return Files::WriteAtomic(filePath, bytes, error);
}

void ChecksummedCopies::WriteCopy(StoreSource source, const QByteArray& stream) {
    WriteCopyText(source, CopyText(stream));
}

void ChecksummedCopies::WriteCopyText(StoreSource source, const QString& text) {
    // Key returns the primary key for File, so without this test a call with File would overwrite
    // the primary copy.
    if (source == StoreSource::File || locked.count(source))
        return;
    settings.SetString(Key(source), text);
}

void ChecksummedCopies::SetAside(StoreSource source) {
    if (source == StoreSource::File) {
        // An empty name from Files::SetAside counts as failure, and the file is locked so that no
        // later save replaces it.
        if (QFile::exists(filePath) && Files::SetAside(filePath).isEmpty())
            locked.insert(source);
        return;
    }
    const QString text = settings.GetString(Key(source));
    // An empty text holds nothing to keep, and the source stays writable.
    if (text.isEmpty())
        return;
    // Beside the file, under the key's name; an earlier copy set aside in the same second stays.
    const QString base = QFileInfo(filePath).absolutePath() + QLatin1Char('/') + Key(source);
    QString target = Files::SetAsideName(base, QDateTime::currentDateTime());
    // The first name has no suffix, so the second copy within a second ends in -2 and the third in
    // -3. The time is read anew each round.
    for (int n = 2; QFile::exists(target); ++n)
        target = Files::SetAsideName(base, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
    // The text is kept as stored, not decoded, so even broken Base64 survives. The setting itself
    // stays until a later write replaces it.
    if (!Files::WriteAtomic(target, text.toUtf8())) {
        qCCritical(lcStore) << "could not set aside the stored copy" << Key(source);
        locked.insert(source);
        return;
    }
    qCWarning(lcStore) << "set aside an unreadable stored copy as" << QFileInfo(target).fileName();
}

} // namespace Platform
