/*
 * Commits queued batches of settings to SQLite on a background thread. ReadAll must be done before
 * the first Submit: the connection is opened without SQLite's own locking, and from then on the
 * thread alone uses it until the destructor has joined it. The mutex guards the queue, the flags
 * and the counters, and is released while a batch is committed. `wake` tells the thread of new
 * work, an early retry or the end; `idle` tells waiting callers that a try is over.
 */
#include "platform/SettingsWriter.h"
#include "platform/FaultPlan.h"
#include "platform/Log.h"
#include "platform/SqliteFaults.h"
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace Platform {

namespace {

// What the disk did rather than what the file holds.
bool IsDiskFault(int code) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
        return true;
    // Corrupt content or a file that is no database lands here, which lets Settings set the file
    // aside.
    default:
        return false;
    }
}

// The database and its journals are owner-only: SQLite gives the journals the database's mode.
void MakeOwnerOnly(const QString& path, bool create) {
    // The mode given to open counts only when the file is created, so the fchmod below also
    // narrows a file that exists. A journal that is missing is not created.
    const int fd = Sys::Open(path, O_RDWR | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    Sys::Close(fd);
}

} // namespace

SettingsWriter::SettingsWriter(const QString& path) {
    const QByteArray file = path.toUtf8();
    MakeOwnerOnly(path, true);
    for (const char* suffix : {"-wal", "-shm"})
        MakeOwnerOnly(path + QLatin1String(suffix), false);
    if (sqlite3_open_v2(file.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        FaultAwareSqliteLayer()) != SQLITE_OK) {
        error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open usually still gives a handle, which carries the message and must be
        // closed. No handle means no memory, which says nothing about the file and so must not get
        // it set aside.
        diskFailed = !db || IsDiskFault(sqlite3_extended_errcode(db));
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    // Another connection's lock is waited for up to two seconds before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // Until the rows have been read, nothing is written (the log's mode and the table are made
    // by `ReadAll`) and closing must not fold the log into the database: a database that can't
    // be read is set aside with its log as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Started last, with `db` ready. It sleeps until something is queued, so ReadAll can use the
    // connection from the caller's thread.
    thread = std::thread([this] { Run(); });
}

SettingsWriter::~SettingsWriter() {
    if (thread.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Run returns only with an empty queue, so waiting batches are written or given up before
        // the connection is closed.
        thread.join();
    }
    if (db)
        sqlite3_close(db);
}

bool SettingsWriter::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    sqlite3_free(message);
    Failed();
    return false;
}

void SettingsWriter::Failed() {
    // The connection holds only its latest error, so callers come here before they finalize the
    // statement or run another.
    error = QString::fromUtf8(sqlite3_errmsg(db));
    diskFailed = IsDiskFault(sqlite3_extended_errcode(db));
}

bool SettingsWriter::HasTable(bool& present) {
    sqlite3_stmt* st = nullptr;
    // Opening does not yet read the file, so content that is no database shows up at this first
    // query.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                           &st, nullptr) != SQLITE_OK) {
        Failed();
        return false;
    }
    const int rc = sqlite3_step(st);
    present = rc == SQLITE_ROW;
    // No row is a valid answer, a new database; an error must not be taken for it.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Failed();
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

