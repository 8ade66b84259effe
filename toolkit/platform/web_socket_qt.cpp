#include "toolkit/platform/web_socket_qt.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>

namespace ui {

namespace {

QByteArray toBytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Deletes the socket through the event loop: Qt may still be inside one of its signals.
struct SocketDeleter {
    void operator()(QWebSocket* socket) const {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
};

// One socket from the upgrade to its end; shared by the Qt slots and the connection object.
struct Channel {
    std::unique_ptr<QWebSocket, SocketDeleter> socket;
    Completer<std::shared_ptr<WebSocketConnection>> opened;
    StreamController<WebSocketMessage> messages;
    Completer<void> ended;
    std::exception_ptr failure;  // the error the socket reported before it ended
    bool isOpen = false;

    void end() {
        if (ended.isCompleted()) return;
        if (!opened.isCompleted()) {
            opened.completeError(
                failure ? failure
                        : std::make_exception_ptr(WebSocketError("WebSocket closed during the upgrade")));
        } else if (!messages.isClosed()) {
            if (failure) messages.addError(failure);
            messages.close().ignore();
        }
        isOpen = false;
        ended.complete();
    }
};

class QtWebSocketConnection final : public WebSocketConnection {
public:
    explicit QtWebSocketConnection(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}
    ~QtWebSocketConnection() override {
        // Nobody can listen any more: end the socket with the object.
        if (channel_->socket && channel_->isOpen) channel_->socket->close();
    }

    Stream<WebSocketMessage> messages() override { return channel_->messages.stream(); }

    void sendText(std::string_view text) override {
        if (!channel_->isOpen || !channel_->socket) return;
        channel_->socket->sendTextMessage(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    Future<void> close() override {
        if (channel_->isOpen && channel_->socket) channel_->socket->close();
        return channel_->ended.future();
    }

private:
    std::shared_ptr<Channel> channel_;
};

}  // namespace

Future<std::shared_ptr<WebSocketConnection>> QtWebSocketClient::connect(WebSocketRequest request) {
    using Result = std::shared_ptr<WebSocketConnection>;
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() ||
        (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        return Future<Result>::error(WebSocketError("not an absolute ws or wss URL"));
    }
    QNetworkRequest upgrade(url);
    for (const auto& [name, value] : request.headers) {
        if (!isSendableHeader(name, value))
            return Future<Result>::error(WebSocketError("header \"" + name + "\" cannot be sent as given"));
        upgrade.setRawHeader(toBytes(name), toBytes(value));
    }

    auto channel = std::make_shared<Channel>();
    channel->socket.reset(new QWebSocket());
    QWebSocket* socket = channel->socket.get();
    const auto limit = [](std::int64_t bytes) {
        return static_cast<quint64>(std::max<std::int64_t>(1, bytes));
    };
    if (request.maxMessageBytes) socket->setMaxAllowedIncomingMessageSize(limit(*request.maxMessageBytes));
    if (request.maxFrameBytes) socket->setMaxAllowedIncomingFrameSize(limit(*request.maxFrameBytes));
    std::weak_ptr<Channel> weak = channel;
    // The slots hold the channel only weakly: the connection object (or the pending upgrade) owns it.
    QObject::connect(socket, &QWebSocket::connected, socket, [weak] {
        auto channel = weak.lock();
        if (!channel || channel->opened.isCompleted()) return;
        channel->isOpen = true;
        channel->opened.complete(std::make_shared<QtWebSocketConnection>(channel));
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [weak](const QString& text) {
        auto channel = weak.lock();
        if (channel && channel->isOpen) channel->messages.add({.data = text.toStdString(), .binary = false});
    });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [weak](const QByteArray& bytes) {
        auto channel = weak.lock();
        if (channel && channel->isOpen) channel->messages.add({.data = toStd(bytes), .binary = true});
    });
    QObject::connect(
        socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
        [weak](QAbstractSocket::SocketError) {
            auto channel = weak.lock();
            if (!channel || channel->failure || !channel->socket) return;
            channel->failure =
                std::make_exception_ptr(WebSocketError(channel->socket->errorString().toStdString()));
            // Some failures (a refused upgrade) do not always end in `disconnected`.
            if (!channel->isOpen && channel->socket->state() == QAbstractSocket::UnconnectedState)
                channel->end();
        });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [weak] {
        if (auto channel = weak.lock()) channel->end();
    });
    // Until the upgrade settles the future's continuation owns the channel; afterwards the connection does.
    auto pending = std::make_shared<std::shared_ptr<Channel>>(channel);
    socket->open(upgrade);
    return channel->opened.future().whenComplete([pending] { pending->reset(); });
}

std::shared_ptr<WebSocketClient> defaultWebSocketClient() {
    // Never destroyed: sockets may still be closing while the process shuts down.
    static auto* client = new std::shared_ptr<WebSocketClient>(std::make_shared<QtWebSocketClient>());
    return *client;
}

}  // namespace ui
