#pragma once
#ifndef Q_MOC_RUN // moc of Qt 6.4 can't parse the standard <concepts> header
#include <coroutine>
#endif
#include <exception>
#include <functional>
#include <utility>

namespace Platform {
class Clock;
}

namespace Host {

/// Waits a sequence can `co_await`. Seconds are scaled app time, RealSeconds unscaled;
/// both keep their deadlines: a wait that follows a wait starts at the previous deadline,
/// not at the tick that resumed it, so a thousand one-second waits take a thousand seconds.
struct Seconds {
    double seconds;
};
struct RealSeconds {
    double seconds;
};
/// Resumes after this many logic ticks (1: the next tick).
struct Frames {
    int count = 1;
};
/// Resumes at the first tick at which the condition holds (checked once per tick).
struct Until {
    std::function<bool()> condition;
};

/// A timed sequence: a coroutine owned by its component. Its first step runs when it is
/// started; the host steps it once per logic tick; it ends with its owner. A sequence that
/// `co_await`s another holds it by value in its own frame: the child's first step runs at
/// once, and ending the parent ends the child.
class Sequence {
public:
    struct promise_type {
        enum class WaitKind { None, Scaled, Real, Frames, Until };
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        long long frame = 0;
        std::function<bool()> condition;
        double cursorScaled = 0, cursorReal = 0;
        Sequence* child = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Seconds w);
        std::suspend_always await_transform(RealSeconds w);
        std::suspend_always await_transform(Frames w);
        std::suspend_always await_transform(Until w);
        Sequence& await_transform(Sequence& child) { return child; }
        Sequence&& await_transform(Sequence&& child) { return std::move(child); }
        template <class A> A&& await_transform(A&& other) { return std::forward<A>(other); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept
        : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool IsValid() const { return bool(handle); }
    bool Done() const { return !handle || handle.done(); }

    /// Runs the first step at `clock`'s current time. Rethrows what the step threw.
    void Begin(const Platform::Clock& clock);
    /// Resumes the sequence when its wait is over; true once it has finished.
    /// Rethrows what the step threw (the sequence is then finished).
    bool Step(const Platform::Clock& clock);

    // Awaiting a child sequence.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(Handle parent);
    void await_resume();

    /// The clock of the sequence being run, for awaitables that need it.
    static const Platform::Clock* CurrentClock();

private:
    explicit Sequence(Handle h)
        : handle(h) {}
    bool Ready(const Platform::Clock& clock) const;
    void Resume(const Platform::Clock& clock);
    bool StepInner(const Platform::Clock& clock);
    void RethrowIfFailed();
    Handle handle;
};

} // namespace Host
