#pragma once
// Single-threaded futures.
//
// A `Future<T>` completes once, with a value or an exception. Any number of callers can wait on it.
// Continuations always run as microtasks (never synchronously inside `complete`), also when the
// future had already completed, so the order of events matches the single-threaded event model the
// client is written for.
//
// A function returning `Future<T>` can be a coroutine: it runs synchronously up to its first
// `co_await`, and `co_await future` resumes in a microtask with the value or rethrows the error.
// An object that can be destroyed while its coroutine is suspended checks a LivenessToken after
// each `co_await`.
//
// GCC 12 can destroy a temporary twice when it is created inside a `co_await` expression (a lambda
// or a call whose result is awaited directly). Await a named future instead:
//   auto reply = client.post(...);  co_await reply;
//
// A future nobody can complete any more (its last Completer is gone, or it is the empty `Future()`)
// never completes: what waits on it is dropped, and a coroutine suspended on it is destroyed (its
// locals are destroyed as after an exception, without running further), so that it does not keep its
// frame, the states it holds and its own future alive forever.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"

namespace ui {

// Completing a completer twice, or reading a value that is not there.
class StateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A race lost against a time limit.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(Duration limit)
        : std::runtime_error("Future not completed within " + std::to_string(inMilliseconds(limit)) + " ms"),
          limit_(limit) {}
    Duration limit() const { return limit_; }

private:
    Duration limit_;
};

template <class T>
class Future;
template <class T>
class Completer;

namespace detail {

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

// Reports a failure nobody ever looked at, as an unhandled error would be.
void reportUnobservedFailure(const std::exception_ptr& error);

template <class T>
struct FutureState : std::enable_shared_from_this<FutureState<T>> {
    using Callback = std::function<void(const std::shared_ptr<FutureState>&)>;
    std::variant<std::monostate, Stored<T>, std::exception_ptr> result;
    // Pending continuations never hold the state itself, so a future that never completes does not
    // keep itself alive through its own waiters.
    std::vector<Callback> callbacks;
    // The coroutines among the waiters (their frames hold this state through their awaiters).
    std::vector<std::coroutine_handle<>> suspended;
    // Completers that can still complete it, and whether one of them was used (complete, completeError
    // or completeWith: the outcome is decided, though it may still be on its way).
    int completers = 0;
    bool claimed = false;
    bool observed = false;

    ~FutureState() {
        if (!observed && result.index() == 2) reportUnobservedFailure(std::get<2>(result));
    }

    bool done() const { return result.index() != 0; }

    // Nothing can complete it any more: drops what waits and destroys the suspended coroutines.
    void abandon() {
        if (done()) return;
        auto keep = this->shared_from_this();
        auto dropped = std::exchange(callbacks, {});
        auto frames = std::exchange(suspended, {});
        for (auto frame : frames) frame.destroy();
    }

    void awaitFrom(std::coroutine_handle<> handle) {
        if (!done()) suspended.push_back(handle);
        whenDone([handle](const std::shared_ptr<FutureState>&) { handle.resume(); });
    }

    void settle() {
        suspended.clear();
        auto pending = std::exchange(callbacks, {});
        if (pending.empty()) return;
        Scheduler::instance().scheduleMicrotask(
            [self = this->shared_from_this(), pending = std::move(pending)] {
                if (pending.size() == 1) {
                    pending.front()(self);
                    return;
                }
                for (const auto& callback : pending) {
                    runGuarded("while running a future continuation", [&] { callback(self); });
                }
            });
    }

    void whenDone(Callback callback) {
        observed = true;
        if (done()) {
            Scheduler::instance().scheduleMicrotask(
                [self = this->shared_from_this(), callback = std::move(callback)] { callback(self); });
        } else {
            callbacks.push_back(std::move(callback));
        }
    }

    // Copies the value out, or rethrows.
    Stored<T> get() const {
        if (result.index() == 2) std::rethrow_exception(std::get<2>(result));
        if (result.index() == 0) throw StateError("Future is not complete");
        return std::get<1>(result);
    }
};

template <class T>
struct PromiseBase;

}  // namespace detail

