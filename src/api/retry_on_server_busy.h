#pragma once
// Retries a request while the game server says it is busy.
//
//   auto directs = retryOnServerBusy<ui::Json>([] { return apiPost("/chat/GetDirects"); });
//
// A failure with the ApiError code "Retry" or "GameServerUnavailable" is retried up to five times,
// waiting attempt × the error's retry delay before each retry (attempt 1 for the first): the fallback
// when the error carries none, at most 30 s whatever the server asks. Any other failure, and the
// failure after the fifth retry, reaches the caller unchanged.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

#include "src/api/errors.h"
#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"

namespace hv {

inline constexpr int serverBusyRetries = 5;
inline constexpr std::int64_t serverBusyLongestDelayMs = 30'000;

// The wait before retry number `attempt` after `error`, or none when the error is not a busy server.
inline std::optional<std::int64_t> serverBusyDelayMs(const std::exception_ptr& error, int attempt,
                                                     std::int64_t fallbackMs) {
    const auto* api = errorAs<ApiError>(error);
    if (api == nullptr || (api->code() != "Retry" && api->code() != "GameServerUnavailable"))
        return std::nullopt;
    const std::int64_t step = std::clamp<std::int64_t>(api->retryInMilliseconds().value_or(fallbackMs), 0,
                                                       serverBusyLongestDelayMs);
    return std::min<std::int64_t>(step * attempt, serverBusyLongestDelayMs * serverBusyRetries);
}

template <class T>
ui::Future<T> retryOnServerBusy(std::function<ui::Future<T>()> request, std::int64_t fallbackMs = 200) {
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        ui::Future<T> sent = request();
        try {
            if constexpr (std::is_void_v<T>) {
                co_await sent;
                co_return;
            } else {
                co_return co_await sent;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        const std::optional<std::int64_t> delay =
            attempt <= serverBusyRetries ? serverBusyDelayMs(failure, attempt, fallbackMs) : std::nullopt;
        if (!delay) std::rethrow_exception(failure);
        ui::Future<void> pause = ui::delayed(ui::milliseconds(*delay));
        co_await pause;
    }
}

}  // namespace hv
