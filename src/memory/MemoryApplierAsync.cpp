// The prompt step on a worker thread.
#include "host/MainThreadDispatcher.h"
#include "host/Sequence.h"
#include "memory/MemoryApplier.h"
#include "platform/Log.h"
#include <QThreadPool>
#include <atomic>

namespace DeepSeek {

namespace {

/// What the worker and the main thread share: the worker reads the copies and writes the
/// result, then raises `done`; the main thread reads the result only after that.
struct AsyncPrompt {
    QString basePrompt;
    UserMemoryProfile profile;
    MemoryApplierConfig config;
    MemoryApplier::CancellationToken cancellation;
    QString result;
    std::atomic<bool> done = false;
};

// A pool of its own: the shared pool is kept to one thread for Qt's painting (see main()).
QThreadPool& Workers() {
    static QThreadPool pool;
    return pool;
}

Host::Sequence Deliver(std::shared_ptr<AsyncPrompt> job, std::shared_ptr<Host::Promise<QString>> promise) {
    const Host::Until finished{[job] { return job->done.load(std::memory_order_acquire); }};
    co_await finished;
    promise->Resolve(job->result);
}

} // namespace

Host::Task<QString> MemoryApplier::ApplyMemoryToPromptAsync(const QString& basePrompt,
                                                            const UserMemoryProfile* userProfile,
                                                            CancellationToken cancellation) {
    // The result comes back through a sequence of the main-thread queue, so that whoever
    // awaits it resumes on the main thread; it ends empty when that queue goes first.
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    auto promise = std::make_shared<Host::Promise<QString>>(dispatcher);
    if (!userProfile || basePrompt.isEmpty()) {
        promise->Resolve(basePrompt);
        return promise->GetTask();
    }
    // The worker reads a copy: the live profile may change on the main thread meanwhile.
    // Copies share the profile's lists until one side writes, so this costs little.
    auto job = std::make_shared<AsyncPrompt>();
    job->basePrompt = basePrompt;
    job->profile = *userProfile;
    job->config = config;
    job->cancellation = std::move(cancellation);
    const Host::Task<QString> task = promise->GetTask();
    dispatcher->StartSequence(Deliver(job, promise));
    Workers().start([job] {
        try {
            if (job->cancellation && job->cancellation->load()) {
                job->result = job->basePrompt;
            } else {
                const QString paragraph = MemoryApplier(job->config).BuildSmartMemoryContext(job->profile);
                job->result = paragraph.isEmpty() ? job->basePrompt
                                                  : job->basePrompt + QStringLiteral("\n\n") + paragraph;
            }
        } catch (const std::exception& e) {
            qCCritical(lcApp).noquote()
                << QStringLiteral("异步应用记忆时发生错误: ") + QString::fromUtf8(e.what());
            job->result = job->basePrompt;
        }
        job->done.store(true, std::memory_order_release);
    });
    return task;
}

} // namespace DeepSeek