template <class T>
class Future {
public:
    using ValueType = T;
    using promise_type = detail::PromiseBase<T>;

    // A future that is never complete; mostly a placeholder.
    Future() = default;

    static Future value(detail::Stored<T> v = {}) {
        Future f(std::make_shared<detail::FutureState<T>>());
        f.state_->result.template emplace<1>(std::move(v));
        return f;
    }
    static Future error(std::exception_ptr e) {
        Future f(std::make_shared<detail::FutureState<T>>());
        f.state_->result.template emplace<2>(std::move(e));
        return f;
    }
    template <class E, std::enable_if_t<!std::is_same_v<std::decay_t<E>, std::exception_ptr>, int> = 0>
    static Future error(E&& e) {
        return error(std::make_exception_ptr(std::forward<E>(e)));
    }

    bool valid() const { return state_ != nullptr; }
    bool isComplete() const { return state_ && state_->done(); }
    bool hasValue() const { return state_ && state_->result.index() == 1; }
    bool hasError() const { return state_ && state_->result.index() == 2; }
    // Synchronous peek for tests and for code that knows the future is complete.
    detail::Stored<T> get() const {
        if (!state_) throw StateError("Future is empty");
        state_->observed = true;
        return state_->get();
    }
    std::exception_ptr errorPtr() const {
        if (!hasError()) return nullptr;
        state_->observed = true;
        return std::get<2>(state_->result);
    }
    // Marks a failure as handled without waiting on it.
    void ignore() const {
        if (state_) state_->observed = true;
    }

    // Low-level: `callback` runs in a microtask once the future is complete (never for a future that
    // cannot complete).
    void onComplete(std::function<void(const Future&)> callback) const {
        if (!state_) return;
        state_->whenDone(
            [callback = std::move(callback)](const std::shared_ptr<detail::FutureState<T>>& state) {
                callback(Future(state));
            });
    }

    // Chains a continuation on the value. `f` takes the value (nothing for void) and returns a plain
    // value, void, or another future, which is flattened. An error skips `f` and passes through.
    template <class F>
    auto then(F f) const;

    // Handles an error: `f` takes the exception_ptr and returns a replacement value (or a future of
    // one). A value passes through.
    template <class F>
    Future<T> catchError(F f) const;

    // Runs `f` whatever the outcome; the outcome passes through.
    template <class F>
    Future<T> whenComplete(F f) const;

    auto operator co_await() const;

    bool operator==(const Future& other) const { return state_ == other.state_; }

private:
    template <class>
    friend class Completer;
    template <class>
    friend class Future;
    explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::FutureState<T>> state_;
};

