#pragma once
// A hub server for tests, inside the test process: QWebSocketServer on 127.0.0.1 and a random port,
// speaking the JSON hub protocol over the Qt event loop of the test thread. It reads the upgrade
// request itself first (to record its headers or refuse it with a status), then hands the socket to
// QWebSocketServer. Each accepted socket is a peer: the server answers the handshake, records every
// record it receives, answers invocations (echo by default), streams items for stream invocations,
// and lets the test send any raw text, pings and close messages, or drop the socket.
//
// The protocol is checked against the protocol's reference client in reference_client_test.cpp.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace hv::testing_hub {

struct UpgradeRequest {
    std::string target;  // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    // The first header of that name (any letter case), or "" when absent.
    std::string header(const std::string& name) const;
};

struct ServerRecord {
    std::string text;  // one record without its separator
    int peer = 0;      // index into peers()
};

class HubTestServer {
public:
    HubTestServer();
    ~HubTestServer();
    HubTestServer(const HubTestServer&) = delete;
    HubTestServer& operator=(const HubTestServer&) = delete;

    bool listening() const;
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/hubs/state") const;

    // --- behaviour
    // The status of a refused upgrade, or nothing to accept it (default: accept every upgrade).
    std::function<std::optional<int>(const UpgradeRequest&)> refuseUpgrade;
    bool answerHandshake = true;
    // The completion record (without separator) for an invocation with an id, or nothing to leave it
    // unanswered. Default: the arguments echoed as the result ({"type":3,"invocationId":id,"result":[...]}).
    std::function<std::optional<std::string>(const std::string& record)> completion;

    // --- observation
    const std::vector<UpgradeRequest>& upgrades() const { return upgrades_; }
    const std::vector<ServerRecord>& records() const { return records_; }
    // Raw text frames of one peer, in arrival order.
    const std::vector<std::string>& frames(int peer) const;
    int peerCount() const { return static_cast<int>(peers_.size()); }
    bool peerOpen(int peer) const;
    int refusedUpgrades() const { return refused_; }

    // --- acting on the latest peer (or on `peer`)
    void sendRaw(const std::string& text, int peer = -1);
    void send(const std::string& record, int peer = -1);
    void invokeClient(const std::string& target, const std::string& argumentsJson, int peer = -1);
    void ping(int peer = -1);
    void closeWith(const std::optional<std::string>& error, bool allowReconnect, int peer = -1);
    // Ends the socket without a close message.
    void drop(int peer = -1);

private:
    struct Peer;
    void accept(QTcpSocket* socket);
    void onText(int peer, const QString& text);
    void handleRecord(int peer, const std::string& record);
    Peer* peerAt(int peer) const;

    std::unique_ptr<QObject> context_;
    std::unique_ptr<QTcpServer> tcp_;
    std::unique_ptr<QWebSocketServer> ws_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<UpgradeRequest> upgrades_;
    std::vector<UpgradeRequest> pendingUpgrades_;
    std::vector<ServerRecord> records_;
    int refused_ = 0;
};

}  // namespace hv::testing_hub
