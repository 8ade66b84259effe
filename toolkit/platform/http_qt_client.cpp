#include "toolkit/platform/http_qt_client.h"

#include <QByteArray>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <optional>
#include <string>

namespace ui {

namespace {

QByteArray toBytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Form-data names and file names are quoted in the part header; a quote or a line break would end
// the quoted text or the header early, so they are percent-encoded the way browsers do.
QByteArray quoteFormName(std::string_view name) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(name.size()) + 2);
    out.append('"');
    for (char c : name) {
        if (c == '"') {
            out.append("%22");
        } else if (c == '\r') {
            out.append("%0D");
        } else if (c == '\n') {
            out.append("%0A");
        } else {
            out.append(c);
        }
    }
    out.append('"');
    return out;
}

HttpHeaders headersOf(const QNetworkReply& reply) {
    HttpHeaders headers;
    for (const auto& [name, value] : reply.rawHeaderPairs()) headers.emplace_back(toStd(name), toStd(value));
    return headers;
}

// Qt reports a status of 400 or more as an error too, with a code it derives from the status (404 gives
// ContentNotFoundError, 400 ProtocolInvalidOperationError, 407 ProxyAuthenticationRequiredError, 500
// InternalServerError, ...). Such an error only restates the status: the reply is still a reply. Every
// other error means there is no usable reply, also when a status arrived first: a body that failed to
// decompress (UnknownContentError on a 2xx), a connection closed mid-body, a redirect Qt could not follow.
bool restatesStatus(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::ContentOperationNotPermittedError:
        case QNetworkReply::ContentNotFoundError:
        case QNetworkReply::AuthenticationRequiredError:
        case QNetworkReply::ContentConflictError:
        case QNetworkReply::ContentGoneError:
        case QNetworkReply::UnknownContentError:
        case QNetworkReply::ProtocolInvalidOperationError:
        case QNetworkReply::ProtocolFailure:
        case QNetworkReply::InternalServerError:
        case QNetworkReply::OperationNotImplementedError:
        case QNetworkReply::ServiceUnavailableError:
        case QNetworkReply::UnknownServerError:
            return true;
        default:
            return false;
    }
}

std::optional<int> statusOf(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    return status.toInt();
}

// 1xx replies are interim: the final reply follows them. Qt itself skips only 100 Continue and ends the
// exchange on any other 1xx, so such a status is never taken for the answer.
bool isInterimStatus(int status) {
    return status >= 100 && status <= 199;
}

// Why Qt's reply is not a usable reply, or nothing when it is one.
std::exception_ptr replyFailure(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    const std::optional<int> status = statusOf(reply);
    if (error == QNetworkReply::NoError) {
        if (status && isInterimStatus(*status)) {
            return std::make_exception_ptr(
                HttpNetworkError("the server sent an interim status " + std::to_string(*status) +
                                 " and no final reply"));
        }
        return nullptr;
    }
    // A proxy that wants credentials answers 407; it is an HTTP answer like any other, even when the
    // proxy's own reply carries no status Qt passes on.
    if (error == QNetworkReply::ProxyAuthenticationRequiredError) return nullptr;
    if (status && *status >= 400 && restatesStatus(error)) return nullptr;
    return std::make_exception_ptr(HttpNetworkError(reply.errorString().toStdString()));
}

bool isRedirectStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return false;
    const int code = status.toInt();
    return code >= 300 && code < 400 && reply.hasRawHeader("Location");
}

// What one exchange knows while it runs; shared by the Qt slots, the abort callback and the timer.
struct Exchange {
    std::string url;
    QPointer<QNetworkReply> reply;
    int redirects = 0;
    bool abortedByCaller = false;
    bool timedOut = false;
    bool refused = false;
    int refusedStatus = 0;
    HttpHeaders refusedHeaders;
    std::string refusedTarget;
    Timer timer;
    Remover removeAbort;
    // The body limit of the request; once passed, the exchange is ended and fails with it.
    std::optional<std::int64_t> maxBody;
    bool tooLarge = false;
    std::int64_t received = 0;
    QByteArray body;  // collected as it arrives when there is a limit