// Completes its future once: complete, completeError or completeWith, any of them, one time (a second
// call throws StateError, also while a completeWith's future is still on its way). Copies complete the
// same future; when the last copy goes before completing, the future never completes (see above).
template <class T>
class Completer {
public:
    Completer() : state_(std::make_shared<detail::FutureState<T>>()) { state_->completers = 1; }
    Completer(const Completer& other) : state_(other.state_) {
        if (state_) ++state_->completers;
    }
    Completer(Completer&& other) noexcept : state_(std::move(other.state_)) {}
    Completer& operator=(const Completer& other) {
        if (this != &other) {
            Completer copy(other);
            swap(copy);
        }
        return *this;
    }
    Completer& operator=(Completer&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Completer() { release(); }

    Future<T> future() const { return Future<T>(state_); }
    // True once the outcome is decided (by complete, completeError or completeWith).
    bool isCompleted() const { return state_->claimed; }

    template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
    void complete(detail::Stored<U> value) {
        claim();
        settleWith(state_, std::move(value));
    }
    template <class U = T, std::enable_if_t<std::is_void_v<U>, int> = 0>
    void complete() {
        claim();
        settleWith(state_, detail::Unit{});
    }
    // Completes with the outcome of another future once it completes (never, when it cannot).
    void completeWith(const Future<T>& other) {
        claim();
        other.onComplete([keep = *this](const Future<T>& f) {
            if (f.hasError()) {
                settleError(keep.state_, f.errorPtr());
            } else {
                settleWith(keep.state_, f.get());
            }
        });
    }
    void completeError(std::exception_ptr error) {
        claim();
        settleError(state_, std::move(error));
    }
    template <class E, std::enable_if_t<!std::is_same_v<std::decay_t<E>, std::exception_ptr>, int> = 0>
    void completeError(E&& error) {
        completeError(std::make_exception_ptr(std::forward<E>(error)));
    }

private:
    void claim() {
        if (state_->claimed || state_->done()) throw StateError("Future already completed");
        state_->claimed = true;
    }
    static void settleWith(const std::shared_ptr<detail::FutureState<T>>& state, detail::Stored<T> value) {
        state->result.template emplace<1>(std::move(value));
        state->settle();
    }
    static void settleError(const std::shared_ptr<detail::FutureState<T>>& state, std::exception_ptr error) {
        state->result.template emplace<2>(std::move(error));
        state->settle();
    }
    void swap(Completer& other) noexcept { state_.swap(other.state_); }
    void release() noexcept {
        auto state = std::move(state_);
        if (state && --state->completers == 0) state->abandon();
    }
    std::shared_ptr<detail::FutureState<T>> state_;
};

// --- coroutine support

namespace detail {

template <class T>
struct PromiseCommon {
    Completer<T> completer;
    Future<T> get_return_object() { return completer.future(); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { completer.completeError(std::current_exception()); }
};

template <class T>
struct PromiseBase : PromiseCommon<T> {
    template <class U>
    void return_value(U&& value) {
        this->completer.complete(Stored<T>(std::forward<U>(value)));
    }
};

template <>
struct PromiseBase<void> : PromiseCommon<void> {
    void return_void() { this->completer.complete(); }
};

template <class T>
struct FutureAwaiter {
    std::shared_ptr<FutureState<T>> state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        if (!state) {
            // The empty future never completes: nothing could ever resume this coroutine.
            handle.destroy();
            return;
        }
        state->awaitFrom(handle);
    }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            state->get();
        } else {
            return state->get();
        }
    }
};

template <class T>
struct IsFuture : std::false_type {};
template <class T>
struct IsFuture<Future<T>> : std::true_type {
    using Inner = T;
};

// Completes `target` with the result of `f(args...)`, flattening a returned future.
template <class R, class F, class... Args>
void completeFrom(Completer<R>& target, F& f, Args&&... args) {
    using Ret = std::invoke_result_t<F&, Args...>;
    try {
        if constexpr (IsFuture<Ret>::value) {
            target.completeWith(f(std::forward<Args>(args)...));
        } else if constexpr (std::is_void_v<Ret>) {
            f(std::forward<Args>(args)...);
            target.complete();
        } else {
            target.complete(f(std::forward<Args>(args)...));
        }
    } catch (...) {
        target.completeError(std::current_exception());
    }
}

template <class T, class F>
struct ThenResult {
    using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ThenResult<void, F> {
    using type = std::invoke_result_t<F&>;
};

template <class Ret>
struct UnwrapFuture {
    using type = Ret;
};
template <class T>
struct UnwrapFuture<Future<T>> {
    using type = T;
};

}  // namespace detail

template <class T>
auto Future<T>::operator co_await() const {
    return detail::FutureAwaiter<T>{state_};
}

template <class T>
template <class F>
auto Future<T>::then(F f) const {
    using Ret = typename detail::ThenResult<T, F>::type;
    using R = typename detail::UnwrapFuture<Ret>::type;
    Completer<R> next;
    onComplete([next, f = std::move(f)](const Future<T>& done) mutable {
        if (done.hasError()) {
            next.completeError(done.errorPtr());
            return;
        }
        if constexpr (std::is_void_v<T>) {
            detail::completeFrom(next, f);
        } else {
            const auto& value = std::get<1>(done.state_->result);
            detail::completeFrom(next, f, value);
        }
    });
    return next.future();
}

