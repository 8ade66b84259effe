#pragma once
// The one client of the game API.
//
// Every call is an HTTP POST of a JSON body (or an upload) to the base URL followed by a path such as
// "/team/GetMyTeams", with the session token as bearer token and a fresh request-once id. The reply
// envelope becomes the value of its "response" key or an error of the ApiError family (errors.h) with
// the request's details attached. A call waits first for the realtime connection's pending
// subscription holds, and fails with ApiTimeoutError after 12 s (or the call's own time-out).
//
// Features do not use the client directly: writes go through apiPost, reads through readPost
// (read_cache.h), and writes drop stale reads with invalidateReads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "src/api/errors.h"
#include "src/api/http_transport.h"
#include "src/api/listener_set.h"
#include "src/api/request_activity.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/scheduler.h"

namespace hv {

class AuthSession;
class ReadPostCache;

// Per-call options.
struct ApiPrivacy {
    // Keep both bodies out of the request details (and so out of logs and diagnostics).
    bool redactBodies = false;
    // Replaces the client's default time-out of 12 s.
    std::optional<ui::Duration> timeout{};
};

// A reply with status 401; `generation` is the session generation read when the request was sent.
struct ApiUnauthorizedEvent {
    std::int64_t generation = 0;
};

// The body of a call: nothing (also a JSON null), a JSON value, or an upload.
class ApiBody {
public:
    ApiBody() = default;
    ApiBody(std::nullptr_t) {}
    ApiBody(ui::Json json) : value_(std::move(json)) {}
    ApiBody(ui::JsonObject object) : value_(ui::Json(std::move(object))) {}
    ApiBody(ApiMultipartBody upload) : value_(std::move(upload)) {}

    bool isNone() const { return json() == nullptr && multipart() == nullptr; }
    // The JSON body, or null when there is none (or the body is an upload).
    const ui::Json* json() const {
        const auto* json = std::get_if<ui::Json>(&value_);
        return json != nullptr && !json->isNull() ? json : nullptr;
    }
    const ApiMultipartBody* multipart() const { return std::get_if<ApiMultipartBody>(&value_); }

private:
    std::variant<ui::Json, ApiMultipartBody> value_;
};

template <class T>
using ApiDecode = std::conditional_t<std::is_void_v<T>, std::function<void(const ui::Json&)>,
                                     std::function<T(const ui::Json&)>>;

// The options of apiPost and ApiClient::post.
template <class T = ui::Json>
struct ApiPostOptions {
    ApiBody body{};
    std::optional<TransportCancel> cancel{};
    // Turns the reply's "response" value into the result. Without it the value itself is the result,
    // which must then be of the requested kind (see decodeApiResponse).
    ApiDecode<T> decode{};
    ApiHeaders headers{};
    std::optional<ApiPrivacy> privacy{};
};

// Thrown when the reply's "response" value is not of the result type a call asked for.
class ApiResponseTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The result of a call without decoder: for ui::Json (and void) any value; for JsonObject, JsonArray,
// std::string, bool, std::int64_t and double a value of that kind; otherwise ApiResponseTypeError (other
// result types need a decoder).
template <class T>
T decodeApiResponse(const ui::Json& value, const ApiDecode<T>& decode);

struct ApiClientConfig {
    std::shared_ptr<HttpTransport> transport{};
    // The game API base URL; paths are appended as they are.
    std::string baseUrl{};
    // Resolves a relative base URL; empty on the desktop.
    std::string appBaseUrl{};
    ui::Duration defaultTimeout = ui::seconds(12);
    // Awaited at the start of every request (the realtime connection's pending subscription holds).
    std::function<ui::Future<void>()> beforeRequest;
    // Registers the season-turnover listener, returning its remover.
    std::function<ui::Remover(std::function<void()>)> onSeasonTurnover;
    AuthSession* session = nullptr;
    RequestActivity* activity = nullptr;
    // Access headers of a local access proxy. Never compiled in: they come from the environment
    // (HV_API_ACCESS_HEADERS, a JSON object of texts) and never appear in details or logs.
    ApiHeaders extraHeaders{};
    // A redirect whose final URL contains this domain means the access gateway wants a sign-in.
    std::string accessGatewayDomain{};
    // The largest reply body taken (HV_API_MAX_REPLY_BYTES); a larger one, or a larger declared length,
    // fails the call with ApiInvalidResponseError. Far above the largest real reply.
    std::int64_t maxReplyBytes = std::int64_t{64} * 1024 * 1024;

