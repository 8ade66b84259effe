#pragma once
// The signed-in user's direct conversations as app state: per conversation the newest message id, the
// unread mark and a one-line preview, fed by the chat API, the chat hub (incoming conversations and
// messages) and the state hub ("UpdateUnreadMessages", resyncs). Also the conversation with one other
// user (with the first message sent while none exists), the loader of missing previews, and the
// newest message of the global room.
//
//   const ChatState& chat = ref().watch(chatProvider);
//   auto direct = ref().watch(directConversationProvider(userId));
//   if (direct.sendFirstMessage) co_await direct.sendFirstMessage("Hi!", {});

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/api/models/community.g.h"
#include "src/api/models/press.g.h"
#include "src/api/models/user.g.h"
#include "src/components/chat/chat_connection.h"
#include "src/components/chat/chat_directories.h"
#include "src/components/chat/chat_records.h"
#include "src/realtime/state_connection.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/state/providers.h"

namespace hv {

struct ConversationState {
    std::string lastMessageId{};
    bool hasUnread = false;
    std::optional<std::string> preview{};
    friend bool operator==(const ConversationState&, const ConversationState&) = default;
};

struct ChatState {
    using Directs = std::vector<ChatDirect>;
    std::shared_ptr<const Directs> directs = std::make_shared<const Directs>();  // newest activity first
    bool isLoading = false;
    std::set<std::string> unreadConversationIds{};
    std::map<std::string, std::string> previews{};
    std::map<std::string, double> lastActivityMs{};  // not a number when unknown
    std::shared_ptr<const std::map<std::string, ConversationState>> conversations{};

    // Compares the published members; the directs by object.
    friend bool operator==(const ChatState& a, const ChatState& b) {
        return a.directs == b.directs && a.isLoading == b.isLoading &&
               a.unreadConversationIds == b.unreadConversationIds && a.previews == b.previews &&
               a.conversations == b.conversations;
    }
};

// The time a time-ordered message id encodes (its first 12 hexadecimal digits, dashes removed), in ms;
// not a number without a leading hexadecimal digit.
double chatMessageIdTimeMs(const std::string& id);

struct ChatServices {
    std::function<std::shared_ptr<ChatConnection>()> connection = chatConnection;
    std::function<ui::Future<std::vector<ChatDirect>>()> getDirects{};
    std::function<ui::Future<void>(const ChatRoom& room, std::string messageId)> markRead{};
    std::function<ui::Future<std::string>(std::string userId)> createDirect{};
    // The newest messages of a room (a limit of one, no cursor).
    std::function<ui::Future<std::vector<ChatMessage>>(const ChatRoom& room)> readNewest{};
    std::function<ui::Future<ChatMessage>(const ChatRoom& room, std::string messageId)> getMessage{};
    std::function<std::int64_t()> clock = [] { return ui::nowMs(); };

    // Over the chat endpoints and the process-wide chat connection.
    static ChatServices application();
};
extern const ui::Provider<std::shared_ptr<const ChatServices>> chatServicesProvider;

class ChatNotifier final : public ui::Notifier<ChatState> {
public:
    ChatState build() override;
    // Marks a direct conversation read here and on the server.
    void markRead(const std::string& conversationId);
    // Opens the conversation with a user, sends the first message and lists the conversation; gives its
    // id. Failures reach the caller.
    ui::Future<std::string> sendDraft(std::string userId, std::string text, std::vector<ChatMetadataEntry> metadata);

    ChatConnectionStatus connectionStatus() const { return status_; }

private:
    void emit();
    ChatState snapshot() const;
    void reload(const std::string& userId);
    void subscribeRealtime(const std::string& userId);
    void cancelRealtime();
    void sync(std::shared_ptr<const bool> cancelled);
    void mergeDirect(const ChatDirect& direct, bool replace);
    void onMessage(const ChatMessage& message);
    void onStatus(ChatConnectionStatus status);