    // Counts `bytes` against the limit; false (and the exchange ends) once the body passes it.
    bool admit(qsizetype bytes) {
        received += bytes;
        if (!maxBody || received <= *maxBody) return true;
        endTooLarge();
        return false;
    }
    // A declared length over the limit ends the exchange before its body is read. A redirect's own
    // body is never read, so its length does not count.
    bool admitDeclaredLength() {
        if (!maxBody || !reply || tooLarge) return !tooLarge;
        if (isRedirectStatus(*reply)) return true;
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        bool ok = false;
        const qlonglong length = declared.isValid() ? declared.toLongLong(&ok) : 0;
        if (!ok || length <= *maxBody) return true;
        endTooLarge();
        return false;
    }
    void endTooLarge() {
        if (tooLarge) return;
        tooLarge = true;
        body.clear();
        if (reply && reply->isRunning())
            QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }

    void stopWatching() {
        timer.cancel();
        if (removeAbort) std::exchange(removeAbort, {})();
    }

    // Why the exchange failed, or nothing when it produced a reply.
    std::exception_ptr failure() const {
        if (refused) return nullptr;
        if (tooLarge) return std::make_exception_ptr(HttpBodyTooLargeError());
        if (timedOut) return std::make_exception_ptr(HttpTimeoutError());
        if (abortedByCaller) return std::make_exception_ptr(HttpAbortedError());
        return reply ? replyFailure(*reply) : nullptr;
    }

    int status() const {
        if (refused) return refusedStatus;
        if (!reply) return 0;
        if (const std::optional<int> status = statusOf(*reply)) return *status;
        return reply->error() == QNetworkReply::ProxyAuthenticationRequiredError ? 407 : 0;
    }
    std::string finalUrl() const {
        if (refused) return refusedTarget;
        if (redirects > 0 && reply) return reply->url().toString(QUrl::FullyEncoded).toStdString();
        return url;
    }
    bool redirected() const { return refused || redirects > 0; }
    HttpHeaders headers() const {
        if (refused) return refusedHeaders;
        return reply ? headersOf(*reply) : HttpHeaders{};
    }
};

std::exception_ptr validate(const HttpRequest& request) {
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return std::make_exception_ptr(HttpRequestError("not an absolute http or https URL"));
    }
    if (!isSendableHeader(request.method, {}))
        return std::make_exception_ptr(HttpRequestError("not an HTTP method"));
    for (const auto& [name, value] : request.headers) {
        if (!isSendableHeader(name, value)) {
            return std::make_exception_ptr(
                HttpRequestError("header \"" + name + "\" cannot be sent as given"));
        }
    }
    if (const auto* form = std::get_if<HttpMultipartBody>(&request.body)) {
        if (form->file && form->file->fileName.find('\0') != std::string::npos) {
            return std::make_exception_ptr(HttpRequestError("file name cannot be sent as given"));
        }
    }
    return nullptr;
}

}  // namespace

struct QtHttpClient::Impl {
    std::unique_ptr<QNetworkAccessManager> manager;

    QNetworkAccessManager& network() {
        if (!manager) manager = std::make_unique<QNetworkAccessManager>();
        return *manager;
    }

    QNetworkReply* start(const HttpRequest& request) {
        QNetworkRequest qrequest(QUrl(QString::fromStdString(request.url), QUrl::StrictMode));
        qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::UserVerifiedRedirectPolicy);
        qrequest.setMaximumRedirectsAllowed(20);
        qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        qrequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        qrequest.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        qrequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        for (const auto& [name, value] : request.headers)
            qrequest.setRawHeader(toBytes(name), toBytes(value));

