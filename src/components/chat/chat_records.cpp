#include "src/components/chat/chat_records.h"

#include <algorithm>
#include <cctype>

#include "src/api/models/json_readers.h"
#include "src/i18n/i18n.h"
#include "src/utils/unicode/code_points.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {

const ui::Json& member(const ui::JsonObject& object, std::string_view key) {
    return object[key];
}

std::string collapseWhiteSpace(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char32_t c : toCodePoints(text)) {
        if (isScriptWhiteSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

ChatMetadataEntry ChatMetadataEntry::fromJson(const ui::Json& json) {
    return ChatMetadataEntry{jsonString(json["type"]), jsonString(json["id"])};
}

ui::Json ChatMetadataEntry::toJson() const {
    return ui::Json::object({{"type", type}, {"id", id}});
}

std::string directConversationId(const ChatDirect& direct) {
    return jsonString(member(direct.direct(), "conversationId"));
}

std::vector<std::string> directUserIds(const ChatDirect& direct) {
    std::vector<std::string> ids;
    const ui::Json& list = member(direct.direct(), "userIds");
    if (list.isArray()) {
        for (const auto& id : list.asArray()) ids.push_back(jsonString(id));
    }
    return ids;
}

std::string directCreatedAt(const ChatDirect& direct) {
    return jsonString(member(direct.direct(), "createdAt"));
}

std::optional<std::string> directLastMessageId(const ChatDirect& direct) {
    auto id = jsonStringOrNull(member(direct.direct(), "lastMessageId"));
    if (id && id->empty()) return std::nullopt;
    return id;
}

bool directHasUnread(const ChatDirect& direct) {
    const ui::Json& flag = member(direct.direct(), "hasUnread");
    return flag.isBool() && flag.asBool();
}

ChatDirect makeChatDirect(const std::string& conversationId, const std::vector<std::string>& userIds,
                          const std::string& createdAt) {
    ui::JsonArray ids;
    for (const auto& id : userIds) ids.emplace_back(id);
    ui::JsonObject direct{{"conversationId", conversationId},
                          {"userIds", ui::Json(std::move(ids))},
                          {"createdAt", createdAt},
                          {"lastMessageId", nullptr},
                          {"hasUnread", nullptr}};
    return ChatDirect(ChatDirect::Fields{std::move(direct)});
}

std::string messageId(const ChatMessage& message) {
    return jsonString(member(message.message(), "id"));
}
std::string messageChatType(const ChatMessage& message) {
    return jsonString(member(message.message(), "chatType"));
}
std::string messageConversationId(const ChatMessage& message) {
    return jsonString(member(message.message(), "conversationId"));
}
std::string messageType(const ChatMessage& message) {
    return jsonString(member(message.message(), "messageType"));
}
std::string messageUserId(const ChatMessage& message) {
    return jsonString(member(message.message(), "userId"));
}
std::string messageContent(const ChatMessage& message) {
    return jsonString(member(message.message(), "content"));
}

std::vector<ChatMetadataEntry> messageMetadata(const ChatMessage& message) {
    std::vector<ChatMetadataEntry> entries;
    const ui::Json& list = member(message.message(), "metadata");
    if (list.isArray()) {
        for (const auto& entry : list.asArray()) entries.push_back(ChatMetadataEntry::fromJson(entry));
    }
    return entries;
}

bool messageDeleted(const ChatMessage& message) {
    const ui::Json& deletedAt = member(message.message(), "deletedAt");
    return !deletedAt.isNull();
}

ChatMessage withContent(const ChatMessage& message, std::string content) {
    ui::JsonObject copy = message.message();
    copy.set("content", std::move(content));
    return ChatMessage(ChatMessage::Fields{std::move(copy)});
}

int compareChatMessageIds(std::string_view a, std::string_view b) {
    return ui::asciiLower(a).compare(ui::asciiLower(b));
}

std::vector<MessageSegment> parseMentionSegments(std::string_view content,
                                                 const std::vector<ChatMetadataEntry>& metadata) {
    std::vector<MessageSegment> segments;
    std::string buffer;
    const auto flush = [&] {
        if (buffer.empty()) return;
        segments.push_back(MessageSegment{.text = std::move(buffer)});
        buffer.clear();
    };
    for (std::size_t i = 0; i < content.size();) {
        if (content.substr(i, 3) == "@{{") {
            buffer += "@{";
            i += 3;
            continue;
        }
        if (i + 4 <= content.size() && content[i] == '@' && content[i + 1] == '{' &&
            std::isdigit(static_cast<unsigned char>(content[i + 2])) && content[i + 3] == '}') {
            const int index = content[i + 2] - '0';
            if (static_cast<std::size_t>(index) < metadata.size()) {
                flush();
                segments.push_back(MessageSegment{.mention = true, .index = index, .entry = metadata[index]});
                i += 4;
                continue;
            }
        }
        buffer += content[i];
        ++i;
    }
    flush();
    return segments;
}

std::string mentionPlainText(std::string_view content, const std::vector<ChatMetadataEntry>& metadata,
                             const std::function<std::string(const ChatMetadataEntry&)>& labelOf) {
    std::string out;
    for (const auto& segment : parseMentionSegments(content, metadata)) {
        out += segment.mention ? "@" + labelOf(segment.entry) : segment.text;
    }
    return out;
}

std::string referenceLabel(const ChatMetadataEntry& entry, const std::optional<ChatReferenceSummary>& summary) {
    if (summary && !summary->label.empty()) return summary->label;
    return entry.type + " " + entry.id;
}

ChatMessage withMentionLabels(const ChatMessage& message,
                              const std::function<std::optional<ChatReferenceSummary>(const ChatMetadataEntry&)>& summaryOf) {
    const auto metadata = messageMetadata(message);
    if (metadata.empty()) return message;
    return withContent(message, mentionPlainText(messageContent(message), metadata, [&](const ChatMetadataEntry& e) {
                           return referenceLabel(e, summaryOf ? summaryOf(e) : std::nullopt);
                       }));
}

std::optional<std::string> chatMessagePreviewText(const ChatMessage& message) {
    const bool service = messageType(message) == "ServiceMessage";
    if (messageDeleted(message)) return translate("shared.thisMessageWasDeleted");
    if (service) return std::nullopt;
    std::string text = collapseWhiteSpace(messageContent(message));
    if (!text.empty()) return text;
    const auto metadata = messageMetadata(message);
    const auto has = [&](std::string_view type) {
        return std::any_of(metadata.begin(), metadata.end(), [&](const ChatMetadataEntry& e) { return e.type == type; });
    };
    if (has("Sticker")) return translate("other.aSticker");
    if (has("Attachment")) return translate("other.anAttachment");
    return std::nullopt;
}

std::string managerLabel(const std::string& userId, const std::optional<ChatManager>& manager) {
    if (manager && !manager->username.empty()) return manager->username;
    if (userId.empty()) return "Hoopvale";
    const std::u32string points = toCodePoints(userId);
    const std::size_t start = points.size() > 4 ? points.size() - 4 : 0;
    return translate("shared.managerIdFallback", {{"id", fromCodePoints(points.substr(start))}});
}

}  // namespace hv