template <class T>
template <class F>
Future<T> Future<T>::catchError(F f) const {
    Completer<T> next;
    onComplete([next, f = std::move(f)](const Future<T>& done) mutable {
        if (!done.hasError()) {
            next.completeWith(done);
            return;
        }
        detail::completeFrom(next, f, done.errorPtr());
    });
    return next.future();
}

template <class T>
template <class F>
Future<T> Future<T>::whenComplete(F f) const {
    Completer<T> next;
    onComplete([next, f = std::move(f)](const Future<T>& done) mutable {
        try {
            f();
        } catch (...) {
            done.ignore();
            next.completeError(std::current_exception());
            return;
        }
        next.completeWith(done);
    });
    return next.future();
}

// --- helpers

// Completes after `delay` on the current scheduler.
Future<void> delayed(Duration delay);

// All values in order; fails with the first failure (the others are still awaited silently).
template <class T>
Future<std::vector<T>> waitAll(std::vector<Future<T>> futures) {
    struct Shared {
        Completer<std::vector<T>> completer;
        std::vector<std::optional<T>> values;
        std::size_t remaining = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->values.resize(futures.size());
    shared->remaining = futures.size();
    if (futures.empty()) return Future<std::vector<T>>::value({});
    for (std::size_t i = 0; i < futures.size(); ++i) {
        futures[i].onComplete([shared, i](const Future<T>& done) {
            if (shared->completer.isCompleted()) {
                done.ignore();
                return;
            }
            if (done.hasError()) {
                shared->completer.completeError(done.errorPtr());
                return;
            }
            shared->values[i] = done.get();
            if (--shared->remaining == 0) {
                std::vector<T> out;
                out.reserve(shared->values.size());
                for (auto& v : shared->values) out.push_back(std::move(*v));
                shared->completer.complete(std::move(out));
            }
        });
    }
    return shared->completer.future();
}

Future<void> waitAll(std::vector<Future<void>> futures);

// The first outcome (value or error) settles; later ones are ignored.
template <class T>
Future<T> firstOf(std::vector<Future<T>> futures) {
    Completer<T> completer;
    for (auto& f : futures) {
        f.onComplete([completer](const Future<T>& done) mutable {
            if (completer.isCompleted()) {
                done.ignore();
                return;
            }
            completer.completeWith(done);
        });
    }
    return completer.future();
}

// Races `future` against `limit`. On time-out the result is `onTimeout()` when given, else a
// TimeoutError. The losing task is never cancelled: it runs on and its outcome is ignored.
template <class T>
Future<T> withTimeout(Future<T> future, Duration limit,
                      std::type_identity_t<std::function<Future<T>()>> onTimeout = {}) {
    Completer<T> completer;
    auto timer = std::make_shared<Timer>();
    *timer = startTimer(limit, [completer, limit, onTimeout]() mutable {
        if (completer.isCompleted()) return;
        if (onTimeout) {
            try {
                completer.completeWith(onTimeout());
            } catch (...) {
                completer.completeError(std::current_exception());
            }
        } else {
            completer.completeError(TimeoutError(limit));
        }
    });
    future.onComplete([completer, timer](const Future<T>& done) mutable {
        timer->cancel();
        if (completer.isCompleted()) {
            done.ignore();
            return;
        }
        completer.completeWith(done);
    });
    return completer.future();
}

// Runs `f` and turns its value or exception into a completed future.
template <class F>
auto futureFrom(F f) {
    using Ret = std::invoke_result_t<F&>;
    using R = typename detail::UnwrapFuture<Ret>::type;
    Completer<R> completer;
    detail::completeFrom(completer, f);
    return completer.future();
}

}  // namespace ui
