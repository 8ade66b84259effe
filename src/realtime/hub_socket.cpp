#include "src/realtime/hub_socket.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

#include "src/config/service_urls.h"
#include "src/realtime/hub_protocol.h"

namespace hv {

ui::Future<void> ChannelHubSocket::close() {
    ui::Future<void> closing;
    try {
        closing = channel_->close();
    } catch (...) {
        return ui::Future<void>::value();
    }
    return closing.catchError([](std::exception_ptr) {});
}

HubSocketConnector hubSocketConnector(std::shared_ptr<ui::WebSocketClient> client) {
    return [client](const std::string& uri, const ui::HttpHeaders& headers) {
        auto socketClient = client ? client : ui::defaultWebSocketClient();
        const auto limit = static_cast<std::int64_t>(kMaxHubRecordBytes);
        return socketClient
            ->connect({.url = uri, .headers = headers, .maxMessageBytes = limit, .maxFrameBytes = limit})
            .then([](const std::shared_ptr<ui::WebSocketConnection>& channel) -> std::shared_ptr<HubSocket> {
                return std::make_shared<ChannelHubSocket>(channel);
            });
    };
}

ui::Future<std::shared_ptr<HubSocket>> connectHubSocket(const std::string& uri,
                                                        const ui::HttpHeaders& headers) {
    return hubSocketConnector()(uri, headers);
}

bool developerBuild() {
    return isDeveloperBuild();
}

namespace {

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

}  // namespace

std::string hubSocketUrl(std::string_view url, bool allowPlainLoopback) {
    QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!parsed.isValid()) throw HubUrlError("The hub address cannot be read.");
    if (parsed.scheme().isEmpty()) throw HubUrlError("The hub address has no scheme.");
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        parsed.setScheme(QStringLiteral("wss"));
    } else if (scheme == QLatin1String("http")) {
        parsed.setScheme(QStringLiteral("ws"));
    }
    if (parsed.scheme().toLower() == QLatin1String("ws") &&
        !(allowPlainLoopback && isLoopbackHost(parsed.host()))) {
        // The upgrade request carries the session token; over plain ws anyone on the way could read it.
        throw HubUrlError("Refusing an unencrypted hub connection to " + parsed.host().toStdString() + ".");
    }
    return parsed.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace hv