    std::shared_ptr<const ChatServices> services_;
    std::shared_ptr<StateConnection> stateConnection_;
    std::shared_ptr<ChatConnection> chat_;
    ChatConnectionStatus status_ = ChatConnectionStatus::idle;
    ChatState::Directs directs_;
    std::shared_ptr<const ChatState::Directs> published_ = std::make_shared<const ChatState::Directs>();
    bool loading_ = false;
    std::shared_ptr<const std::map<std::string, ConversationState>> conversations_ =
        std::make_shared<const std::map<std::string, ConversationState>>();
    std::string userId_;
    bool initialised_ = false;
    std::shared_ptr<const User> lastUser_;
    std::int64_t generation_ = 0;
    std::function<void()> cancelRealtime_;
};
extern const ui::NotifierProvider<ChatNotifier> chatProvider;

// The conversation with one other user: its room once it exists, else the function that sends the
// first message.
struct DirectConversation {
    std::optional<ChatRoom> room{};
    std::optional<std::string> conversationId{};
    std::function<ui::Future<void>(std::string text, std::vector<ChatMetadataEntry> metadata)> sendFirstMessage{};
    friend bool operator==(const DirectConversation& a, const DirectConversation& b) {
        return a.room == b.room && a.conversationId == b.conversationId &&
               static_cast<bool>(a.sendFirstMessage) == static_cast<bool>(b.sendFirstMessage);
    }
};
extern const ui::ProviderFamily<DirectConversation, std::optional<std::string>> directConversationProvider;

// Fetches the previews of conversations that have none, 250 ms after the last change, five reads at a
// time; a preview once read is never read again.
class ConversationPreviewsController : public ui::ChangeNotifier {
public:
    using Previews = std::map<std::string, std::string>;  // last message id to preview
    using ReadNewest = std::function<ui::Future<std::vector<ChatMessage>>(const ChatRoom& room)>;
    explicit ConversationPreviewsController(ReadNewest readNewest);
    ~ConversationPreviewsController() override;

    // The directs and the previews already known by conversation id (compared by object).
    void update(std::shared_ptr<const ChatState::Directs> directs, std::shared_ptr<const Previews> known);
    const std::shared_ptr<const Previews>& previews() const { return published_; }
    void dispose() override;

private:
    void schedule();
    void run(std::vector<std::string> wanted, std::map<std::string, std::string> conversationOf,
             std::shared_ptr<bool> cancelled);

    ReadNewest read_;
    std::map<std::string, std::string> cache_;
    std::shared_ptr<const Previews> published_ = std::make_shared<const Previews>();
    std::shared_ptr<const ChatState::Directs> directs_;
    std::shared_ptr<const Previews> known_;
    std::optional<std::string> key_;
    ui::Timer timer_;
    std::shared_ptr<bool> cancelRun_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct GlobalRoomPreview {
    std::optional<ChatMessage> message{};
    std::optional<std::string> authorLabel{};
    std::optional<std::string> authorPicture{};
    std::optional<std::string> text{};
    friend bool operator==(const GlobalRoomPreview&, const GlobalRoomPreview&) = default;
};

// Follows the newest message of the global room while active.
class GlobalRoomPreviewController : public ui::ChangeNotifier {
public:
    struct Options {
        std::function<std::shared_ptr<ChatConnection>()> connection = chatConnection;
        std::function<ui::Future<std::vector<ChatMessage>>(const ChatRoom& room)> readNewest{};
        std::function<ui::Future<ChatMessage>(const ChatRoom& room, std::string messageId)> getMessage{};
        std::shared_ptr<ChatManagersSelector> managers{};
        std::shared_ptr<ChatReferencesSelector> references{};
    };
    explicit GlobalRoomPreviewController(Options options);
    ~GlobalRoomPreviewController() override;

    void setActive(bool active);
    GlobalRoomPreview preview() const;
    void dispose() override;

private:
    struct Run;
    void detach();
    void setNewest(std::optional<ChatMessage> message);

    Options options_;
    std::optional<ChatMessage> newest_;
    bool active_ = false;
    std::shared_ptr<Run> run_;
    std::function<void()> unsubscribe_;
    bool disposed_ = false;
    ui::Remover stopManagers_;
    ui::Remover stopReferences_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
