#pragma once
#include "platform/SaveStatus.h"
#include "platform/Settings.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct sqlite3;

namespace Platform {

/// Commits batches of settings changes to SQLite on a thread of its own, one transaction a
/// batch, in the order they were handed over. A batch that fails to commit is kept at the
/// head of the queue (later changes to its keys fold into the batch behind it) and tried
/// again after a growing back-off, and at once by `Flush`; the save status says so meanwhile.
/// The database goes through the fault-aware file layer and is created owner-only, so its
/// journal files are too.
class SettingsWriter {
public:
    using Batch = std::vector<Settings::Change>;

    /// Opens (or creates) the database; on failure `db` stays empty and `error` says why.
    explicit SettingsWriter(const QString& path);
    ~SettingsWriter();

    bool IsOpen() const { return db != nullptr; }
    QString Error() const { return error; }
    /// The last failure was the disk's (an I/O error, no permission, a full disk), not the
    /// content's: the database is then left as it is, never set aside as damaged.
    bool DiskFailed() const { return diskFailed; }
    /// The store's name in the save status.
    static inline const QString STORE_NAME = QStringLiteral("设置");
    /// Reads every stored row, then readies the database for writing (called once, before
    /// anything is submitted; nothing is written to the file before every row has been read).
    bool ReadAll(QHash<QString, Settings::Value>& out);
    /// Queues a batch; changes to a key that still waits replace the waiting one.
    void Submit(Batch batch);
    /// Changes queued and not yet being written (for tests).
    qsizetype QueuedChanges();
    /// Waits until the queue is written or a failed batch waits out its back-off.
    void WaitIdle();
    /// Tries a failed batch again at once and waits; true when everything is on disk.
    bool Flush();
    void SetStatus(std::shared_ptr<SaveStatus> status);

private:
    void Run();
    qsizetype QueuedChangesLocked() const;
    bool HasTable(bool& present);
    bool ReadRows(QHash<QString, Settings::Value>& out);
    bool Commit(const Batch& batch);
    bool Exec(const char* sql);
    void Failed();

    sqlite3* db = nullptr;
    QString error;
    bool diskFailed = false;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Batch> queue;
    bool busy = false, stopping = false;
    int failures = 0;
    quint64 started = 0, lastFailed = 0;
    std::chrono::steady_clock::time_point due;
    std::shared_ptr<SaveStatus> status;
    std::thread thread;
};

} // namespace Platform