        const QByteArray verb = toBytes(request.method);
        auto& nam = network();
        if (const auto* text = std::get_if<std::string>(&request.body)) {
            return nam.sendCustomRequest(qrequest, verb, toBytes(*text));
        }
        if (const auto* form = std::get_if<HttpMultipartBody>(&request.body)) {
            auto* multipart =
                new QHttpMultiPart(QHttpMultiPart::FormDataType);  // parented to the reply below
            for (const auto& field : form->fields) {
                QHttpPart part;
                part.setRawHeader("Content-Disposition", "form-data; name=" + quoteFormName(field.name));
                part.setBody(toBytes(field.value));
                multipart->append(part);
            }
            if (form->file) {
                const auto& file = *form->file;
                QHttpPart part;
                part.setRawHeader("Content-Disposition", "form-data; name=" + quoteFormName(file.fieldName) +
                                                             "; filename=" + quoteFormName(file.fileName));
                if (file.contentType && isMediaType(*file.contentType)) {
                    part.setRawHeader("Content-Type", toBytes(*file.contentType));
                }
                part.setBody(toBytes(file.bytes));
                multipart->append(part);
            }
            QNetworkReply* reply = nam.sendCustomRequest(qrequest, verb, multipart);
            multipart->setParent(reply);
            return reply;
        }
        return nam.sendCustomRequest(qrequest, verb);
    }

    // Wires the parts every exchange shares: redirect checks, the caller's abort and the time-out.
    static void watch(const std::shared_ptr<Exchange>& exchange, const HttpRequest& request,
                      const HttpAbortSignal& abort) {
        QNetworkReply* reply = exchange->reply;
        QObject::connect(reply, &QNetworkReply::redirected, reply, [exchange](const QUrl& target) {
            QNetworkReply* reply = exchange->reply;
            if (!reply || exchange->refused) return;
            const QUrl resolved = reply->url().resolved(target);
            const std::string to = resolved.toString(QUrl::FullyEncoded).toStdString();
            if (isAllowedRedirect(exchange->url, to)) {
                ++exchange->redirects;
                Q_EMIT reply->redirectAllowed();
                return;
            }
            // Refused: nothing goes to the target. The redirect itself becomes the reply.
            exchange->refused = true;
            exchange->refusedTarget = to;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            exchange->refusedStatus = status.isValid() ? status.toInt() : 0;
            exchange->refusedHeaders = headersOf(*reply);
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
        std::weak_ptr<Exchange> weak = exchange;
        exchange->removeAbort = abort.onAbort([weak] {
            auto exchange = weak.lock();
            if (!exchange) return;
            exchange->abortedByCaller = true;
            if (exchange->reply && exchange->reply->isRunning()) exchange->reply->abort();
        });
        if (request.timeout) {
            exchange->timer = startTimer(*request.timeout, [weak] {
                auto exchange = weak.lock();
                if (!exchange || !exchange->reply || !exchange->reply->isRunning()) return;
                exchange->timedOut = true;
                exchange->reply->abort();
            });
        }
    }
};

QtHttpClient::QtHttpClient() : impl_(std::make_unique<Impl>()) {}

QtHttpClient::~QtHttpClient() = default;

Future<HttpResponse> QtHttpClient::send(HttpRequest request, HttpAbortSignal abort) {
    if (abort.aborted()) return Future<HttpResponse>::error(HttpAbortedError());
    if (auto invalid = validate(request)) return Future<HttpResponse>::error(invalid);

    Completer<HttpResponse> completer;
    auto exchange = std::make_shared<Exchange>();
    exchange->url = request.url;
    exchange->maxBody = request.maxBodyBytes;
    exchange->reply = impl_->start(request);
    QNetworkReply* reply = exchange->reply;
    if (exchange->maxBody) {
        // With a limit the body is taken as it arrives, so that Qt never holds more than one read of it.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         [exchange] { exchange->admitDeclaredLength(); });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange] {
            QNetworkReply* reply = exchange->reply;
            if (!reply || !reply->isOpen() || exchange->tooLarge || exchange->refused) return;
            const QByteArray bytes = reply->readAll();
            if (exchange->admit(bytes.size())) exchange->body.append(bytes);
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange, completer]() mutable {
        exchange->stopWatching();
        QNetworkReply* reply = exchange->reply;
        if (completer.isCompleted()) return;
        if (exchange->maxBody && reply && reply->isOpen() && !exchange->tooLarge && !exchange->refused) {
            const QByteArray rest = reply->readAll();
            if (exchange->admit(rest.size())) exchange->body.append(rest);
        }
        if (auto failure = exchange->failure()) {
            completer.completeError(failure);
        } else {
            HttpResponse response;
            response.status = exchange->status();
            response.headers = exchange->headers();
            if (exchange->maxBody) {
                response.bytes = toStd(exchange->body);
                exchange->body.clear();
            } else if (reply && reply->isOpen()) {
                response.bytes = toStd(reply->readAll());
            }
            response.finalUrl = exchange->finalUrl();
            response.redirected = exchange->redirected();
            completer.complete(std::move(response));
        }
        if (reply) reply->deleteLater();
    });
    Impl::watch(exchange, request, abort);
    return completer.future();
}

