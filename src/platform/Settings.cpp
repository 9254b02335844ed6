/*
 * Answers typed reads from a hash in memory and notes each change in `pending` until Save hands
 * the list to a SettingsWriter. Load decides whether there is a writer: it takes over a database
 * that reads well, leaves one alone after a disk fault, and copies a damaged one aside before
 * starting an empty one. Without a writer the store still works in memory, and `openError` tells a
 * failed open from a store that never had a path.
 */
#include "platform/Settings.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SettingsWriter.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace Platform {

namespace {
// How `openError` begins when the disk, not the content, kept the database from being read.
const QString READ_ERROR = QStringLiteral("the settings database could not be read: ");
} // namespace

Settings::Settings() = default;

Settings::Settings(const QString& dbPath) {
    Load(dbPath);
}

Settings::~Settings() {
    // Changes that were never saved are handed over here, while the writer still exists; its own
    // destructor then ends the thread.
    Flush();
}

void Settings::Load(const QString& dbPath) {
    auto open = std::make_unique<SettingsWriter>(dbPath);
    if (open->IsOpen() && open->ReadAll(values)) {
        writer = std::move(open);
        return;
    }
    // Reading may have failed halfway, and the rows read until then must not pass for the full
    // settings.
    values.clear();
    if (open->DiskFailed()) {
        // A read error is not damage: the database stays as it is, unwritten in this run.
        openError = READ_ERROR + open->Error();
        qCCritical(lcStore) << "settings kept in memory only; the database is left as it is:" << openError;
        return;
    }
    // Keep what could not be read, then start over with an empty store.
    qCWarning(lcStore) << "settings database can't be read:" << open->Error();
    // The connection has to be closed before its files are copied and removed. As ReadAll did not
    // finish, closing leaves the -wal file unmerged.
    open.reset();
    if (!SetAsideDatabase(dbPath)) {
        openError = QStringLiteral("the unreadable settings could not be set aside");
        qCCritical(lcStore) << "settings kept in memory only:" << openError;
        return; // never write over what could not be kept
    }
    open = std::make_unique<SettingsWriter>(dbPath);
    if (open->IsOpen() && open->ReadAll(values)) {
        writer = std::move(open);
        return;
    }
    openError = open->Error();
    qCCritical(lcStore) << "settings kept in memory only:" << openError;
}

bool Settings::SetAsideDatabase(const QString& dbPath) {
    // One name for the three files, so that the copy opens with its committed transactions:
    // SQLite finds "<copy>-wal" beside "<copy>".
    const QString wal = dbPath + QStringLiteral("-wal"), shm = dbPath + QStringLiteral("-shm");
    // With neither a database nor a log there is nothing to keep.
    if (!QFile::exists(dbPath) && !QFile::exists(wal))
        return true;
    QString target = Files::SetAsideName(dbPath, QDateTime::currentDateTime());
    // A name counts as taken when its -wal exists too, or the copy would be paired with a foreign
    // log. If the plain name and "-2" are taken, the copy gets "-3".
    for (int n = 2; QFile::exists(target) || QFile::exists(target + QStringLiteral("-wal")); ++n)
        target = Files::SetAsideName(dbPath, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const auto read = Files::ReadFile(dbPath + suffix);
        if (read.status == Files::ReadResult::Missing)
            continue;
        QString error;
        // Giving up here, before the removals below, leaves the original files in place.
        if (!read.IsOk() || !Files::WriteAtomic(target + suffix, read.bytes, &error)) {
            qCCritical(lcStore) << "could not set aside" << dbPath + suffix << read.error << error;
            return false;
        }
    }
    // Reached only when each file that exists has been copied.
    for (const QString& path : {dbPath, wal, shm})
        QFile::remove(path);
    qCWarning(lcStore) << "set aside the unreadable settings as" << QFileInfo(target).fileName();
    return true;
}

QString Settings::GetString(const QString& key, const QString& fallback) const {
    auto it = values.constFind(key);
    // The stored type must match exactly: a key stored as an integer gives the fallback here and
    // in GetFloat, with no conversion.
    return it != values.cend() && it->type == Type::Text ? it->data.toString() : fallback;
}

int Settings::GetInt(const QString& key, int fallback) const {
    auto it = values.constFind(key);
    return it != values.cend() && it->type == Type::Integer ? it->data.toInt() : fallback;
}

float Settings::GetFloat(const QString& key, float fallback) const {
    auto it = values.constFind(key);
    return it != values.cend() && it->type == Type::Float ? it->data.toFloat() : fallback;
}

bool Settings::HasKey(const QString& key) const {
    return values.contains(key);
}

std::optional<Settings::Type> Settings::TypeOf(const QString& key) const {
    auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    return it->type;
}

void Settings::Put(const QString& key, Type type, const QVariant& data) {
    // Readers see the new value at once, while `pending` keeps the order in which the writer must
    // apply the changes.
    values.insert(key, Value{type, data});
    pending.push_back({Change::Put, key, type, data});
}

void Settings::SetString(const QString& key, const QString& value) {
    Put(key, Type::Text, value);
}
void Settings::SetUtf8(const QString& key, const QByteArray& utf8) {
    Put(key, Type::Text, utf8); // reads turn it into text on demand
}
void Settings::SetInt(const QString& key, int value) {
    Put(key, Type::Integer, value);
}
void Settings::SetFloat(const QString& key, float value) {
    Put(key, Type::Float, value);
}

void Settings::DeleteKey(const QString& key) {
    // A key that is not there adds no change, so it causes no commit. The type is only a filler
    // for a deletion.
    if (values.remove(key) > 0)
        pending.push_back({Change::Delete, key, Type::Text, {}});
}

void Settings::DeleteAll() {
    values.clear();
    // Earlier changes would be wiped by the DeleteAll anyway. A Put made afterwards is queued
    // behind it and survives.
    pending.clear();
    pending.push_back({Change::DeleteAll, {}, Type::Text, {}});
}

QStringList Settings::AllKeys() const {
    return values.keys();
}

void Settings::Save() {
    if (pending.empty())
        return;
    if (writer)
        writer->Submit(std::move(pending));
    // Gives the moved-from list a known state. Without a writer it drops the changes, which
    // `values` already holds.
    pending.clear();
}

qsizetype Settings::QueuedChanges() const {
    return writer ? writer->QueuedChanges() : 0;
}

bool Settings::Flush() {
    Save();
    if (!openError.isEmpty())
        return false; // kept in memory only: nothing of this run is on disk
    // A store made without a path has no `openError` and no writer, so it reports success.
    return !writer || writer->Flush();
}

void Settings::SetStatus(std::shared_ptr<SaveStatus> status) {
    // With a writer, the commits report from now on. Without one, the open failed before a status
    // was attached, so that failure is reported here; a store without a path reports nothing.
    if (writer)
        writer->SetStatus(std::move(status));
    else if (status && !openError.isEmpty())
        status->Report(SettingsWriter::STORE_NAME, openError.startsWith(READ_ERROR)
                                                       ? SaveStatus::Problem::ReadError
                                                       : SaveStatus::Problem::Untouchable);
}

void Settings::WaitForSaves() {
    if (writer)
        writer->WaitIdle();
}

} // namespace Platform
