#include "src/hooks/match_crowd_reactions.h"

#include "src/components/chat/chat_records.h"
#include "toolkit/core/scheduler.h"

namespace hv {

MatchCrowdReactionsController::MatchCrowdReactionsController(Options options)
    : ui::ValueNotifier<std::vector<CrowdReaction>>({}), options_(std::move(options)) {
    if (!options_.wallClock) options_.wallClock = [] { return ui::nowMs(); };
}

MatchCrowdReactionsController::~MatchCrowdReactionsController() {
    dispose();
}

void MatchCrowdReactionsController::watch(const std::string& matchId) {
    if (disposed_ || (watching_ && matchId_ == matchId)) return;
    watching_ = true;
    matchId_ = matchId;
    stopListening();
    if (!value().empty()) setValue({});
    if (matchId.empty()) return;
    const auto chat = options_.connection ? options_.connection() : nullptr;
    if (!chat) return;
    auto cancelled = std::make_shared<bool>(false);
    cancelled_ = cancelled;
    const std::weak_ptr<bool> alive = alive_;
    ChatSubscription subscription =
        chat->subscribe(ChatRoom::match(matchId), ChatRoomListener{.onMessage = [this, alive, cancelled](const ChatMessage& m) {
                            if (!alive.expired()) onMessage(m, cancelled);
                        }});
    unsubscribe_ = std::move(subscription.unsubscribe);
    subscription.ready.catchError([](std::exception_ptr) {}).ignore();
}

void MatchCrowdReactionsController::onMessage(const ChatMessage& message, const std::shared_ptr<bool>& cancelled) {
    if (*cancelled || disposed_) return;
    if (messageType(message) != "Message" || messageDeleted(message)) return;
    std::vector<std::string> emoji = options_.rules.emojiOf(messageContent(message));
    if (emoji.size() > kCrowdReactionEmojiLimit) emoji.resize(kCrowdReactionEmojiLimit);
    if (emoji.empty()) return;
    const CrowdReaction reaction = options_.rules.build(messageId(message), std::move(emoji), options_.wallClock());
    setValue(options_.rules.remember(value(), reaction));
}

void MatchCrowdReactionsController::stopListening() {
    if (cancelled_) *cancelled_ = true;
    cancelled_ = nullptr;
    if (unsubscribe_) unsubscribe_();
    unsubscribe_ = nullptr;
}

void MatchCrowdReactionsController::dispose() {
    if (disposed_) return;
    stopListening();
    disposed_ = true;
    alive_.reset();
    ui::ValueNotifier<std::vector<CrowdReaction>>::dispose();
}

}  // namespace hv
