#pragma once
// Follows the chat room of the match shown and turns the emoji of its messages into crowd reactions for
// the match scene: at most six emoji a message, one reaction per message, the latest twelve kept.
// Lives with the match court host.
//
//   MatchCrowdReactionsController reactions({});
//   reactions.watch(matchId);
//   auto stop = reactions.addListener([&] { scene.send(reactions.value()); });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/components/chat/chat_connection.h"
#include "src/scenes/court/crowd_reactions.h"
#include "toolkit/core/listenable.h"

namespace hv {

inline constexpr std::size_t kCrowdReactionEmojiLimit = 6;

class MatchCrowdReactionsController : public ui::ValueNotifier<std::vector<CrowdReaction>> {
public:
    struct Options {
        CrowdReactionRules rules{};
        std::function<std::shared_ptr<ChatConnection>()> connection = chatConnection;
        std::function<std::int64_t()> wallClock{};  // none: the system clock
    };
    explicit MatchCrowdReactionsController(Options options);
    ~MatchCrowdReactionsController() override;

    // Follows the room of this match (none for an empty id); the same id again changes nothing.
    void watch(const std::string& matchId);
    void stopListening();
    void dispose() override;

private:
    void onMessage(const ChatMessage& message, const std::shared_ptr<bool>& cancelled);

    Options options_;
    std::optional<std::string> matchId_;
    bool watching_ = false;
    std::function<void()> unsubscribe_;
    std::shared_ptr<bool> cancelled_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
