#pragma once
// A tiny HTTP/1.1 server for tests, on 127.0.0.1 and a random port, driven by the Qt event loop of the
// test thread. It records every request (raw head and body) and lets the test answer each one: at
// once, later, in chunks, or never. Every answer closes its connection.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/core/future.h"

namespace testing_http {

struct ReceivedRequest {
    std::string method;
    std::string target;  // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (any letter case), or "" when absent.
    std::string header(const std::string& name) const {
        for (const auto& [key, value] : headers) {
            if (QByteArray::fromStdString(key).toLower() == QByteArray::fromStdString(name).toLower())
                return value;
        }
        return {};
    }
    bool hasHeader(const std::string& name) const {
        for (const auto& [key, value] : headers) {
            if (QByteArray::fromStdString(key).toLower() == QByteArray::fromStdString(name).toLower())
                return true;
        }
        return false;
    }
};

// One open exchange: answer it whole, or as a chunked stream.
class Exchange {
public:
    explicit Exchange(QTcpSocket* socket) : socket_(socket) {}

    void reply(int status, const std::string& body,
               const std::vector<std::pair<std::string, std::string>>& headers = {
                   {"Content-Type", "application/json"}}) {
        if (!socket_) return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason(status) + "\r\n";
        for (const auto& [name, value] : headers)
            out += QByteArray::fromStdString(name + ": " + value + "\r\n");
        out += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(body.size())) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += QByteArray::fromStdString(body);
        socket_->write(out);
        socket_->disconnectFromHost();
    }
    void redirect(int status, const std::string& location) { reply(status, "", {{"Location", location}}); }
    void beginChunks(int status, const std::string& contentType = "text/event-stream") {
        if (!socket_) return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason(status) + "\r\n";
        out += "Content-Type: " + QByteArray::fromStdString(contentType) + "\r\n";
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        socket_->write(out);
        socket_->flush();
    }
    void chunk(const std::string& bytes) {
        if (!socket_ || bytes.empty()) return;
        socket_->write(QByteArray::number(static_cast<qsizetype>(bytes.size()), 16) + "\r\n" +
                       QByteArray::fromStdString(bytes) + "\r\n");
        socket_->flush();
    }
    void endChunks() {
        if (!socket_) return;
        socket_->write("0\r\n\r\n");
        socket_->disconnectFromHost();
    }
    // Bytes exactly as given (a hand-made head, interim replies, a broken body); then the connection
    // closes unless `keepOpen`, so that the client may send its next request on it.
    void raw(const std::string& bytes, bool keepOpen = false) {
        if (!socket_) return;
        socket_->write(QByteArray::fromStdString(bytes));
        if (keepOpen) {
            socket_->flush();
        } else {
            socket_->disconnectFromHost();
        }
    }
    bool connected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }

private:
    static QByteArray reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 302:
                return "Found";
            case 307:
                return "Temporary Redirect";
            case 401:
                return "Unauthorized";
            case 304:
                return "Not Modified";
            case 500:
                return "Internal Server Error";
            case 503:
                return "Service Unavailable";
            default:
                return "Status";
        }
    }
    QPointer<QTcpSocket> socket_;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<void(const ReceivedRequest&, const std::shared_ptr<Exchange>&)>;

    LoopbackHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    parse(socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return server_.isListening(); }
    int port() const { return server_.serverPort(); }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port()); }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    const std::vector<ReceivedRequest>& requests() const { return requests_; }
    const std::vector<std::shared_ptr<Exchange>>& exchanges() const { return exchanges_; }
    // Every connection accepted, also those that never sent a complete request.
    int connectionCount() const { return connections_; }

private:
    void parse(QTcpSocket* socket, QByteArray& buffer) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QByteArray head = buffer.left(headEnd);
        const QList<QByteArray> lines = head.split('\n');
        ReceivedRequest request;
        const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
        if (requestLine.size() >= 2) {
            request.method = requestLine[0].toStdString();
            request.target = requestLine[1].toStdString();
        }
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.emplace_back(name.toStdString(), value.toStdString());
            if (name.toLower() == "content-length") length = value.toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length) return;
        request.body = buffer.mid(headEnd + 4, length).toStdString();
        buffer.remove(0, headEnd + 4 + length);
        requests_.push_back(request);
        auto exchange = std::make_shared<Exchange>(socket);
        exchanges_.push_back(exchange);
        if (handler_) handler_(requests_.back(), exchange);
    }

    QTcpServer server_;
    Handler handler_;
    std::vector<ReceivedRequest> requests_;
    std::vector<std::shared_ptr<Exchange>> exchanges_;
    int connections_ = 0;
};

// Runs the Qt event loop and the fake clock's microtasks until `done` answers true, for at most
// `boundMs` of real time (a guard against a hung test, not a wait for anything).
inline bool pumpUntil(ui::FakeClock& clock, const std::function<bool()>& done, int boundMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > boundMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.flushMicrotasks();
    }
    clock.flushMicrotasks();
    return true;
}

template <class T>
bool pumpUntilComplete(ui::FakeClock& clock, const ui::Future<T>& future, int boundMs = 10000) {
    return pumpUntil(
        clock, [&] { return future.isComplete(); }, boundMs);
}

}  // namespace testing_http