bool SettingsWriter::ReadAll(QHash<QString, Settings::Value>& out) {
    bool present = false;
    if (!HasTable(present))
        return false;
    if (present && !ReadRows(out))
        return false;
    // Every row read: only now is the database written, taken to the log's mode and given its
    // table if it is new.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value) WITHOUT ROWID"))
        return false;
    // From here on the file is known to be good, and closing may fold the log into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SettingsWriter::ReadRows(QHash<QString, Settings::Value>& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
        Failed();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The byte count is asked for after the text, so that it is the length of the UTF-8 form.
        const QString key = QString::fromUtf8(k, sqlite3_column_bytes(st, 0));
        switch (auto type = Settings::Type(sqlite3_column_int(st, 1))) {
        case Settings::Type::Text: {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out.insert(key, {type, QString::fromUtf8(v, sqlite3_column_bytes(st, 2))});
            break;
        }
        case Settings::Type::Integer:
            out.insert(key, {type, int(sqlite3_column_int64(st, 2))});
            break;
        case Settings::Type::Float:
            out.insert(key, {type, float(sqlite3_column_double(st, 2))});
            break;
        default:
            break; // a type this version does not know: left alone
        }
    }
    // The loop also ends on an error, and a partial read must not count as complete.
    if (rc != SQLITE_DONE) {
        Failed();
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

void SettingsWriter::Submit(Batch batch) {
    {
        std::lock_guard lock(mutex);
        // The thread takes a batch out before writing it, so changes that arrive during a commit
        // start a batch of their own. A batch that failed was rolled back and can still take
        // changes.
        if (queue.empty()) {
            queue.push_back(std::move(batch));
        } else {
            // The last queued batch has not started: fold the new changes into it, so that a
            // key saved faster than the disk commits waits with its newest value only.
            Batch& waiting = queue.back();
            for (auto& change : batch) {
                // With a=1, b=2 waiting, a new a=3 leaves b=2, a=3. A DeleteAll makes everything
                // waiting before it pointless.
                if (change.kind == Settings::Change::DeleteAll)
                    waiting.clear();
                else
                    std::erase_if(waiting, [&](const Settings::Change& c) {
                        // A waiting DeleteAll stays, as it must run before the puts that follow
                        // it.
                        return c.kind != Settings::Change::DeleteAll && c.key == change.key;
                    });
                waiting.push_back(std::move(change));
            }
        }
    }
    wake.notify_one();
}

qsizetype SettingsWriter::QueuedChanges() {
    std::lock_guard lock(mutex);
    return QueuedChangesLocked();
}

qsizetype SettingsWriter::QueuedChangesLocked() const {
    qsizetype n = 0;
    for (const auto& b : queue)
        n += qsizetype(b.size());
    return n;
}

void SettingsWriter::WaitIdle() {
    std::unique_lock lock(mutex);
    // A failure also ends the wait, or a disk that stays full would block the caller for good.
    idle.wait(lock, [this] { return !busy && (queue.empty() || failures > 0); });
}

bool SettingsWriter::Flush() {
    std::unique_lock lock(mutex);
    // Only a failure of a try started after this point ends the wait. With `started` at 4, a
    // failure of try 4, perhaps still running, is not enough; one of try 5 is.
    const quint64 before = started;
    // Ends the back-off. The thread may be asleep until the old time, so it must be woken as well.
    due = std::chrono::steady_clock::now();
    wake.notify_all();
    idle.wait(lock, [&] { return !busy && (queue.empty() || lastFailed > before); });
    return queue.empty();
}

void SettingsWriter::SetStatus(std::shared_ptr<SaveStatus> s) {
    // Run calls Report with this mutex held, so nothing that Report calls may come back into the
    // writer on that thread.
    std::lock_guard lock(mutex);
    status = std::move(s);
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty() && stopping)
            return;
        // A Submit wakes the thread too, so the time is checked again after each wake-up; new
        // changes don't cut the back-off short. Stopping does.
        if (failures > 0 && !stopping && std::chrono::steady_clock::now() < due) {
            wake.wait_until(lock, due);
            continue;
        }
        Batch batch = std::move(queue.front());
        queue.pop_front();
        // Set under the same lock as the removal from the queue, so a waiting caller can't take a
        // batch in flight for a finished one.
        busy = true;
        ++started;
        lock.unlock();
        const bool ok = Commit(batch);
        lock.lock();
        busy = false;
        if (ok) {
            failures = 0;
            // With more batches waiting, the newest state is not on disk yet, so the all-clear
            // waits for the last one.
            if (queue.empty() && status)
                status->Report(STORE_NAME, SaveStatus::Problem::None);
        } else {
            queue.push_front(std::move(batch)); // kept, ahead of what came later
            lastFailed = started;
            ++failures;
            // The waits are 500, 1000, 2000, 4000, 8000 and 16000 ms, then 30000, where 32000 is
            // cut. The limit of 6 also keeps the shift from overflowing.
            due = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(std::min(30000, 500 << std::min(failures - 1, 6)));
            if (status)
                status->Report(STORE_NAME, SaveStatus::Problem::WriteFailed);
            if (stopping) { // the last try at the end of the run
                qCCritical(lcStore) << "settings not written at the end of the run:" << QueuedChangesLocked();
                // Drops the later batches too; the loop can then end and the destructor's join
                // return.
                queue.clear();
            }
        }
        idle.notify_all();
    }
}

bool SettingsWriter::Commit(const Batch& batch) {
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    // IMMEDIATE takes the write lock at the start, so a locked database fails here and not halfway
    // through the batch.
    bool ok = Exec("BEGIN IMMEDIATE") &&
              sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &put, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    for (const auto& change : batch) {
        if (!ok)
            break;
        const QByteArray key = change.key.toUtf8();
        if (change.kind == Settings::Change::DeleteAll) {
            ok = Exec("DELETE FROM settings");
            continue;
        }
        sqlite3_stmt* st = change.kind == Settings::Change::Put ? put : del;
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (change.kind == Settings::Change::Put) {
            sqlite3_bind_int(st, 2, int(change.type));
            if (change.type == Settings::Type::Text) {
                // Bytes from SetUtf8 are bound as they are; other text is converted here, off the
                // caller's thread.
                const QByteArray text = change.data.metaType() == QMetaType::fromType<QByteArray>()
                                            ? change.data.toByteArray()
                                            : change.data.toString().toUtf8();
                // SQLite must take its own copy, because `text` is gone before the step below.
                sqlite3_bind_text(st, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (change.type == Settings::Type::Integer) {
                sqlite3_bind_int64(st, 3, change.data.toInt());
            } else {
                sqlite3_bind_double(st, 3, double(change.data.toFloat()));
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Either may be null after a failed prepare, which finalize accepts.
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok)
        ok = Exec("COMMIT");
    if (!ok) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        qCCritical(lcStore) << "settings not written:" << error;
        // Undoes the part already applied, so that Run can queue the whole batch again.
        Exec("ROLLBACK");
    }
    return ok;
}

} // namespace Platform
