#pragma once
// HttpClient over QNetworkAccessManager. Lives on the UI thread; replies complete futures through the
// current scheduler. No cookies are stored or sent and no HTTP cache is used: the client's callers
// carry their own credentials in headers.

#include <memory>

#include "toolkit/platform/http_client.h"

namespace ui {

class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    Future<HttpResponse> send(HttpRequest request, HttpAbortSignal abort = {}) override;
    Future<HttpStreamResponse> openStream(HttpRequest request, HttpAbortSignal abort = {}) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
