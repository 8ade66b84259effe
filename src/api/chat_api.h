#pragma once
// The chat's state and history over HTTP (live chat runs over the chat hub). Every request retries
// while the server is busy.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/community.g.h"
#include "src/api/models/press.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class ChatApi {
public:
    // True only when the reply is the JSON boolean true.
    ui::Future<bool> hasUnreadMessages() const;
    ui::Future<void> markRead(const ChatRoom& room, std::string messageId) const;
    ui::Future<std::vector<ChatDirect>> getDirects() const;
};

// A reference of a chat message to an entity, looked up in batches.
struct ChatReference {
    std::string type{};
    std::string id{};
};

class ChatRoomApi {
public:
    // The messages before `before` (the newest without it), at most `limit`; absent options are sent as
    // null.
    ui::Future<std::vector<ChatMessage>> getMessages(const ChatRoom& room,
                                                     std::optional<std::string> before = std::nullopt,
                                                     std::optional<std::int64_t> limit = std::nullopt) const;
    ui::Future<ChatMessage> getMessage(const ChatRoom& room, std::string messageId) const;
    // The entities behind the references, as the server describes them.
    ui::Future<ui::JsonObject> getReferences(const std::vector<ChatReference>& references) const;
    ui::Future<void> reportMessage(const ChatRoom& room, std::string messageId, std::string reason,
                                   std::optional<std::string> note) const;
    // Opens a direct conversation with the user and gives its id.
    ui::Future<std::string> createDirect(std::string userId) const;
};

}  // namespace hv