    // The application's configuration: the base URL from HV_API_BASE_URL or the build's default, the
    // access headers from HV_API_ACCESS_HEADERS, the reply limit from HV_API_MAX_REPLY_BYTES, the default
    // transport, the app's session, the
    // process-wide request activity and the realtime state connection.
    static ApiClientConfig application();
};

class ApiClient {
public:
    explicit ApiClient(ApiClientConfig config);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    // Sends one call and maps its reply (see the file comment). On failure, "GameServerUnavailable"
    // first tells the game-server-unavailable listeners; the details are attached to the error.
    template <class T = ui::Json>
    ui::Future<T> post(std::string path, ApiPostOptions<T> options = {});

    // The raw "response" value of one call (the steps of post without decoding and bookkeeping).
    ui::Future<ui::Json> send(std::string path, ApiBody body, ApiHeaders headers,
                              std::optional<TransportCancel> cancel, std::shared_ptr<ApiErrorDetails> details,
                              std::optional<ApiPrivacy> privacy);

    // The request URL: base URL followed by the path.
    std::string urlFor(std::string_view path) const;
    // The URL recorded in details: the path alone when the base URL starts with "/".
    std::string detailsUrl(std::string_view path) const;

    ui::Remover onGameServerUnavailable(std::function<void()> listener);
    ui::Remover onRequestSent(std::function<void(std::int64_t)> listener);
    ui::Remover onUnauthorized(std::function<void(const ApiUnauthorizedEvent&)> listener);
    ui::Remover onReadsInvalidated(std::function<void()> listener);

    // Epoch milliseconds of the latest request handed on, none before the first.
    std::optional<std::int64_t> lastRequestAtMs() const;
    void markRequestSent();
    // Tells the unauthorised listeners in a microtask of its own.
    void notifyUnauthorized(std::int64_t generation);

    // Drops cached reads under the prefixes; without prefixes drops everything and then tells the
    // reads-invalidated listeners.
    void invalidate(std::optional<std::vector<std::string>> prefixes = std::nullopt);

    ReadPostCache& reads();
    const ApiClientConfig& config() const;

    // What mapping a reply needs to know of its call.
    struct ReplyContext {
        std::shared_ptr<ApiErrorDetails> details;
        bool hide = false;
        std::int64_t generation = 0;
        std::string accessGatewayDomain;
    };

    // A reply with its body parsed as JSON (null when empty or, with `malformed`, not JSON).
    struct ParsedReply {
        std::shared_ptr<const HttpTransportResponse> response;
        ui::Json envelope;
        bool malformed = false;
    };

private:
    struct State;
    static ui::Future<ParsedReply> parseReplyOf(const ui::Future<HttpTransportResponse>& reply,
                                                std::int64_t maxReplyBytes,
                                                std::shared_ptr<ApiErrorDetails> details);
    static ui::Future<ui::Json> mapReplyOf(const ui::Future<ParsedReply>& reply, ReplyContext context,
                                           std::weak_ptr<State> state);
    struct Call {
        std::shared_ptr<ApiErrorDetails> details;
        std::int64_t activityId = 0;
    };
    Call beginCall(std::string_view path);
    // Game-server-unavailable listeners, details, end of the activity; gives the error back.
    static std::exception_ptr failCall(const std::shared_ptr<State>& state, const Call& call,
                                       std::exception_ptr error);
    static void endCall(const std::shared_ptr<State>& state, const Call& call);

