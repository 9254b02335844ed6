/*
 * Queues closures under a recursive lock and runs them from Update. The other two ways in wrap
 * their action and pass it to the plain Enqueue, so all of them share one queue and one order.
 */
#include "host/MainThreadDispatcher.h"
#include "host/Engine.h"

namespace DeepSeek {

MainThreadDispatcher::MainThreadDispatcher(QObject* parent)
    : Host::Component(parent) {}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    return Host::Engine::Current()->SelfCreatingInstance<MainThreadDispatcher>("MainThreadDispatcher");
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(_lock);
    _executionQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(QObject* owner, std::function<void()> action) {
    // The owner is watched from the time of queueing and checked when the action's turn comes; a
    // null owner means the action never runs.
    Enqueue([guard = QPointer<QObject>(owner), action = std::move(action)] {
        if (guard)
            action();
    });
}

Host::Task<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto promise = std::make_shared<Host::Promise<bool>>();
    Enqueue([promise, action = std::move(action)] {
        try {
            action();
            promise->Resolve(true);
        } catch (...) {
            // Caught here, the failure reaches the task and not Update, so the drain goes on.
            promise->Fail(std::current_exception());
        }
    });
    return promise->GetTask();
}

qsizetype MainThreadDispatcher::Pending() const {
    std::lock_guard lock(_lock);
    return qsizetype(_executionQueue.size());
}

void MainThreadDispatcher::Update() {
    std::lock_guard lock(_lock);
    while (!_executionQueue.empty()) {
        // Off the queue before it runs, so a throwing action is not repeated: with A, B, C queued
        // and B throwing, only C is left.
        auto action = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        action(); // a failure ends this drain; the lock is released on the way out
    }
}

} // namespace DeepSeek
