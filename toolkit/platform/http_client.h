#pragma once
// The platform HTTP client: one request out, one reply back, on the UI thread.
//
// - Every final status is a reply: a 400, a 404, a 407 or a 500 completes the future with that status.
//   A failure to get a whole reply fails it with HttpNetworkError: connection, name resolution, TLS,
//   reset, a read that breaks off, a body that cannot be decompressed, or an interim 1xx status that
//   Qt ended the exchange on.
// - Redirects are followed only within the origin of the request (scheme, host and port) and never
//   from https to http. Any other hop is refused before anything is sent there: the reply is the
//   redirect itself, reported with the refused target as `finalUrl` and `redirected` set. This keeps
//   credentials and bodies of our requests away from hosts they were not meant for.
// - `abort` ends a request at once; the future fails with HttpAbortedError. Aborting after the reply
//   changes nothing.
// - `timeout` (optional) bounds the whole exchange on the scheduler's clock; the future then fails
//   with HttpTimeoutError.
// - Header names and values that could split a header (CR, LF, NUL) make the request fail with
//   HttpRequestError before anything is sent.
// - `maxBodyBytes` (optional) bounds the reply body: a declared Content-Length above it ends the
//   exchange before the body is read, and so does the body once it passes it (reading stops at the
//   limit plus one byte); the future (or a stream's chunks) fails with HttpBodyTooLargeError.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/core/stream.h"

namespace ui {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One text field of a multipart form.
struct HttpFormField {
    std::string name{};
    std::string value{};
};

// The file part of a multipart form.
struct HttpFormFile {
    std::string fieldName{};
    std::string bytes{};
    std::string fileName{};
    // A media type such as "image/png"; left off the part when absent or not a valid media type.
    std::optional<std::string> contentType{};
};

// A multipart/form-data body: the text fields in order, then at most one file part. The client sets
// the content type with its boundary.
struct HttpMultipartBody {
    std::vector<HttpFormField> fields{};
    std::optional<HttpFormFile> file{};
};

// No body, a text body (sent as its UTF-8 bytes), or a multipart form.
using HttpBody = std::variant<std::monostate, std::string, HttpMultipartBody>;

struct HttpRequest {
    std::string method = "GET";
    std::string url{};  // absolute http or https URL
    HttpHeaders headers{};
    HttpBody body{};
    std::optional<Duration> timeout{};
    std::optional<std::int64_t> maxBodyBytes{};
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers{};
    std::string bytes{};  // the raw reply body
    std::string finalUrl{};
    bool redirected = false;

    // The body decoded as UTF-8, each malformed sequence replaced by U+FFFD.
    std::string text() const;
};

// A reply whose body arrives in chunks (server-sent events and other long answers).
struct HttpStreamResponse {
    int status = 0;
    HttpHeaders headers{};
    std::string finalUrl{};
    bool redirected = false;
    // Raw byte chunks in arrival order; ends when the body ends, or delivers one failure
    // (HttpNetworkError, HttpAbortedError, HttpTimeoutError) and stops.
    Stream<std::string> chunks{};
};

class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The caller aborted the request.
class HttpAbortedError : public HttpError {
public:
    HttpAbortedError() : HttpError("HTTP request aborted") {}
};
// The request's own time-out ran out.
class HttpTimeoutError : public HttpError {
public:
    HttpTimeoutError() : HttpError("HTTP request timed out") {}
};
// No reply: connection refused or lost, name resolution, TLS, too many redirects.
class HttpNetworkError : public HttpError {
public:
    using HttpError::HttpError;
};
// The reply body is (or declares to be) larger than the request's `maxBodyBytes`.
class HttpBodyTooLargeError : public HttpError {
public:
    HttpBodyTooLargeError() : HttpError("HTTP reply body too large") {}
};
// The request could not be sent as given (bad URL, a header that would split).
class HttpRequestError : public HttpError {
public:
    using HttpError::HttpError;
};

// A one-shot abort signal. Copies refer to the same signal.
class HttpAbortSignal {
public:
    HttpAbortSignal();
    // Fires once; later calls do nothing. Callbacks run synchronously, in registration order.
    void abort();
    bool aborted() const;
    // Runs `callback` when the signal fires (at once when it has fired already).
    Remover onAbort(std::function<void()> callback) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual Future<HttpResponse> send(HttpRequest request, HttpAbortSignal abort = {}) = 0;
    // The future completes when the reply head has arrived.
    virtual Future<HttpStreamResponse> openStream(HttpRequest request, HttpAbortSignal abort = {}) = 0;
};

// The process-wide client on Qt's network stack, created on first use (needs a Qt application).
std::shared_ptr<HttpClient> defaultHttpClient();

// --- helpers shared by the implementations

// Whether following a redirect from `from` to `to` stays in the same origin and does not go from
// https to http.
bool isAllowedRedirect(std::string_view from, std::string_view to);
// Whether a header name or value may be sent as it is (no CR, LF or NUL; names are HTTP tokens).
bool isSendableHeader(std::string_view name, std::string_view value);
// Whether `text` reads as a media type ("type/subtype" with optional parameters).
bool isMediaType(std::string_view text);

}  // namespace ui
