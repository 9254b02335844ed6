#include "host/Sequence.h"
#include "platform/Clock.h"

namespace Host {

namespace {
thread_local const Platform::Clock* runningClock = nullptr;
constexpr double EPSILON = 1e-9; // ticks of 1/60 s summed in floating point
} // namespace

const Platform::Clock* Sequence::CurrentClock() {
    return runningClock;
}

std::suspend_always Sequence::promise_type::await_transform(Seconds w) {
    wait = WaitKind::Scaled;
    deadline = cursorScaled + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(RealSeconds w) {
    wait = WaitKind::Real;
    deadline = cursorReal + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Frames w) {
    wait = WaitKind::Frames;
    frame = (runningClock ? runningClock->FrameCount() : 0) + std::max(1, w.count);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(Until w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle)
        handle.destroy();
}

void Sequence::Begin(const Platform::Clock& clock) {
    if (!handle)
        return;
    auto& p = handle.promise();
    p.cursorScaled = clock.Time();
    p.cursorReal = clock.RealTime();
    Resume(clock);
    RethrowIfFailed();
}

void Sequence::Resume(const Platform::Clock& clock) {
    const Platform::Clock* outer = std::exchange(runningClock, &clock);
    auto& p = handle.promise();
    p.wait = promise_type::WaitKind::None;
    handle.resume();
    runningClock = outer;
}

void Sequence::RethrowIfFailed() {
    if (handle && handle.promise().error)
        std::rethrow_exception(std::exchange(handle.promise().error, {}));
}

bool Sequence::Ready(const Platform::Clock& clock) const {
    const auto& p = handle.promise();
    switch (p.wait) {
    case promise_type::WaitKind::Scaled:
        return clock.Time() + EPSILON >= p.deadline;
    case promise_type::WaitKind::Real:
        return clock.RealTime() + EPSILON >= p.deadline;
    case promise_type::WaitKind::Frames:
        return clock.FrameCount() >= p.frame;
    case promise_type::WaitKind::Until:
        return !p.condition || p.condition();
    case promise_type::WaitKind::None:
        return true;
    }
    return true;
}

bool Sequence::Step(const Platform::Clock& clock) {
    const bool done = StepInner(clock);
    RethrowIfFailed();
    return done;
}

bool Sequence::StepInner(const Platform::Clock& clock) {
    if (Done())
        return true;
    auto& p = handle.promise();
    if (p.child) {
        if (!p.child->StepInner(clock))
            return false;
        // The child finished: the parent goes on from where the child's time stands.
        p.cursorScaled = p.child->handle.promise().cursorScaled;
        p.cursorReal = p.child->handle.promise().cursorReal;
        p.child = nullptr;
        Resume(clock);
        return Done();
    }
    if (!Ready(clock))
        return false;
    switch (p.wait) {
    case promise_type::WaitKind::Scaled:
        p.cursorReal = clock.RealTime() - (clock.Time() - p.deadline);
        p.cursorScaled = p.deadline;
        break;
    case promise_type::WaitKind::Real:
        p.cursorScaled = clock.Time() - (clock.RealTime() - p.deadline);
        p.cursorReal = p.deadline;
        break;
    default:
        p.cursorScaled = clock.Time();
        p.cursorReal = clock.RealTime();
    }
    Resume(clock);
    return Done();
}

bool Sequence::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    auto& cp = handle.promise();
    cp.cursorScaled = pp.cursorScaled;
    cp.cursorReal = pp.cursorReal;
    // The child's first step runs at once.
    handle.promise().wait = promise_type::WaitKind::None;
    handle.resume();
    if (handle.done()) {
        pp.cursorScaled = cp.cursorScaled;
        pp.cursorReal = cp.cursorReal;
        return false;
    }
    pp.child = this;
    return true;
}

void Sequence::await_resume() {
    if (handle && handle.promise().error)
        std::rethrow_exception(std::exchange(handle.promise().error, {}));
}

} // namespace Host
