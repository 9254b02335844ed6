#pragma once
#include "host/Sequence.h"
#include <QObject>
#include <QPointer>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace Host {

/// The result of asynchronous work: done once, with a value, with nothing (its owner ended
/// first, or the work had no result) or with a failure. A sequence may `co_await` it.
template <class T> class Task {
public:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        struct Continuation {
            QPointer<QObject> context;
            bool bound;
            std::function<void(const State&)> fn;
        };
        std::vector<Continuation> continuations;
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> s)
        : state(std::move(s)) {}

    bool IsValid() const { return bool(state); }
    bool IsDone() const { return state && state->done; }
    bool IsFaulted() const { return state && state->error; }
    const std::optional<T>& Result() const { return state->value; }
    std::exception_ptr Error() const { return state ? state->error : nullptr; }

    /// Calls `fn` with the finished state, at once when already done; skipped when `context`
    /// is gone by then.
    void Then(QObject* context, std::function<void(const State&)> fn) const {
        if (!state)
            return;
        if (state->done)
            fn(*state);
        else
            state->continuations.push_back({context, context != nullptr, std::move(fn)});
    }

    // co_await from a sequence: resumes with the value (or nothing), rethrows a failure.
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
        auto s = state;
        auto& p = h.promise();
        p.wait = Sequence::promise_type::WaitKind::Until;
        p.condition = [s] { return s->done; };
    }
    std::optional<T> await_resume() const {
        if (!state)
            return std::nullopt;
        if (state->error)
            std::rethrow_exception(state->error);
        return state->value;
    }

private:
    std::shared_ptr<State> state;
};

/// The writing side of a Task. With an owner, the task ends with nothing when the owner is
/// destroyed before it is resolved.
template <class T> class Promise {
public:
    explicit Promise(QObject* owner = nullptr)
        : state(std::make_shared<typename Task<T>::State>()) {
        if (owner) {
            std::weak_ptr<typename Task<T>::State> weak = state;
            QObject::connect(owner, &QObject::destroyed, [weak] {
                if (auto s = weak.lock())
                    Finish(*s);
            });
        }
    }
    Task<T> GetTask() const { return Task<T>(state); }
    bool IsDone() const { return state->done; }

    void Resolve(T value) {
        if (state->done)
            return;
        state->value = std::move(value);
        Finish(*state);
    }
    void ResolveEmpty() {
        if (!state->done)
            Finish(*state);
    }
    void Fail(std::exception_ptr error) {
        if (state->done)
            return;
        state->error = error;
        Finish(*state);
    }

private:
    static void Finish(typename Task<T>::State& s) {
        if (s.done)
            return;
        s.done = true;
        auto continuations = std::move(s.continuations);
        for (auto& c : continuations)
            if (!c.bound || c.context)
                c.fn(s);
    }
    std::shared_ptr<typename Task<T>::State> state;
};

} // namespace Host
