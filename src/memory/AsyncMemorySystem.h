#pragma once
#include "host/Sequence.h"
#include "memory/MemorySystem.h"
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

namespace DeepSeek {

class MainThreadDispatcher;

struct ProcessResult {
    bool success = true;
    QString errorMessage;
    int tagsFound = 0;
    int vectorsAdded = 0;
};

struct MemoryTask {
    QString message;
    bool isUserMessage = true;
    std::function<void(const ProcessResult&)> callback;
};

/// A memory engine that analyses queued messages on a worker thread, one at a time, 10 ms
/// apart. The worker holds `profileLock` for the whole analysis, as every other use of the
/// profile does while this is the engine; the save and the callback come back to the main
/// thread through the main-thread queue (save first), never while the lock is held. Queued
/// tasks live in memory only.
class AsyncMemorySystem : public DeepSeek::MemorySystem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AsyncMemorySystem(QObject* parent = nullptr);
    ~AsyncMemorySystem() override;

    /// Queues a message and returns at once; the result arrives through `callback`.
    void ProcessChatMessageAsync(const QString& message, bool isUserMessage,
                                 std::function<void(const ProcessResult&)> callback);
    bool IsProcessing() const { return isProcessing; }

protected:
    std::unique_lock<std::recursive_mutex> LockProfile() override { return std::unique_lock(profileLock); }
    void OnDestroy() override;

private:
    Host::Sequence ProcessQueueAsync();
    /// Starts the worker step of one task; its flag turns true when the step has ended.
    std::shared_ptr<std::atomic<bool>> StartWorker(MemoryTask task, MainThreadDispatcher* dispatcher);
    ProcessResult ProcessSingleMessage(const QString& message, bool isUserMessage);
    void JoinWorker();

    std::deque<MemoryTask> processingQueue;
    bool isProcessing = false;
    std::recursive_mutex profileLock;
    std::thread worker;
};

} // namespace DeepSeek
