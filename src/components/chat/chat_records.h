#pragma once
// Reading the chat's records (kept whole as the server sent them) and the small rules over them: the
// order of message ids, mention markers ("@{N}" for the N-th metadata entry, "@{{" for a literal "@{"),
// one-line previews, and the labels of references and managers.
//
//   auto segments = parseMentionSegments(messageContent(message), messageMetadata(message));
//   auto preview = chatMessagePreviewText(withMentionLabels(message));

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/models/community.g.h"
#include "src/api/models/press.g.h"
#include "toolkit/core/json.h"

namespace hv {

struct ChatMetadataEntry {
    std::string type{};  // "Player", "Team", ..., "Sticker", "Attachment"
    std::string id{};
    static ChatMetadataEntry fromJson(const ui::Json& json);
    ui::Json toJson() const;
    friend bool operator==(const ChatMetadataEntry&, const ChatMetadataEntry&) = default;
};

// --- directs
std::string directConversationId(const ChatDirect& direct);
std::vector<std::string> directUserIds(const ChatDirect& direct);
std::string directCreatedAt(const ChatDirect& direct);
std::optional<std::string> directLastMessageId(const ChatDirect& direct);  // none when missing or empty
bool directHasUnread(const ChatDirect& direct);                             // the flag is exactly true
ChatDirect makeChatDirect(const std::string& conversationId, const std::vector<std::string>& userIds,
                          const std::string& createdAt);

// --- messages
std::string messageId(const ChatMessage& message);
std::string messageChatType(const ChatMessage& message);
std::string messageConversationId(const ChatMessage& message);
std::string messageType(const ChatMessage& message);  // "Message" or "ServiceMessage"
std::string messageUserId(const ChatMessage& message);
std::string messageContent(const ChatMessage& message);
std::vector<ChatMetadataEntry> messageMetadata(const ChatMessage& message);
bool messageDeleted(const ChatMessage& message);
ChatMessage withContent(const ChatMessage& message, std::string content);

// Orders two message ids by their lower-case text (negative, zero or positive).
int compareChatMessageIds(std::string_view a, std::string_view b);

struct MessageSegment {
    bool mention = false;
    std::string text{};  // a text segment's text
    int index = 0;       // a mention's marker number
    ChatMetadataEntry entry{};
};
std::vector<MessageSegment> parseMentionSegments(std::string_view content,
                                                 const std::vector<ChatMetadataEntry>& metadata);
std::string mentionPlainText(std::string_view content, const std::vector<ChatMetadataEntry>& metadata,
                             const std::function<std::string(const ChatMetadataEntry&)>& labelOf);

// What a referenced entity is called when the reference directory knows it.
struct ChatReferenceSummary {
    std::string label{};
    friend bool operator==(const ChatReferenceSummary&, const ChatReferenceSummary&) = default;
};
// The summary's label, else the entry's type and id.
std::string referenceLabel(const ChatMetadataEntry& entry, const std::optional<ChatReferenceSummary>& summary);
// The message with every mention written as "@" and its reference label.
ChatMessage withMentionLabels(const ChatMessage& message,
                              const std::function<std::optional<ChatReferenceSummary>(const ChatMetadataEntry&)>&
                                  summaryOf = {});

// The one-line preview: none for a service message that is not a deleted message, a deleted-message
// text, the content with white-space runs made one blank, or a sticker or attachment label.
std::optional<std::string> chatMessagePreviewText(const ChatMessage& message);

struct ChatManager {
    std::string id{};
    std::string username{};
    std::optional<std::string> firstTeamId{};
    std::optional<std::string> country{};
    std::optional<std::string> profilePicture{};
    friend bool operator==(const ChatManager&, const ChatManager&) = default;
};
// The manager's user name; the product name for no id; else "Manager" and the id's last 4 characters.
std::string managerLabel(const std::string& userId, const std::optional<ChatManager>& manager);

}  // namespace hv
