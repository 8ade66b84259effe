#pragma once
// AsyncValue<T>: the state of an asynchronous provider (a FutureProvider or an AsyncNotifier).
//
// Three facets that can combine:
// - loading: a computation is running (`isLoading`);
// - data: a value exists (`hasValue`), also while a new computation runs and after it failed, so a
//   screen keeps showing the last data while reloading;
// - error: the last computation failed (`hasError`), with the exception and a text trace that names
//   the provider that failed.
// A fresh provider is loading without a value. When its computation succeeds it holds the data; when
// it fails it holds the error and keeps the previous data, if any. A reload (a watched provider
// changed or the provider was invalidated) is loading again and keeps both the previous data and the
// previous error until it ends (`isReloading`).

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "toolkit/core/future.h"
#include "toolkit/state/state_equality.h"

namespace ui {

struct AsyncError {
    std::exception_ptr error;
    // Where it failed, as text: the failure's description and the provider that was computing.
    std::string stackTrace;
    bool operator==(const AsyncError& other) const { return error == other.error; }
};

template <class T>
class AsyncValue {
public:
    using ValueType = T;

    // Loading without a value.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.loading_ = false;
        v.value_.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr error, std::string stackTrace = {}) {
        AsyncValue v;
        v.loading_ = false;
        if (stackTrace.empty()) stackTrace = describeException(error);
        v.error_ = AsyncError{std::move(error), std::move(stackTrace)};
        return v;
    }
    template <class E>
    requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>) static AsyncValue
        error(E&& error, std::string stackTrace = {}) {
        return AsyncValue::error(std::make_exception_ptr(std::forward<E>(error)), std::move(stackTrace));
    }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_.has_value(); }
    // Loading again while holding the outcome of an earlier computation.
    bool isReloading() const { return loading_ && (hasValue() || hasError()); }

    // The value; without one, rethrows the error, or throws StateError while loading.
    const T& value() const {
        if (value_) return *value_;
        if (error_) std::rethrow_exception(error_->error);
        throw StateError("AsyncValue is loading and has no value yet");
    }
    // A copy of the value, or none (also while loading and after a failure without earlier data).
    std::optional<T> valueOrNull() const { return value_; }
    // The error of the last failed computation, or null.
    std::exception_ptr error() const { return error_ ? error_->error : nullptr; }
    const std::optional<AsyncError>& asyncError() const { return error_; }
    std::string stackTrace() const { return error_ ? error_->stackTrace : std::string(); }

    // This state completed with what `previous` held: a loading state keeps the previous value and
    // error; an error keeps the previous value. Data stands alone.
    AsyncValue copyWithPrevious(const AsyncValue& previous) const {
        if (!loading_ && !error_) return *this;
        AsyncValue result = *this;
        if (!result.value_ && previous.value_) result.value_ = previous.value_;
        if (loading_ && !result.error_ && previous.error_) result.error_ = previous.error_;
        return result;
    }

    // Chooses by state: the error when there is one (even with earlier data), else the data (also
    // while reloading), else loading. All three callbacks return the same type.
    template <class OnData, class OnError, class OnLoading>
    auto when(OnData&& onData, OnError&& onError, OnLoading&& onLoading) const {
        if (error_) return onError(error_->error, error_->stackTrace);
        if (value_) return onData(*value_);
        return onLoading();
    }

    // The same state with the value mapped by `f`.
    template <class F>
    auto whenData(F&& f) const {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        AsyncValue<R> out = value_ ? AsyncValue<R>::data(f(*value_)) : AsyncValue<R>::loading();
        out.loading_ = loading_;
        out.error_ = error_;
        return out;
    }

    bool operator==(const AsyncValue& other) const {
        if (loading_ != other.loading_ || error_ != other.error_) return false;
        if (value_.has_value() != other.value_.has_value()) return false;
        return !value_ || stateEquals(*value_, *other.value_);
    }

private:
    template <class>
    friend class AsyncValue;
    std::optional<T> value_;
    std::optional<AsyncError> error_;
    bool loading_ = true;
};

}  // namespace ui
