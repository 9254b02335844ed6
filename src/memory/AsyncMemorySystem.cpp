/*
 * Feeds chat messages one by one through a worker thread that collects tags and vectors into the
 * memory profile. A sequence on the main thread takes a task, starts the worker, waits for its
 * flag and joins it before taking the next. The worker changes the profile under `profileLock` and
 * sends the save and the caller's callback back through the dispatcher. The queue and
 * `isProcessing` have no lock, so they belong to the main thread.
 */
#include "memory/AsyncMemorySystem.h"
#include "host/Engine.h"
#include "host/MainThreadDispatcher.h"
#include "memory/MemoryCollector.h"
#include "memory/MemoryText.h"
#include "memory/MemoryVectorizer.h"
#include "platform/Log.h"

namespace DeepSeek {

AsyncMemorySystem::AsyncMemorySystem(QObject* parent)
    : MemorySystem(parent) {}

AsyncMemorySystem::~AsyncMemorySystem() {
    StopAllSequences(); // the queue loop's frame goes while this engine's members live
    JoinWorker();
}

void AsyncMemorySystem::OnDestroy() {
    // Joining may block the main thread until the message in hand is finished; messages still
    // queued are not started.
    JoinWorker(); // the worker uses this engine's profile until it ends
}

void AsyncMemorySystem::JoinWorker() {
    if (worker.joinable())
        worker.join();
}

// Only the first message starts the loop. Those that arrive while it runs are just appended, and
// the loop picks them up before it ends.
void AsyncMemorySystem::ProcessChatMessageAsync(const QString& message, bool isUserMessage,
                                                std::function<void(const ProcessResult&)> callback) {
    processingQueue.push_back({message, isUserMessage, std::move(callback)});
    if (!isProcessing) {
        isProcessing = true;
        StartSequence(ProcessQueueAsync());
    }
}

Host::Sequence AsyncMemorySystem::ProcessQueueAsync() {
    // Read on the main thread: the queue makes its object only there.
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    while (!processingQueue.empty()) {
        MemoryTask task = std::move(processingQueue.front());
        processingQueue.pop_front();
        const std::shared_ptr<std::atomic<bool>> done = StartWorker(std::move(task), dispatcher);
        if (done) {
            // The wait polls the flag once control returns to the engine, so the main thread keeps
            // running during the analysis. The flag is captured by shared pointer, so it outlives
            // whichever side finishes first.
            const Host::Until finished{[done] { return done->load(); }};
            co_await finished;
            // The join is short, as the flag is the worker's last step. It cannot be left out:
            // assigning a new thread to one that is still joinable terminates the program.
            JoinWorker();
        }
        co_await Host::RealSeconds{0.01};
    }
    isProcessing = false;
}

std::shared_ptr<std::atomic<bool>> AsyncMemorySystem::StartWorker(MemoryTask task,
                                                                  MainThreadDispatcher* dispatcher) {
    try {
        if (!profile || !collector || !vectorizer) {
            // With no memory engine registered the task fails through its callback and no worker
            // starts. The null return tells the loop not to wait.
            if (!Host()->Instance<MemorySystem>()) {
                if (task.callback)
                    dispatcher->Enqueue([cb = task.callback] {
                        cb({false, QStringLiteral("记忆系统有问题"), 0, 0});
                    });
                return nullptr;
            }
            InitializeMemorySystem();
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        const QPointer<AsyncMemorySystem> self(this);
        const QDateTime now = MemoryText::Now();
        // `this` may be used inside the worker because the engine joins it before going away. The
        // queued save can run later than that, so it goes through `self` and is skipped once the
        // engine is gone.
        worker = std::thread([this, self, dispatcher, task, done, now] {
            const MemoryText::ScopedNow clock(now); // the worker never reads the engine's clock
            ProcessResult result;
            {
                std::lock_guard lock(profileLock);
                result = ProcessSingleMessage(task.message, task.isUserMessage);
            }
            // Handed over only after the lock is released: the queue's drain takes it again.
            if (result.success && !task.message.isEmpty())
                dispatcher->Enqueue([self] {
                    if (self) {
                        auto lock = self->LockProfile();
                        self->SaveMemoryProfile();
                    }
                });
            if (task.callback)
                dispatcher->Enqueue([cb = task.callback, result] { cb(result); });
            // Set after both hand-overs, so one task's save and callback are queued before the
            // next task starts.
            done->store(true);
        });
        return done;
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        qCCritical(lcApp).noquote() << QStringLiteral("异步处理消息失败: ") + what;
        if (task.callback)
            dispatcher->Enqueue([cb = task.callback, what] { cb({false, what, 0, 0}); });
        return nullptr;
    }
}

// Expects the caller to hold `profileLock`. An empty message returns success with zero counts and
// leaves the profile alone.
ProcessResult AsyncMemorySystem::ProcessSingleMessage(const QString& message, bool isUserMessage) {
    ProcessResult result;
    if (message.isEmpty())
        return result;
    try {
        const MemoryCollectionData data = collector->CollectFromMessage(message, isUserMessage);
        changedSinceSave = true;
        for (const auto& [name, tag] : data.tags)
            profile->AddOrUpdateTag(name, tag.tagType, tag.sentiment);
        result.tagsFound = int(data.tags.size());
        // Short texts still supply tags but no vector: 10 UTF-16 units add none, 11 add one.
        if (data.content.size() > 10) {
            MemoryVector memory(data.content, vectorizer->GenerateVector(data.content), data.tags.keys());
            memory.importance = data.importance;
            memory.context = isUserMessage ? QStringLiteral("user_input") : QStringLiteral("ai_response");
            profile->AddMemoryVector(memory);
            result.vectorsAdded = 1;
        }
        profile->totalInteractions += 1;
        profile->lastInteraction = MemoryText::Now();
        qCInfo(lcApp).noquote() << QStringLiteral("消息处理完毕，找到了 %1 个新标签").arg(result.tagsFound);
    } catch (const std::exception& e) {
        // The error becomes a result here because an exception that leaves a thread's function
        // ends the program. Tags added before the failure stay in the profile.
        result.success = false;
        result.errorMessage = QString::fromUtf8(e.what());
        qCCritical(lcApp).noquote() << QStringLiteral("处理消息时出错了: ") + result.errorMessage;
    }
    return result;
}

} // namespace DeepSeek
