#include "toolkit/platform/image_fetcher.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace ui {

ImageFetchError::ImageFetchError(std::optional<int> status, std::string url, const std::string& reason)
    : std::runtime_error("image fetch failed: " + (status ? std::to_string(*status) : std::string("null")) +
                         " " + url + " (" + reason + ")"),
      status_(status),
      url_(std::move(url)) {}

namespace {

QUrl parseUrl(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
}

bool isSecure(std::string_view url) {
    return parseUrl(url).scheme().toLower() == QLatin1String("https");
}

std::optional<std::size_t> declaredLength(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (QString::fromStdString(name).compare(QLatin1String("content-length"), Qt::CaseInsensitive) != 0)
            continue;
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (error == std::errc() && end == value.data() + value.size()) return length;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool isFetchableImageUrl(std::string_view url) {
    const QUrl parsed = parseUrl(url);
    if (!parsed.isValid() || parsed.isRelative()) return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return !parsed.host().isEmpty();
}

struct ImageFetcher::Impl : std::enable_shared_from_this<Impl> {
    std::shared_ptr<HttpClient> client;
    ImageFetchLimits limits;

    struct Failure {
        Duration until{};
        std::exception_ptr error;
    };
    std::unordered_map<std::string, Failure> failures;

    // One fetch: the address asked for, the hop in progress and what has arrived of its body.
    struct Fetch {
        std::string url;
        std::string current;
        int hops = 0;
        Duration deadline{};
        Completer<QByteArray> completer;
        HttpAbortSignal abort;
        QByteArray body;
        int status = 0;
    };

    // The fetcher, or none when it was destroyed meanwhile (the fetch then fails and stops).
    static std::shared_ptr<Impl> alive(const std::weak_ptr<Impl>& weak, const std::shared_ptr<Fetch>& fetch) {
        auto self = weak.lock();
        if (!self && !fetch->completer.isCompleted()) {
            fetch->abort.abort();
            fetch->completer.completeError(
                ImageFetchError(std::nullopt, fetch->url, "the fetcher was destroyed"));
        }
        return self;
    }

    std::optional<std::exception_ptr> rememberedFailure(const std::string& url) {
        auto it = failures.find(url);
        if (it == failures.end()) return std::nullopt;
        if (Scheduler::instance().monotonicNow() < it->second.until) return it->second.error;
        failures.erase(it);
        return std::nullopt;
    }

    void remember(const std::string& url, std::exception_ptr error) {
        if (limits.failureHold <= Duration(0) || limits.maxRememberedFailures == 0) return;
        const Duration now = Scheduler::instance().monotonicNow();
        std::erase_if(failures, [&](const auto& entry) { return entry.second.until <= now; });
        while (failures.size() >= limits.maxRememberedFailures) {
            auto soonest = std::min_element(
                failures.begin(), failures.end(),
                [](const auto& a, const auto& b) { return a.second.until < b.second.until; });
            failures.erase(soonest);
        }
        failures[url] = Failure{now + limits.failureHold, std::move(error)};
    }

    void fail(const std::shared_ptr<Fetch>& fetch, std::optional<int> status, const std::string& reason) {
        failWith(fetch, std::make_exception_ptr(ImageFetchError(status, fetch->url, reason)));
    }

    void failWith(const std::shared_ptr<Fetch>& fetch, std::exception_ptr error) {
        if (fetch->completer.isCompleted()) return;
        // Stops the transfer; what the transport still delivers finds the fetch completed.
        fetch->abort.abort();
        fetch->body.clear();
        remember(fetch->url, error);
        fetch->completer.completeError(std::move(error));
    }

    void succeed(const std::shared_ptr<Fetch>& fetch) {
        if (fetch->completer.isCompleted()) return;
        fetch->completer.complete(std::exchange(fetch->body, {}));
    }

    void startHop(const std::shared_ptr<Fetch>& fetch) {
        const Duration remaining = fetch->deadline - Scheduler::instance().monotonicNow();
        if (remaining <= Duration(0)) {
            fail(fetch, std::nullopt, "timed out");
            return;
        }
        HttpRequest request;
        request.method = "GET";
        request.url = fetch->current;
        request.headers = {{"Accept", "image/*, */*;q=0.8"}};
        request.timeout = remaining;
        // Callbacks hold the fetcher weakly: the transport may keep them after the fetcher is gone.
        std::weak_ptr<Impl> weak = weak_from_this();
        client->openStream(std::move(request), fetch->abort)
            .onComplete([weak, fetch](const Future<HttpStreamResponse>& head) {
                auto self = alive(weak, fetch);
                if (!self || fetch->completer.isCompleted()) {
                    head.ignore();
                    return;
                }
                if (head.hasError()) {
                    self->failOnTransport(fetch, head.errorPtr());
                    return;
                }
                self->handleHead(fetch, head.get());
            });
    }

    void failOnTransport(const std::shared_ptr<Fetch>& fetch, const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const HttpTimeoutError&) {
            fail(fetch, std::nullopt, "timed out");
        } catch (const std::exception& e) {
            fail(fetch, std::nullopt, e.what());
        } catch (...) {
            fail(fetch, std::nullopt, "transport failure");
        }
    }

    void handleHead(const std::shared_ptr<Fetch>& fetch, const HttpStreamResponse& head) {
        fetch->status = head.status;
        if (head.status >= 300 && head.status < 400 && head.redirected && head.finalUrl != fetch->current) {
            followRedirect(fetch, head);
            return;
        }
        if (head.status < 200 || head.status > 299) {
            fail(fetch, head.status, "the reply is not a success");
            return;
        }
        if (auto length = declaredLength(head.headers); length && *length > limits.maxBytes) {
            fail(fetch, head.status, "the body is larger than " + std::to_string(limits.maxBytes) + " bytes");
            return;
        }
        // The listeners hold the fetch until the body ends or fails.
        std::weak_ptr<Impl> weak = weak_from_this();
        head.chunks.listen(
            [weak, fetch](const std::string& chunk) {
                auto self = alive(weak, fetch);
                if (!self || fetch->completer.isCompleted()) return;
                if (fetch->body.size() + chunk.size() > self->limits.maxBytes) {
                    self->fail(fetch, fetch->status,
                               "the body is larger than " + std::to_string(self->limits.maxBytes) + " bytes");
                    return;
                }
                fetch->body.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
            },
            [weak, fetch](std::exception_ptr error) {
                if (auto self = alive(weak, fetch)) self->failOnTransport(fetch, error);
            },
            [weak, fetch] {
                auto self = alive(weak, fetch);
                if (!self || fetch->completer.isCompleted()) return;
                if (fetch->body.isEmpty()) {
                    self->fail(fetch, fetch->status, "the reply has no body");
                } else {
                    self->succeed(fetch);
                }
            });
    }

    // The transport stops at a hop to another origin and reports its target; images carry no
    // credentials, so such hops are followed here, still never from https to http.
    void followRedirect(const std::shared_ptr<Fetch>& fetch, const HttpStreamResponse& head) {
        const std::string& target = head.finalUrl;
        if (!isFetchableImageUrl(target)) {
            fail(fetch, head.status, "redirected to an address that is not http or https");
            return;
        }
        if (isSecure(fetch->current) && !isSecure(target)) {
            fail(fetch, head.status, "redirected from https to http");
            return;
        }
        if (fetch->hops >= limits.maxRedirects) {
            fail(fetch, head.status, "too many redirects");
            return;
        }
        ++fetch->hops;
        fetch->current = target;
        startHop(fetch);
    }
};

ImageFetcher::ImageFetcher(std::shared_ptr<HttpClient> client, ImageFetchLimits limits)
    : impl_(std::make_shared<Impl>()) {
    impl_->client = std::move(client);
    impl_->limits = limits;
}

ImageFetcher::~ImageFetcher() = default;

ImageFetcher& ImageFetcher::shared() {
    static auto* fetcher = new ImageFetcher(defaultHttpClient());
    return *fetcher;
}

const ImageFetchLimits& ImageFetcher::limits() const {
    return impl_->limits;
}

void ImageFetcher::forgetFailures() {
    impl_->failures.clear();
}

Future<QByteArray> ImageFetcher::fetch(const std::string& url) {
    if (!isFetchableImageUrl(url)) {
        return Future<QByteArray>::error(ImageFetchError(std::nullopt, url, "not an http or https address"));
    }
    if (auto remembered = impl_->rememberedFailure(url)) return Future<QByteArray>::error(*remembered);
    auto fetch = std::make_shared<Impl::Fetch>();
    fetch->url = url;
    fetch->current = url;
    fetch->deadline = Scheduler::instance().monotonicNow() + impl_->limits.timeout;
    auto future = fetch->completer.future();
    impl_->startHop(fetch);
    return future;
}

}  // namespace ui
