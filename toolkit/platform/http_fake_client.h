#pragma once
// A scripted HttpClient for tests. Every request becomes an exchange that the test can inspect and
// answer. A responder, when set, answers plain requests as they arrive; a request it leaves
// unanswered (it returns nothing) and every stream wait for the test. Like the real client, an
// exchange fails with HttpAbortedError when its abort fires first and with HttpTimeoutError when its
// own time-out (on the scheduler's clock) runs out first, and with HttpBodyTooLargeError when a body
// (or a stream's chunks together) passes the request's `maxBodyBytes`.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/platform/http_client.h"

namespace ui {

class FakeHttpExchange {
public:
    const HttpRequest& request() const { return request_; }
    bool isStream() const { return stream_ != nullptr; }
    bool isPending() const { return !settled_; }
    bool aborted() const { return aborted_; }
    bool timedOut() const { return timedOut_; }

    // The reply or a failure (a stream gets the reply's head, final URL and redirect flag included,
    // then its body as one chunk). Ignored once the exchange has settled.
    void reply(HttpResponse response);
    void reply(int status, std::string body);
    void fail(std::exception_ptr error);
    void failNetwork(const std::string& message = "Connection refused");

    // Streams: the head, then chunks, then the end or a failure.
    void sendHead(int status, HttpHeaders headers = {});
    void sendChunk(std::string bytes);
    void finish();
    void failStream(std::exception_ptr error);

private:
    friend class FakeHttpClient;
    struct StreamParts;
    void settleWithFailure(std::exception_ptr error);
    void stopWatching();
    void sendHeadAs(int status, HttpHeaders headers, std::string finalUrl, bool redirected);

    HttpRequest request_;
    bool settled_ = false;
    bool aborted_ = false;
    bool timedOut_ = false;
    std::optional<Completer<HttpResponse>> completer_;
    std::shared_ptr<StreamParts> stream_;
    Timer timer_;
    Remover removeAbort_;
};

class FakeHttpClient final : public HttpClient {
public:
    using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Keeps only the latest `limit` exchanges (benchmarks send thousands).
    void setHistoryLimit(std::size_t limit) { historyLimit_ = limit; }

    const std::vector<std::shared_ptr<FakeHttpExchange>>& exchanges() const { return exchanges_; }
    std::shared_ptr<FakeHttpExchange> last() const {
        return exchanges_.empty() ? nullptr : exchanges_.back();
    }
    std::size_t requestCount() const { return requestCount_; }
    std::vector<std::shared_ptr<FakeHttpExchange>> pending() const;

    Future<HttpResponse> send(HttpRequest request, HttpAbortSignal abort = {}) override;
    Future<HttpStreamResponse> openStream(HttpRequest request, HttpAbortSignal abort = {}) override;

private:
    std::shared_ptr<FakeHttpExchange> record(HttpRequest request, const HttpAbortSignal& abort);

    Responder responder_;
    std::vector<std::shared_ptr<FakeHttpExchange>> exchanges_;
    std::size_t requestCount_ = 0;
    std::size_t historyLimit_ = 0;  // 0: keep everything
};

}  // namespace ui
