#pragma once
// Downloads of image bytes from addresses that come from outside (server data, user content), bounded
// so that a hostile or broken server cannot make the client read local files, hang, or fill memory:
//
// - only absolute http and https addresses are fetched; file:, qrc:, data: and every other scheme the
//   network stack would also read fail at once, without a request;
// - the whole fetch, redirects included, must finish within `timeout`;
// - at most `maxBytes` of body: a larger declared length is refused before the body is read, and a
//   body that grows past the cap is aborted;
// - redirects are followed to any http or https address, never from https to http, for at most
//   `maxRedirects` hops (the transport itself follows only same-origin hops);
// - an address that failed answers with the same failure at once for `failureHold`, without asking
//   the server again.
//
//   ImageFetcher::shared().fetch("https://cdn.example.com/crest.png")
//       .then([](const QByteArray& bytes) { ... });
//
// Every failure is an ImageFetchError with the reply's status when there was one.

#include <QByteArray>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/http_client.h"

namespace ui {

struct ImageFetchLimits {
    Duration timeout = seconds(30);
    std::size_t maxBytes = std::size_t(32) << 20;
    int maxRedirects = 5;
    Duration failureHold = seconds(30);
    // Failed addresses remembered at once; beyond this the ones that expire first are forgotten.
    std::size_t maxRememberedFailures = 256;
};

class ImageFetchError : public std::runtime_error {
public:
    ImageFetchError(std::optional<int> status, std::string url, const std::string& reason);
    // The HTTP status of the reply that failed, absent when no reply came (or none was asked for).
    std::optional<int> status() const { return status_; }
    const std::string& url() const { return url_; }

private:
    std::optional<int> status_;
    std::string url_;
};

class ImageFetcher {
public:
    explicit ImageFetcher(std::shared_ptr<HttpClient> client, ImageFetchLimits limits = {});
    ~ImageFetcher();
    ImageFetcher(const ImageFetcher&) = delete;
    ImageFetcher& operator=(const ImageFetcher&) = delete;

    // The process-wide fetcher over defaultHttpClient(), created on first use and never destroyed
    // (fetches may still be finishing while the process shuts down).
    static ImageFetcher& shared();

    // The body of a 2xx reply with at least one byte; fails with ImageFetchError.
    Future<QByteArray> fetch(const std::string& url);

    const ImageFetchLimits& limits() const;
    // Forgets every remembered failure (tests; a user's explicit retry).
    void forgetFailures();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Whether `url` is an absolute http or https address with a host.
bool isFetchableImageUrl(std::string_view url);

}  // namespace ui
