#include "tests/src/realtime/hub_test_server.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include "src/realtime/hub_protocol.h"
#include "toolkit/core/json.h"

namespace hv::testing_hub {

namespace {

constexpr char RS = kHubRecordSeparator;

QByteArray reasonOf(int status) {
    switch (status) {
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 503:
            return "Service Unavailable";
        default:
            return "Refused";
    }
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<UpgradeRequest> parseHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty()) return std::nullopt;
    const QList<QByteArray> start = lines.front().trimmed().split(' ');
    if (start.size() < 2) return std::nullopt;
    UpgradeRequest request;
    request.target = start[1].toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        request.headers.emplace_back(line.left(colon).trimmed().toStdString(),
                                     line.mid(colon + 1).trimmed().toStdString());
    }
    return request;
}

}  // namespace

std::string UpgradeRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(name)) return value;
    }
    return {};
}

struct HubTestServer::Peer {
    QPointer<QWebSocket> socket;
    std::vector<std::string> frames;
    HubRecordBuffer buffer;
    bool handshakeDone = false;
};

HubTestServer::HubTestServer()
    : context_(std::make_unique<QObject>()),
      tcp_(std::make_unique<QTcpServer>()),
      ws_(std::make_unique<QWebSocketServer>(QStringLiteral("hub-test"), QWebSocketServer::NonSecureMode)) {
    completion = [](const std::string& record) -> std::optional<std::string> {
        const ui::Json message = ui::Json::parse(record);
        return R"({"type":3,"invocationId":)" + message["invocationId"].dump() + R"(,"result":)" +
               message["arguments"].dump() + "}";
    };
    tcp_->listen(QHostAddress::LocalHost, 0);
    QObject::connect(tcp_.get(), &QTcpServer::newConnection, context_.get(), [this] {
        while (QTcpSocket* socket = tcp_->nextPendingConnection()) accept(socket);
    });
    QObject::connect(ws_.get(), &QWebSocketServer::newConnection, context_.get(), [this] {
        while (QWebSocket* socket = ws_->nextPendingConnection()) {
            const int index = static_cast<int>(peers_.size());
            auto peer = std::make_unique<Peer>();
            peer->socket = socket;
            peers_.push_back(std::move(peer));
            if (!pendingUpgrades_.empty()) {
                upgrades_.push_back(pendingUpgrades_.front());
                pendingUpgrades_.erase(pendingUpgrades_.begin());
            }
            QObject::connect(socket, &QWebSocket::textMessageReceived, context_.get(),
                             [this, index](const QString& text) { onText(index, text); });
            QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HubTestServer::~HubTestServer() {
    for (auto& peer : peers_) {
        if (peer->socket) peer->socket->abort();
    }
    ws_->close();
    tcp_->close();
}

bool HubTestServer::listening() const {
    return tcp_->isListening();
}

std::string HubTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(tcp_->serverPort()) + path;
}

void HubTestServer::accept(QTcpSocket* socket) {
    // Peek at the upgrade request without consuming it: QWebSocketServer reads it again.
    auto done = std::make_shared<bool>(false);
    auto onData = [this, socket, done] {
        if (*done) return;
        const QByteArray head = socket->peek(64 * 1024);
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) return;
        *done = true;
        QObject::disconnect(socket, &QTcpSocket::readyRead, context_.get(), nullptr);
        const std::optional<UpgradeRequest> request = parseHead(head.left(end));
        const std::optional<int> refused = request && refuseUpgrade ? refuseUpgrade(*request) : std::nullopt;
        if (!request || refused) {
            const int status = refused.value_or(400);
            ++refused_;
            if (request) upgrades_.push_back(*request);
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reasonOf(status) +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return;
        }
        pendingUpgrades_.push_back(*request);
        ws_->handleConnection(socket);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, context_.get(), onData);
    onData();
}

void HubTestServer::onText(int index, const QString& text) {
    Peer* peer = peerAt(index);
    if (peer == nullptr) return;
    const std::string frame = text.toStdString();
    peer->frames.push_back(frame);
    std::vector<std::string> complete;
    peer->buffer.feed(frame, [&](std::string_view record) {
        complete.emplace_back(record);
        return true;
    });
    for (const std::string& record : complete) handleRecord(index, record);
}

void HubTestServer::handleRecord(int index, const std::string& record) {
    records_.push_back({record, index});
    Peer* peer = peerAt(index);
    if (!peer->handshakeDone) {
        peer->handshakeDone = true;
        if (answerHandshake) sendRaw(std::string("{}") + RS, index);
        return;
    }
    ui::Json message;
    try {
        message = ui::Json::parse(record);
    } catch (...) {
        return;
    }
    const ui::Json& type = message["type"];
    if (!type.isInt()) return;
    if (type.asInt() == 1 && message.contains("invocationId") && completion) {
        if (auto reply = completion(record)) send(*reply, index);
    } else if (type.asInt() == 4) {
        // A stream invocation: one item per number up to the first argument, then the completion.
        const ui::Json& id = message["invocationId"];
        const ui::Json& count = message["arguments"].at(0);
        const std::int64_t n = count.isInt() ? count.asInt() : 0;
        for (std::int64_t i = 1; i <= n; ++i)
            send(R"({"type":2,"invocationId":)" + id.dump() + R"(,"item":)" + std::to_string(i) + "}", index);
        send(R"({"type":3,"invocationId":)" + id.dump() + "}", index);
    }
}

HubTestServer::Peer* HubTestServer::peerAt(int peer) const {
    const int index = peer < 0 ? static_cast<int>(peers_.size()) - 1 : peer;
    if (index < 0 || index >= static_cast<int>(peers_.size())) return nullptr;
    return peers_[static_cast<std::size_t>(index)].get();
}

const std::vector<std::string>& HubTestServer::frames(int peer) const {
    static const std::vector<std::string> none;
    const Peer* found = peerAt(peer);
    return found != nullptr ? found->frames : none;
}

bool HubTestServer::peerOpen(int peer) const {
    const Peer* found = peerAt(peer);
    return found != nullptr && found->socket && found->socket->state() == QAbstractSocket::ConnectedState;
}

void HubTestServer::sendRaw(const std::string& text, int peer) {
    Peer* found = peerAt(peer);
    if (found == nullptr || !found->socket) return;
    found->socket->sendTextMessage(QString::fromStdString(text));
}

void HubTestServer::send(const std::string& record, int peer) {
    sendRaw(record + RS, peer);
}

void HubTestServer::invokeClient(const std::string& target, const std::string& argumentsJson, int peer) {
    send(R"({"type":1,"target":")" + target + R"(","arguments":)" + argumentsJson + "}", peer);
}

void HubTestServer::ping(int peer) {
    send(R"({"type":6})", peer);
}

void HubTestServer::closeWith(const std::optional<std::string>& error, bool allowReconnect, int peer) {
    std::string record = R"({"type":7)";
    if (error) record += R"(,"error":)" + ui::Json(*error).dump();
    if (allowReconnect) record += R"(,"allowReconnect":true)";
    record += "}";
    send(record, peer);
    Peer* found = peerAt(peer);
    if (found != nullptr && found->socket) found->socket->close();
}

void HubTestServer::drop(int peer) {
    Peer* found = peerAt(peer);
    if (found != nullptr && found->socket) found->socket->abort();
}

}  // namespace hv::testing_hub
