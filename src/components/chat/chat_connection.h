#pragma once
// The chat hub connection as the rest of the client uses it: its status, the incoming direct
// conversations ("ChatDirect") and messages, starting and stopping, room subscriptions and sending.
// Every listener registration returns its remover.
//
//   auto chat = chatConnection();
//   auto room = chat->subscribe(ChatRoom::match(matchId), {.onMessage = [](const ChatMessage& m) { ... }});
//   room.ready.ignore();
//   ... room.unsubscribe();

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/api/models/community.g.h"
#include "src/api/models/press.g.h"
#include "src/components/chat/chat_records.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

enum class ChatConnectionStatus { idle, connecting, connected, reconnecting, disconnected };

struct ChatRoomListener {
    std::function<void(const ChatMessage&)> onMessage{};
    std::function<void(const std::string& messageId)> onMessageUpdated{};
    std::function<void()> onRejoined{};
};

struct ChatSubscription {
    ui::Future<void> ready{};  // completes when the room is joined
    std::function<void()> unsubscribe{};
};

class ChatConnection {
public:
    virtual ~ChatConnection() = default;
    virtual ChatConnectionStatus status() const = 0;
    [[nodiscard]] virtual ui::Remover addStatusListener(std::function<void(ChatConnectionStatus)> listener) = 0;
    [[nodiscard]] virtual ui::Remover addDirectListener(std::function<void(const ChatDirect&)> listener) = 0;
    [[nodiscard]] virtual ui::Remover addMessageListener(std::function<void(const ChatMessage&)> listener) = 0;
    virtual ui::Future<void> start() = 0;
    virtual ui::Future<void> stop() = 0;
    virtual ChatSubscription subscribe(const ChatRoom& room, ChatRoomListener listener) = 0;
    // Gives the sent message's id.
    virtual ui::Future<std::string> sendMessage(const ChatRoom& room, std::string text,
                                                std::vector<ChatMetadataEntry> metadata) = 0;
};

// The chat hub cannot be reached (in this build, until its connection is wired in).
class ChatUnavailableError : public std::runtime_error {
public:
    ChatUnavailableError() : std::runtime_error("The chat hub is not available.") {}
};

// The process-wide connection. Until the chat hub client is part of the client, it stays idle: starting,
// joining rooms and sending fail with ChatUnavailableError.
std::shared_ptr<ChatConnection> chatConnection();

}  // namespace hv
