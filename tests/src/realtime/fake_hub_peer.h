#pragma once
// A scripted hub server over the fake WebSocket client, for tests on fake time: it accepts (or
// refuses) every connection, answers the handshake, records invocations and pings, and completes
// invocations unless told otherwise.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/realtime/hub_protocol.h"
#include "src/realtime/hub_socket.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/web_socket_fake.h"

namespace hv::testing_hub {

struct ReceivedInvocation {
    std::string id;
    std::string target;
    ui::JsonArray arguments;
    int connection = 0;  // 1 for the first accepted socket
};

class FakeHubPeer {
public:
    FakeHubPeer() {
        client_->setOnConnect([this](ui::FakeWebSocketAttempt& attempt) { onConnect(attempt); });
    }
    FakeHubPeer(const FakeHubPeer&) = delete;
    FakeHubPeer& operator=(const FakeHubPeer&) = delete;
    ~FakeHubPeer() { client_->setOnConnect({}); }

    // What the hub connection's connector should use.
    HubSocketConnector connector() const { return hubSocketConnector(client_); }
    ui::FakeWebSocketClient& client() { return *client_; }

    // --- behaviour
    bool accept = true;            // refuse the upgrade when false
    bool holdConnections = false;  // leave attempts pending (opening time-outs)
    bool answerHandshake = true;
    std::string handshakeReply = "{}";
    bool endAfterHandshake = false;  // the socket ends right after the reply
    bool completeInvocations = true;
    // The completion record for an invocation (default: a null result).
    std::function<std::string(const ReceivedInvocation&)> completion = [](const ReceivedInvocation& call) {
        return R"({"type":3,"invocationId":")" + call.id + R"(","result":null})";
    };

    // --- observation
    const std::vector<ReceivedInvocation>& invocations() const { return invocations_; }
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const auto& call : invocations_) out.push_back(call.target);
        return out;
    }
    int pings() const { return pings_; }
    int connections() const { return connections_; }
    std::size_t attempts() const { return client_->attempts().size(); }
    const ui::HttpHeaders& lastHeaders() const { return client_->lastAttempt()->request().headers; }
    std::shared_ptr<ui::FakeWebSocket> socket() const { return socket_; }

    // Sends raw text (records with their separators) to the current socket.
    void sendRaw(std::string text) {
        if (socket_) socket_->sendText(std::move(text));
    }
    // Sends one record (the separator is added).
    void send(const std::string& record) { sendRaw(record + kHubRecordSeparator); }
    void invokeClient(const std::string& target, const ui::Json& payload) {
        send(R"({"type":1,"target":")" + target + R"(","arguments":[)" + payload.dump() + "]}");
    }
    void completeLater(const ReceivedInvocation& call) { send(completion(call)); }

private:
    void onConnect(ui::FakeWebSocketAttempt& attempt) {
        if (holdConnections) return;
        if (!accept) {
            attempt.refuse();
            return;
        }
        socket_ = attempt.accept();
        const int connection = ++connections_;
        auto handshakeSeen = std::make_shared<bool>(false);
        std::weak_ptr<ui::FakeWebSocket> weak = socket_;
        socket_->setOnSent([this, weak, connection, handshakeSeen](const std::string& text) {
            auto socket = weak.lock();
            if (!socket) return;
            if (!*handshakeSeen) {
                *handshakeSeen = true;
                if (answerHandshake) socket->sendText(handshakeReply + kHubRecordSeparator);
                if (endAfterHandshake) socket->end();
                return;
            }
            HubRecordBuffer buffer;
            buffer.feed(text, [&](std::string_view record) {
                const ui::Json message = ui::Json::parse(record);
                const std::int64_t type = message["type"].asInt();
                if (type == 6) ++pings_;
                if (type == 1) {
                    ReceivedInvocation call{.id = message["invocationId"].asString(),
                                            .target = message["target"].asString(),
                                            .arguments = message["arguments"].asArray(),
                                            .connection = connection};
                    invocations_.push_back(call);
                    if (completeInvocations) socket->sendText(completion(call) + kHubRecordSeparator);
                }
                return true;
            });
        });
    }

    std::shared_ptr<ui::FakeWebSocketClient> client_ = std::make_shared<ui::FakeWebSocketClient>();
    std::shared_ptr<ui::FakeWebSocket> socket_;
    std::vector<ReceivedInvocation> invocations_;
    int pings_ = 0;
    int connections_ = 0;
};

}  // namespace hv::testing_hub
