#pragma once
// The HTTP transport of the game API: one request, one reply, every status a reply. The default
// transport sends through the platform HTTP client, which follows redirects only within the
// request's origin and never from https to http (a refused hop is reported as the reply, with the
// refused target as its final URL), so the bearer token and the body never reach another host.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/platform/http_client.h"

namespace hv {

// Header names and texts in order.
using ApiHeaders = std::vector<std::pair<std::string, std::string>>;

// The file of an upload: its bytes, file name and media type; always sent under the form field
// name "File".
struct ApiMultipartFile {
    std::string field = "File";
    std::string bytes{};
    std::string fileName{};
    std::optional<std::string> contentType{};
};

// An upload: text fields in order and at most one file.
struct ApiMultipartBody {
    std::vector<ApiMultipartFile> files{};
    std::vector<std::pair<std::string, std::string>> fields{};
};

// A one-shot cancel signal; copies refer to the same signal. Firing it again does nothing.
class TransportCancel {
public:
    TransportCancel() = default;
    void cancel();
    bool isCancelled() const { return signal_.aborted(); }
    // Completes when the signal fires.
    ui::Future<void> future() const;
    // Runs `callback` when the signal fires (at once when it has fired already).
    ui::Remover onCancel(std::function<void()> callback) const {
        return signal_.onAbort(std::move(callback));
    }
    // The platform signal behind it.
    const ui::HttpAbortSignal& signal() const { return signal_; }

private:
    ui::HttpAbortSignal signal_;
};

// No body, the JSON text, or an upload.
using TransportBody = std::variant<std::monostate, std::string, ApiMultipartBody>;

struct HttpTransportRequest {
    std::string method = "POST";
    std::string url{};
    ApiHeaders headers{};
    TransportBody body{};
    bool withCredentials = false;  // no cookies or other ambient credentials are ever sent
    bool followRedirects = true;   // within the origin only (see above)
    // A reply body (or a declared length) above this fails the request with ApiInvalidResponseError.
    std::optional<std::int64_t> maxReplyBytes{};
};

struct HttpTransportResponse {
    int status = 0;          // 0 when no status was received
    std::string body{};      // the reply decoded as UTF-8, malformed sequences replaced
    std::string finalUrl{};  // the last URL reached, or the refused redirect target
    bool redirected = false;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Fails with ApiAbortError when `cancel` fired first, with ApiNetworkError when there was no
    // reply, with ApiInvalidResponseError when the reply passed `maxReplyBytes`; other exceptions pass
    // unchanged.
    virtual ui::Future<HttpTransportResponse> send(HttpTransportRequest request, TransportCancel cancel) = 0;
};

class DefaultHttpTransport final : public HttpTransport {
public:
    // Without a client, the platform's default HTTP client (taken on first use).
    explicit DefaultHttpTransport(std::shared_ptr<ui::HttpClient> client = nullptr);
    ui::Future<HttpTransportResponse> send(HttpTransportRequest request, TransportCancel cancel) override;

private:
    std::shared_ptr<ui::HttpClient> client_;
};

}  // namespace hv