    std::shared_ptr<State> state_;
    std::unique_ptr<ReadPostCache> reads_;
};

// The application's one client, created on first use and never destroyed.
ApiClient& apiClient();

// While it lives, `client` stands in for the one client (apiClient, apiPost, readPost,
// invalidateReads), so that tests drive the endpoint objects over a scripted transport.
class ScopedApiClientOverride {
public:
    explicit ScopedApiClientOverride(ApiClient& client);
    ~ScopedApiClientOverride();
    ScopedApiClientOverride(const ScopedApiClientOverride&) = delete;
    ScopedApiClientOverride& operator=(const ScopedApiClientOverride&) = delete;

private:
    ApiClient* previous_;
};

// The uncached write path: ApiClient::post of the one client. Never shared, nothing held.
template <class T = ui::Json>
ui::Future<T> apiPost(std::string path, ApiPostOptions<T> options = {}) {
    return apiClient().post<T>(std::move(path), std::move(options));
}

// The body to encode for `path`: for a path of the identifier-alias table whose body is an object
// holding exactly one of "id" and the path's own key, a copy with the other key added at the end
// with the same value; otherwise the body unchanged. The caller's value is never changed.
ui::Json withIdAlias(std::string_view path, const ui::Json& body);
// The caller's "X-Request-Once-Id" value (name compared in any letter case; the first wins).
std::optional<std::string> requestOnceIdOf(const ApiHeaders& headers);
// The headers a call sends: ours ("Content-Type", "Authorization", the access headers and
// "X-Request-Once-Id"), then the caller's in order. Names compare in any letter case, as on the wire:
// a caller's header replaces ours of the same name, except the request-once id (already the caller's
// first one) and "Authorization" when the session supplies it.
ApiHeaders mergeRequestHeaders(ApiHeaders ours, const ApiHeaders& caller);
// Whether a non-2xx reply's "code" counts as present: not null, false, "", 0 or NaN.
bool hasErrorCode(const ui::Json& value);
// At most 2000 characters; a longer text is cut to its first 2000 and "…". Bytes that are not UTF-8
// are decoded first (each malformed sequence one U+FFFD), so the result is always valid UTF-8.
std::string cutForDetails(std::string_view text);
// A JSON value as the server's runtime prints it in text ("42", "1.5", "true", "null").
std::string jsonValueText(const ui::Json& value);

// --- template definitions

template <class T>
T decodeApiResponse(const ui::Json& value, const ApiDecode<T>& decode) {
    if constexpr (std::is_void_v<T>) {
        if (decode) decode(value);
    } else {
        if (decode) return decode(value);
        if constexpr (std::is_same_v<T, ui::Json>) {
            return value;
        } else if constexpr (std::is_same_v<T, ui::JsonObject>) {
            if (!value.isObject()) throw ApiResponseTypeError("the response is not an object");
            return value.asObject();
        } else if constexpr (std::is_same_v<T, ui::JsonArray>) {
            if (!value.isArray()) throw ApiResponseTypeError("the response is not a list");
            return value.asArray();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.isString()) throw ApiResponseTypeError("the response is not a text");
            return value.asString();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.isBool()) throw ApiResponseTypeError("the response is not a boolean");
            return value.asBool();
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            if (!value.isInt()) throw ApiResponseTypeError("the response is not an integer");
            return value.asInt();
        } else if constexpr (std::is_same_v<T, double>) {
            if (!value.isNumber()) throw ApiResponseTypeError("the response is not a number");
            return value.asDouble();
        } else {
            throw ApiResponseTypeError("a call of this result type needs a decoder");
        }
    }
}

template <class T>
ui::Future<T> ApiClient::post(std::string path, ApiPostOptions<T> options) {
    Call call = beginCall(path);
    ui::Future<ui::Json> raw = send(std::move(path), std::move(options.body), std::move(options.headers),
                                    std::move(options.cancel), call.details, options.privacy);
    ui::Future<T> decoded = raw.then([decode = std::move(options.decode)](const ui::Json& value) {
        return decodeApiResponse<T>(value, decode);
    });
    ui::Completer<T> result;
    decoded.onComplete([state = state_, call, result](const ui::Future<T>& done) mutable {
        if (done.hasError()) {
            result.completeError(failCall(state, call, done.errorPtr()));
            return;
        }
        endCall(state, call);
        if constexpr (std::is_void_v<T>) {
            result.complete();
        } else {
            result.complete(done.get());
        }
    });
    return result.future();
}

}  // namespace hv
