#pragma once
// Sends raw bytes to a loopback port over a plain TCP socket and collects everything the server
// answers until it closes: for servers that must be checked against requests a normal HTTP client
// would never send (foreign Host headers, odd methods, malformed heads).

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <string>

#include "tests/toolkit/platform/loopback_http_server.h"

namespace testing_http {

struct RawExchange {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;
    bool closed = false;

    int status() const {
        const QList<QByteArray> first = received.left(received.indexOf("\r\n")).split(' ');
        return first.size() >= 2 ? first[1].toInt() : 0;
    }
    std::string body() const {
        const qsizetype at = received.indexOf("\r\n\r\n");
        return at < 0 ? std::string() : received.mid(at + 4).toStdString();
    }
};

inline std::shared_ptr<RawExchange> sendRaw(std::uint16_t port, const std::string& bytes) {
    auto exchange = std::make_shared<RawExchange>();
    QTcpSocket* socket = exchange->socket.get();
    RawExchange* raw = exchange.get();
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [socket, bytes] { socket->write(QByteArray::fromStdString(bytes)); });
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [socket, raw] { raw->received += socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, raw] {
        raw->received += socket->readAll();
        raw->closed = true;
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [raw](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError) raw->closed = true;
    });
    socket->connectToHost(QHostAddress::LocalHost, port);
    return exchange;
}

// "GET <target> HTTP/1.1" with the given Host header.
inline std::string rawGet(const std::string& target, const std::string& host,
                          const std::string& method = "GET") {
    return method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: test\r\n\r\n";
}

inline bool pumpUntilClosed(ui::FakeClock& clock, const std::shared_ptr<RawExchange>& exchange) {
    return pumpUntil(clock, [&] { return exchange->closed; });
}

}  // namespace testing_http
