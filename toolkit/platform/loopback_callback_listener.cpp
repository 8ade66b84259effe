#include "toolkit/platform/loopback_callback_listener.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <utility>

#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace ui {

namespace {

// A request head larger than this is not a browser returning from a sign-in.
constexpr qsizetype kMaxHeadBytes = 16 * 1024;

struct ParsedHead {
    QByteArray method;
    QByteArray target;
    QByteArray host;
    bool wellFormed = false;
};

ParsedHead parseHead(const QByteArray& head) {
    ParsedHead parsed;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) return parsed;
    parsed.method = requestLine[0];
    parsed.target = requestLine[1];
    int hosts = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        if (line.left(colon).trimmed().toLower() == "host") {
            parsed.host = line.mid(colon + 1).trimmed().toLower();
            ++hosts;
        }
    }
    parsed.wellFormed = hosts == 1 && !parsed.method.isEmpty() && parsed.target.startsWith('/');
    return parsed;
}

QByteArray pathOf(const QByteArray& target) {
    qsizetype end = target.size();
    for (const char stop : {'?', '#'}) {
        const qsizetype at = target.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    return target.left(end);
}

QByteArray response(int status, const char* reason, const QByteArray& contentType, const QByteArray& body,
                    const QByteArray& extraHeaders = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    out += "Referrer-Policy: no-referrer\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    out += extraHeaders;
    out += "Connection: close\r\n\r\n";
    out += body;
    return out;
}

bool isLoopbackHost(const std::string& host) {
    QHostAddress address;
    return address.setAddress(QString::fromStdString(host)) && address.isLoopback();
}

}  // namespace

struct LoopbackCallbackListener::Impl {
    LoopbackCallbackOptions options;
    std::unique_ptr<QTcpServer> server;
    std::function<void(const std::string&)> callback;
    std::uint16_t boundPort = 0;
    bool accepted = false;  // the valid callback came; nothing else is accepted
    Liveness liveness;
    std::map<QTcpSocket*, Timer> open;  // open connections and their time-outs

    QByteArray expectedHost() const {
        return QByteArray::fromStdString(options.host + ":" + std::to_string(port())).toLower();
    }
    std::uint16_t port() const { return server ? boundPort : 0; }

    void accept() {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            if (open.size() >= options.maxConnections) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            QPointer<QTcpSocket> guarded(socket);
            open[socket] = startTimer(options.idleTimeout, [this, guarded, alive = liveness.token()] {
                if (!alive || !guarded || guarded->property("answered").toBool()) return;
                forget(guarded);
                guarded->abort();
                guarded->deleteLater();
            });
            // Tied to the server: when the server goes, its sockets go with it after this is cut.
            QObject::connect(socket, &QTcpSocket::disconnected, server.get(),
                             [this, socket] { forget(socket); });
            QObject::connect(socket, &QObject::destroyed, server.get(), [this, socket] { forget(socket); });
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                handle(socket, *buffer);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void forget(QTcpSocket* socket) {
        const auto found = open.find(socket);
        if (found == open.end()) return;
        found->second.cancel();
        open.erase(found);
    }

    void forgetAll() {
        for (auto& [socket, timer] : open) timer.cancel();
        open.clear();
    }

    void answer(QTcpSocket* socket, const QByteArray& bytes) {
        socket->setProperty("answered", true);
        socket->write(bytes);
        socket->disconnectFromHost();
    }

    void handle(QTcpSocket* socket, QByteArray& buffer) {
        if (socket->property("answered").toBool()) return;
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (buffer.size() > kMaxHeadBytes) {
                answer(socket, response(431, "Request Header Fields Too Large", "text/plain", "Too large\n"));
            }
            return;
        }
        const ParsedHead head = parseHead(buffer.left(headEnd));
        buffer.clear();
        if (!head.wellFormed || head.host != expectedHost()) {
            answer(socket, response(400, "Bad Request", "text/plain", "Bad request\n"));
        } else if (head.method != "GET") {
            answer(socket, response(405, "Method Not Allowed", "text/plain", "Method not allowed\n",
                                    "Allow: GET\r\n"));
        } else if (pathOf(head.target) != "/" || accepted) {
            answer(socket, response(404, "Not Found", "text/plain", "Not found\n"));
        } else {
            acceptCallback(socket, head.target);
        }
    }

    void acceptCallback(QTcpSocket* socket, const QByteArray& target) {
        accepted = true;
        server->close();  // no new connections; open ones are answered 404
        const std::string url =
            "http://" + options.host + ":" + std::to_string(port()) + target.toStdString();
        // Delivered once the page has gone out, and outside Qt's signal so the receiver may close us.
        auto sent = std::make_shared<bool>(false);
        auto deliver = [this, alive = liveness.token(), url, sent] {
            if (std::exchange(*sent, true)) return;
            scheduleMicrotask([this, alive, url] {
                if (!alive || !callback) return;
                auto receiver = callback;  // the receiver may destroy this listener
                receiver(url);
            });
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, deliver);
        answer(socket,
               response(200, "OK", "text/html; charset=utf-8", QByteArray::fromStdString(options.page)));
        // Closed at once (nothing left to write): the signal may not come.
        if (socket->state() == QAbstractSocket::UnconnectedState) deliver();
    }
};

LoopbackCallbackListener::LoopbackCallbackListener() : impl_(std::make_unique<Impl>()) {}

LoopbackCallbackListener::~LoopbackCallbackListener() {
    close();
}

bool LoopbackCallbackListener::listen(const LoopbackCallbackOptions& options) {
    close();
    if (!isLoopbackHost(options.host)) return false;
    impl_->options = options;
    impl_->accepted = false;
    impl_->liveness.kill();
    impl_->server = std::make_unique<QTcpServer>();
    if (!impl_->server->listen(QHostAddress(QString::fromStdString(options.host)), options.port)) {
        impl_->server.reset();
        return false;
    }
    impl_->boundPort = impl_->server->serverPort();
    QObject::connect(impl_->server.get(), &QTcpServer::newConnection, impl_->server.get(),
                     [impl = impl_.get()] { impl->accept(); });
    return true;
}

bool LoopbackCallbackListener::isListening() const {
    return impl_->server && impl_->server->isListening();
}

std::uint16_t LoopbackCallbackListener::port() const {
    return impl_->port();
}

std::size_t LoopbackCallbackListener::openConnections() const {
    return impl_->open.size();
}

void LoopbackCallbackListener::onCallback(std::function<void(const std::string& url)> callback) {
    impl_->callback = std::move(callback);
}

void LoopbackCallbackListener::close() {
    impl_->liveness.kill();  // a callback on its way is dropped
    // The server's sockets are its children and go with it.
    impl_->server.reset();
    impl_->forgetAll();
}

}  // namespace ui
