#pragma once
// Pieces shared by the endpoint objects (TeamApi, PlayerApi, ...): each operation builds its body,
// reads through readPost or writes through apiPost, decodes the "response" value with the lenient
// field readers (src/api/models/json_readers.h: jsonObject for optional objects, jsonList for lists,
// readJsonListOf for list replies) and drops stale reads with invalidateReads after a successful write.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "src/api/api_client.h"
#include "src/api/errors.h"
#include "src/api/models/js_num.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The latest representable instant: a value held until then stays until it is invalidated or leaves
// its shelf.
inline constexpr std::int64_t latestInstantMs = 8'640'000'000'000'000;

// Adds `key` to a body only when the value is present (optional inputs are left out, not sent as null).
template <class V>
void putIfPresent(ui::JsonObject& body, std::string_view key, const std::optional<V>& value) {
    if (value) body.set(key, ui::Json(*value));
}
inline void putIfPresent(ui::JsonObject& body, std::string_view key, const std::optional<JsNum>& value) {
    if (value) body.set(key, value->toJson());
}

// A copy of the reply object as a map from texts to JSON values; a reply that is not an object fails
// the call with ApiResponseTypeError.
inline ui::JsonObject rawObjectOf(const ui::Json& value) {
    if (!value.isObject()) throw ApiResponseTypeError("the response is not an object");
    return value.asObject();
}

// The statistics fallback: a read that fails with the ApiError "StatsUnavailable" completes with the
// fallback; every other failure passes unchanged.
template <class T>
ui::Future<T> orWhenStatsUnavailable(ui::Future<T> read, T fallback) {
    return read.catchError([fallback = std::move(fallback)](std::exception_ptr error) -> T {
        if (isStatsUnavailable(error)) return fallback;
        std::rethrow_exception(error);
    });
}

}  // namespace hv
