#pragma once
#include "host/Component.h"
#include "host/Task.h"
#include <deque>
#include <functional>
#include <mutex>

namespace DeepSeek {

/// A first-in, first-out queue of actions run on the main thread, once per frame, in the
/// order they were put in: the one hand-off between threads or asynchronous steps and the
/// main loop. Writers on any thread take the lock for one append; the drain holds it while
/// it runs the actions, re-entrantly, so an action may enqueue another, which runs in the
/// same drain. An action that throws ends the drain for this frame; the ones behind it run
/// at the next drain.
class MainThreadDispatcher : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MainThreadDispatcher(QObject* parent = nullptr);

    /// The single instance, made on first use on an object of its own that survives scene
    /// loads (main thread only).
    static MainThreadDispatcher* Instance();

    void Enqueue(std::function<void()> action);
    /// As Enqueue; the action is skipped when `owner` is gone by the time it runs.
    void Enqueue(QObject* owner, std::function<void()> action);
    /// Completes with true once the action ran, or fails with what it threw.
    Host::Task<bool> EnqueueAsync(std::function<void()> action);

    qsizetype Pending() const;
    void Update() override;

private:
    std::deque<std::function<void()>> _executionQueue;
    mutable std::recursive_mutex _lock;
};

} // namespace DeepSeek
