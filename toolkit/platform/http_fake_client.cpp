#include "toolkit/platform/http_fake_client.h"

#include <algorithm>

namespace ui {

struct FakeHttpExchange::StreamParts {
    Completer<HttpStreamResponse> head;
    StreamController<std::string> chunks;
    bool headSent = false;
    std::int64_t received = 0;
};

namespace {
bool passesLimit(const HttpRequest& request, std::size_t bytes) {
    return request.maxBodyBytes &&
           bytes > static_cast<std::uint64_t>(std::max<std::int64_t>(0, *request.maxBodyBytes));
}
}  // namespace

void FakeHttpExchange::stopWatching() {
    timer_.cancel();
    if (removeAbort_) std::exchange(removeAbort_, {})();
}

void FakeHttpExchange::settleWithFailure(std::exception_ptr error) {
    if (settled_) return;
    settled_ = true;
    stopWatching();
    if (completer_) {
        completer_->completeError(std::move(error));
    } else if (stream_) {
        if (!stream_->headSent) {
            stream_->head.completeError(std::move(error));
        } else if (!stream_->chunks.isClosed()) {
            stream_->chunks.addError(std::move(error));
            stream_->chunks.close().ignore();
        }
    }
}

void FakeHttpExchange::reply(HttpResponse response) {
    if (settled_) return;
    if (response.finalUrl.empty()) response.finalUrl = request_.url;
    if (stream_) {
        sendHeadAs(response.status, response.headers, response.finalUrl, response.redirected);
        if (!response.bytes.empty()) sendChunk(std::move(response.bytes));
        finish();
        return;
    }
    if (passesLimit(request_, response.bytes.size())) {
        settleWithFailure(std::make_exception_ptr(HttpBodyTooLargeError()));
        return;
    }
    settled_ = true;
    stopWatching();
    completer_->complete(std::move(response));
}

void FakeHttpExchange::reply(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.bytes = std::move(body);
    reply(std::move(response));
}

void FakeHttpExchange::fail(std::exception_ptr error) {
    settleWithFailure(std::move(error));
}

void FakeHttpExchange::failNetwork(const std::string& message) {
    settleWithFailure(std::make_exception_ptr(HttpNetworkError(message)));
}

void FakeHttpExchange::sendHead(int status, HttpHeaders headers) {
    sendHeadAs(status, std::move(headers), request_.url, false);
}

void FakeHttpExchange::sendHeadAs(int status, HttpHeaders headers, std::string finalUrl, bool redirected) {
    if (settled_ || !stream_ || stream_->headSent) return;
    stream_->headSent = true;
    HttpStreamResponse head;
    head.status = status;
    head.headers = std::move(headers);
    head.finalUrl = std::move(finalUrl);
    head.redirected = redirected;
    head.chunks = stream_->chunks.stream();
    stream_->head.complete(std::move(head));
}

void FakeHttpExchange::sendChunk(std::string bytes) {
    if (settled_ || !stream_ || !stream_->headSent) return;
    stream_->received += static_cast<std::int64_t>(bytes.size());
    if (passesLimit(request_, static_cast<std::size_t>(stream_->received))) {
        settleWithFailure(std::make_exception_ptr(HttpBodyTooLargeError()));
        return;
    }
    stream_->chunks.add(std::move(bytes));
}

void FakeHttpExchange::finish() {
    if (settled_ || !stream_) return;
    if (!stream_->headSent) sendHead(200);
    settled_ = true;
    stopWatching();
    stream_->chunks.close().ignore();
}

void FakeHttpExchange::failStream(std::exception_ptr error) {
    settleWithFailure(std::move(error));
}

std::vector<std::shared_ptr<FakeHttpExchange>> FakeHttpClient::pending() const {
    std::vector<std::shared_ptr<FakeHttpExchange>> out;
    for (const auto& exchange : exchanges_) {
        if (exchange->isPending()) out.push_back(exchange);
    }
    return out;
}

std::shared_ptr<FakeHttpExchange> FakeHttpClient::record(HttpRequest request, const HttpAbortSignal& abort) {
    auto exchange = std::make_shared<FakeHttpExchange>();
    exchange->request_ = std::move(request);
    ++requestCount_;
    if (historyLimit_ > 0 && exchanges_.size() >= historyLimit_) exchanges_.erase(exchanges_.begin());
    exchanges_.push_back(exchange);
    std::weak_ptr<FakeHttpExchange> weak = exchange;
    exchange->removeAbort_ = abort.onAbort([weak] {
        auto exchange = weak.lock();
        if (!exchange || exchange->settled_) return;
        exchange->aborted_ = true;
        exchange->settleWithFailure(std::make_exception_ptr(HttpAbortedError()));
    });
    if (exchange->request_.timeout) {
        exchange->timer_ = startTimer(*exchange->request_.timeout, [weak] {
            auto exchange = weak.lock();
            if (!exchange || exchange->settled_) return;
            exchange->timedOut_ = true;
            exchange->settleWithFailure(std::make_exception_ptr(HttpTimeoutError()));
        });
    }
    return exchange;
}

Future<HttpResponse> FakeHttpClient::send(HttpRequest request, HttpAbortSignal abort) {
    if (abort.aborted()) return Future<HttpResponse>::error(HttpAbortedError());
    for (const auto& [name, value] : request.headers) {
        if (!isSendableHeader(name, value)) {
            return Future<HttpResponse>::error(
                HttpRequestError("header \"" + name + "\" cannot be sent as given"));
        }
    }
    auto recorded = record(std::move(request), abort);
    recorded->completer_.emplace();
    auto future = recorded->completer_->future();
    if (responder_) {
        if (auto response = responder_(recorded->request_)) recorded->reply(std::move(*response));
    }
    return future;
}

Future<HttpStreamResponse> FakeHttpClient::openStream(HttpRequest request, HttpAbortSignal abort) {
    if (abort.aborted()) return Future<HttpStreamResponse>::error(HttpAbortedError());
    for (const auto& [name, value] : request.headers) {
        if (!isSendableHeader(name, value)) {
            return Future<HttpStreamResponse>::error(
                HttpRequestError("header \"" + name + "\" cannot be sent as given"));
        }
    }
    auto recorded = record(std::move(request), abort);
    recorded->stream_ = std::make_shared<FakeHttpExchange::StreamParts>();
    return recorded->stream_->head.future();
}

}  // namespace ui
