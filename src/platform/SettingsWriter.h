#pragma once
#include "platform/Settings.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct sqlite3;

namespace Platform {

/// Commits batches of settings changes to SQLite on a thread of its own, one transaction a
/// batch, in the order they were handed over.
class SettingsWriter {
public:
    using Batch = std::vector<Settings::Change>;

    /// Opens (or creates) the database; on failure `db` stays empty and `error` says why.
    explicit SettingsWriter(const QString& path);
    ~SettingsWriter();

    bool IsOpen() const { return db != nullptr; }
    QString Error() const { return error; }
    /// Reads every stored row (called once, before the thread starts writing).
    bool ReadAll(QHash<QString, Settings::Value>& out);
    /// Queues a batch; changes to a key that still waits replace the waiting one.
    void Submit(Batch batch);
    /// Changes queued and not yet being written (for tests).
    qsizetype QueuedChanges();
    void WaitIdle();

private:
    void Run();
    bool Commit(const Batch& batch);
    bool Exec(const char* sql);

    sqlite3* db = nullptr;
    QString error;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Batch> queue;
    bool busy = false, stopping = false;
    std::thread thread;
};

} // namespace Platform
