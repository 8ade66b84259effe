#include "src/components/chat/chat_connection.h"

namespace hv {

namespace {

class OfflineChatConnection final : public ChatConnection {
public:
    ChatConnectionStatus status() const override { return ChatConnectionStatus::idle; }
    ui::Remover addStatusListener(std::function<void(ChatConnectionStatus)>) override { return [] {}; }
    ui::Remover addDirectListener(std::function<void(const ChatDirect&)>) override { return [] {}; }
    ui::Remover addMessageListener(std::function<void(const ChatMessage&)>) override { return [] {}; }
    ui::Future<void> start() override { return ui::Future<void>::error(ChatUnavailableError()); }
    ui::Future<void> stop() override { return ui::Future<void>::value(); }
    ChatSubscription subscribe(const ChatRoom&, ChatRoomListener) override {
        return ChatSubscription{ui::Future<void>::error(ChatUnavailableError()), [] {}};
    }
    ui::Future<std::string> sendMessage(const ChatRoom&, std::string, std::vector<ChatMetadataEntry>) override {
        return ui::Future<std::string>::error(ChatUnavailableError());
    }
};

}  // namespace

std::shared_ptr<ChatConnection> chatConnection() {
    static const std::shared_ptr<ChatConnection> connection = std::make_shared<OfflineChatConnection>();
    return connection;
}

}  // namespace hv
