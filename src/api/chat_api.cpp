#include "src/api/chat_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/retry_on_server_busy.h"

namespace hv {

namespace {

bool readUnread(const ui::Json& reply) {
    return reply.isBool() && reply.asBool();
}
std::vector<ChatDirect> readDirects(const ui::Json& reply) {
    return readJsonListOf(reply, "directs", &ChatDirect::fromJson);
}
std::vector<ChatMessage> readMessages(const ui::Json& reply) {
    return readJsonListOf(reply, "messages", &ChatMessage::fromJson);
}
ui::JsonObject readReferences(const ui::Json& reply) {
    return jsonMap(reply);
}
std::string readConversationId(const ui::Json& reply) {
    return reply.isString() ? reply.asString() : jsonValueText(reply);
}

template <class T>
ui::Future<T> busyRetried(std::string path, ApiBody body, ApiDecode<T> decode = {}) {
    return retryOnServerBusy<T>([path = std::move(path), body = std::move(body), decode = std::move(decode)] {
        return apiPost<T>(path, {.body = body, .decode = decode});
    });
}

}  // namespace

ui::Future<bool> ChatApi::hasUnreadMessages() const {
    return busyRetried<bool>("/chat/HasUnreadMessages", {}, &readUnread);
}

ui::Future<void> ChatApi::markRead(const ChatRoom& room, std::string messageId) const {
    return busyRetried<void>("/chat/MarkRead", bodyOf({{"chatType", room.chatType()},
                                                       {"conversationId", room.conversationId()},
                                                       {"messageId", std::move(messageId)}}));
}

ui::Future<std::vector<ChatDirect>> ChatApi::getDirects() const {
    return busyRetried<std::vector<ChatDirect>>("/chat/GetDirects", {}, &readDirects);
}

ui::Future<std::vector<ChatMessage>> ChatRoomApi::getMessages(const ChatRoom& room,
                                                              std::optional<std::string> before,
                                                              std::optional<std::int64_t> limit) const {
    return busyRetried<std::vector<ChatMessage>>("/chat/GetMessages",
                                                 bodyOf({{"chatType", room.chatType()},
                                                         {"conversationId", room.conversationId()},
                                                         {"before", before ? ui::Json(*before) : ui::Json()},
                                                         {"limit", limit ? ui::Json(*limit) : ui::Json()}}),
                                                 &readMessages);
}

ui::Future<ChatMessage> ChatRoomApi::getMessage(const ChatRoom& room, std::string messageId) const {
    return busyRetried<ChatMessage>("/chat/GetMessage",
                                    bodyOf({{"chatType", room.chatType()},
                                            {"conversationId", room.conversationId()},
                                            {"messageId", std::move(messageId)}}),
                                    &ChatMessage::fromJson);
}

ui::Future<ui::JsonObject> ChatRoomApi::getReferences(const std::vector<ChatReference>& references) const {
    ui::JsonArray list;
    for (const auto& reference : references)
        list.push_back(bodyOf({{"type", reference.type}, {"id", reference.id}}));
    return apiPost<ui::JsonObject>("/chat/GetReferences", {.body = bodyOf({{"references", std::move(list)}}),
                                                           .decode = &readReferences});
}

ui::Future<void> ChatRoomApi::reportMessage(const ChatRoom& room, std::string messageId, std::string reason,
                                            std::optional<std::string> note) const {
    return apiPost<void>("/chat/ReportMessage",
                         {.body = bodyOf({{"chatType", room.chatType()},
                                          {"conversationId", room.conversationId()},
                                          {"messageId", std::move(messageId)},
                                          {"reason", std::move(reason)},
                                          {"note", note ? ui::Json(*note) : ui::Json()}})});
}

ui::Future<std::string> ChatRoomApi::createDirect(std::string userId) const {
    return busyRetried<std::string>("/chat/CreateDirect", bodyOf({{"userId", std::move(userId)}}),
                                    &readConversationId);
}

}  // namespace hv