Future<HttpStreamResponse> QtHttpClient::openStream(HttpRequest request, HttpAbortSignal abort) {
    if (abort.aborted()) return Future<HttpStreamResponse>::error(HttpAbortedError());
    if (auto invalid = validate(request)) return Future<HttpStreamResponse>::error(invalid);

    struct StreamState {
        Completer<HttpStreamResponse> head;
        StreamController<std::string> chunks;
        bool headSent = false;
    };
    auto state = std::make_shared<StreamState>();
    auto exchange = std::make_shared<Exchange>();
    exchange->url = request.url;
    exchange->maxBody = request.maxBodyBytes;
    exchange->reply = impl_->start(request);
    QNetworkReply* reply = exchange->reply;

    auto sendHead = [state, exchange] {
        if (state->headSent) return;
        state->headSent = true;
        HttpStreamResponse head;
        head.status = exchange->status();
        head.headers = exchange->headers();
        head.finalUrl = exchange->finalUrl();
        head.redirected = exchange->redirected();
        head.chunks = state->chunks.stream();
        state->head.complete(std::move(head));
    };
    auto headIsFinal = [exchange] {
        QNetworkReply* reply = exchange->reply;
        if (!reply || exchange->refused || !exchange->admitDeclaredLength()) return false;
        const std::optional<int> status = statusOf(*reply);
        return status && !isInterimStatus(*status) && !isRedirectStatus(*reply);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [sendHead, headIsFinal] {
        if (headIsFinal()) sendHead();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [state, exchange, sendHead, headIsFinal] {
        if (!state->headSent) {
            if (!headIsFinal()) return;
            sendHead();
        }
        QNetworkReply* reply = exchange->reply;
        if (!reply || !reply->isOpen() || state->chunks.isClosed() || exchange->tooLarge) return;
        const QByteArray bytes = reply->readAll();
        if (!exchange->admit(bytes.size())) return;
        if (!bytes.isEmpty()) state->chunks.add(toStd(bytes));
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [state, exchange, sendHead] {
        exchange->stopWatching();
        QNetworkReply* reply = exchange->reply;
        auto failure = exchange->failure();
        if (failure && !state->headSent) {
            state->head.completeError(failure);
        } else {
            sendHead();
            if (!state->chunks.isClosed()) {
                if (failure) {
                    state->chunks.addError(failure);
                } else if (reply && reply->isOpen()) {
                    const QByteArray rest = reply->readAll();
                    if (!exchange->admit(rest.size())) {
                        state->chunks.addError(std::make_exception_ptr(HttpBodyTooLargeError()));
                    } else if (!rest.isEmpty()) {
                        state->chunks.add(toStd(rest));
                    }
                }
                state->chunks.close().ignore();
            }
        }
        if (reply) reply->deleteLater();
    });
    Impl::watch(exchange, request, abort);
    return state->head.future();
}

std::shared_ptr<HttpClient> defaultHttpClient() {
    // Never destroyed: requests may still be finishing while the process shuts down.
    static auto* client = new std::shared_ptr<HttpClient>(std::make_shared<QtHttpClient>());
    return *client;
}

}  // namespace ui
