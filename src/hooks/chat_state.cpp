#include "src/hooks/chat_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "src/api/chat_api.h"
#include "src/api/errors.h"
#include "src/nav/nav_support.h"
#include "src/state/auth_state.h"
#include "src/utils/js_date.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isNewer(const std::string& candidate, const std::string& held) {
    return compareChatMessageIds(held, candidate) < 0;
}

}  // namespace

double chatMessageIdTimeMs(const std::string& id) {
    std::string digits;
    for (char c : id) {
        if (c != '-') digits += c;
        if (digits.size() == 12) break;
    }
    double value = 0;
    std::size_t count = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) break;
        value = value * 16 + d;
        ++count;
    }
    return count == 0 ? kNaN : value;
}

ChatServices ChatServices::application() {
    ChatServices services;
    services.getDirects = [] { return ChatApi().getDirects(); };
    services.markRead = [](const ChatRoom& room, std::string messageId) {
        return ChatApi().markRead(room, std::move(messageId));
    };
    services.createDirect = [](std::string userId) { return ChatRoomApi().createDirect(std::move(userId)); };
    services.readNewest = [](const ChatRoom& room) { return ChatRoomApi().getMessages(room, std::nullopt, 1); };
    services.getMessage = [](const ChatRoom& room, std::string messageId) {
        return ChatRoomApi().getMessage(room, std::move(messageId));
    };
    return services;
}

const ui::Provider<std::shared_ptr<const ChatServices>> chatServicesProvider{
    [](ui::Ref&) { return std::make_shared<const ChatServices>(ChatServices::application()); },
    {.name = "chatServicesProvider"}};

// --- chat notifier

ChatState ChatNotifier::build() {
    services_ = ref().watch(chatServicesProvider);
    const auto stateConnection = ref().watch(stateConnectionProvider);
    const auto user = ref().watch(authProvider.select([](const AuthState& s) { return s.user; }));

    const auto chat = services_->connection ? services_->connection() : nullptr;
    if (chat != chat_) {
        chat_ = chat;
        status_ = chat_ ? chat_->status() : ChatConnectionStatus::idle;
    }
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<ChatNotifier>(weak.lock()); };
    if (chat_) {
        ui::Remover stopStatus = chat_->addStatusListener([self](ChatConnectionStatus s) {
            if (auto me = self()) me->onStatus(s);
        });
        ui::Remover stopDirects = chat_->addDirectListener([self](const ChatDirect& direct) {
            if (auto me = self()) me->mergeDirect(direct, true);
        });
        ui::Remover stopMessages = chat_->addMessageListener([self](const ChatMessage& message) {
            if (auto me = self()) me->onMessage(message);
        });
        ref().onDispose([stopStatus, stopDirects, stopMessages] {
            stopStatus();
            stopDirects();
            stopMessages();
        });
    }

    if (user && user != lastUser_) {
        ManagerDirectory::instance().remember(ChatManager{
            .id = user->id(),
            .username = user->username(),
            .firstTeamId = user->teamIds().empty() ? std::nullopt : std::optional(user->teamIds().front()),
            .country = user->country(),
            .profilePicture = user->profilePicture(),
        });
    }
    lastUser_ = user;

    const std::string userId = user ? user->id() : std::string();
    const bool connectionChanged = stateConnection != stateConnection_;
    stateConnection_ = stateConnection;
    if (!initialised_ || userId != userId_) {
        initialised_ = true;
        userId_ = userId;
        ++generation_;
        cancelRealtime();
        ui::scheduleMicrotask([self, userId] {
            auto me = self();
            if (!me || !me->mounted() || me->userId_ != userId) return;
            me->reload(userId);
            me->subscribeRealtime(userId);
        });
    } else if (connectionChanged) {
        ui::scheduleMicrotask([self, userId] {
            auto me = self();
            if (me && me->mounted() && me->userId_ == userId) me->subscribeRealtime(userId);
        });
    }
    return snapshot();
}

ChatState ChatNotifier::snapshot() const {
    ChatState state;
    state.isLoading = loading_;
    state.conversations = conversations_;
    for (const auto& [id, conversation] : *conversations_) {
        if (conversation.hasUnread) state.unreadConversationIds.insert(id);
        if (conversation.preview) state.previews[id] = *conversation.preview;
    }
    std::vector<std::pair<double, ChatDirect>> keyed;
    for (const auto& direct : directs_) {
        const std::string id = directConversationId(direct);
        std::optional<std::string> newest;
        if (const auto found = conversations_->find(id); found != conversations_->end()) {
            newest = found->second.lastMessageId;
        } else {
            newest = directLastMessageId(direct);
        }
        double at = newest ? chatMessageIdTimeMs(*newest) : kNaN;
        if (std::isnan(at)) {
            const auto created = parseJsDate(directCreatedAt(direct));
            at = created ? static_cast<double>(*created) : kNaN;
        }
        state.lastActivityMs[id] = at;
        keyed.emplace_back(at, direct);
    }
    // Newest first; an unknown time counts as equal to everything.
    ui::stableMergeSort(keyed, [](const auto& a, const auto& b) {
        const double difference = b.first - a.first;
        return std::isnan(difference) || difference == 0 ? 0 : (difference < 0 ? -1 : 1);
    });
    ChatState::Directs sorted;
    for (auto& [at, direct] : keyed) sorted.push_back(std::move(direct));
    state.directs = published_ && *published_ == sorted ? published_ : std::make_shared<const ChatState::Directs>(std::move(sorted));
    return state;
}

void ChatNotifier::emit() {
    if (!mounted()) return;
    ChatState state = snapshot();
    published_ = state.directs;
    setState(std::move(state));
}

void ChatNotifier::cancelRealtime() {
    if (cancelRealtime_) cancelRealtime_();
    cancelRealtime_ = nullptr;
}

void ChatNotifier::subscribeRealtime(const std::string& userId) {
    cancelRealtime();
    if (userId.empty() || !stateConnection_) return;
    auto cancelled = std::make_shared<bool>(false);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    auto run = [weak, cancelled] {
        if (auto me = std::static_pointer_cast<ChatNotifier>(weak.lock())) me->sync(cancelled);
    };
    ui::Remover stopEvent = stateConnection_->onEvent("UpdateUnreadMessages", [run](const ui::Json&) { run(); });
    ui::Remover stopResync = stateConnection_->onResync(run);
    cancelRealtime_ = [cancelled, stopEvent, stopResync] {
        *cancelled = true;
        stopEvent();
        stopResync();
    };
}

void ChatNotifier::sync(std::shared_ptr<const bool> cancelled) {
    if (!services_->getDirects) return;
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    services_->getDirects().onComplete([weak, cancelled](const ui::Future<std::vector<ChatDirect>>& done) {
        const auto me = std::static_pointer_cast<ChatNotifier>(weak.lock());
        if (*cancelled || !me || !me->mounted() || done.hasError()) {
            done.ignore();
            return;
        }
        const auto returned = done.get();
        std::set<std::string> returnedIds;
        for (const auto& direct : returned) returnedIds.insert(directConversationId(direct));
        ChatState::Directs merged;
        for (const auto& held : me->directs_) {
            if (!returnedIds.count(directConversationId(held))) merged.push_back(held);
        }
        merged.insert(merged.end(), returned.begin(), returned.end());
        me->directs_ = std::move(merged);

        std::shared_ptr<std::map<std::string, ConversationState>> copy;
        for (const auto& direct : returned) {
            const auto last = directLastMessageId(direct);
            if (!last) continue;
            const std::string id = directConversationId(direct);
            const auto& current = copy ? *copy : *me->conversations_;
            const auto held = current.find(id);
            if (held != current.end() && isNewer(held->second.lastMessageId, *last)) continue;  // we know newer
            ConversationState next{*last, directHasUnread(direct),
                                   held != current.end() && held->second.lastMessageId == *last ? held->second.preview
                                                                                                : std::nullopt};
            if (held != current.end() && held->second.lastMessageId == next.lastMessageId &&
                held->second.hasUnread == next.hasUnread) {
                continue;
            }
            if (!copy) copy = std::make_shared<std::map<std::string, ConversationState>>(*me->conversations_);
            (*copy)[id] = std::move(next);
        }
        if (copy) me->conversations_ = std::move(copy);
        me->emit();
    });
}

void ChatNotifier::reload(const std::string& userId) {
    const std::int64_t generation = ++generation_;
    if (userId.empty()) {
        directs_.clear();
        emit();
        if (chat_) chat_->stop().catchError([](std::exception_ptr) {}).ignore();
        return;
    }
    loading_ = true;
    emit();
    if (chat_) chat_->start().catchError([](std::exception_ptr) {}).ignore();
    if (!services_->getDirects) return;
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    services_->getDirects().onComplete([weak, generation](const ui::Future<std::vector<ChatDirect>>& done) {
        const auto me = std::static_pointer_cast<ChatNotifier>(weak.lock());
        if (!me || !me->mounted() || me->generation_ != generation) {
            done.ignore();
            return;
        }
        if (done.hasValue()) {
            me->directs_ = done.get();
            auto conversations = std::make_shared<std::map<std::string, ConversationState>>();
            for (const auto& direct : me->directs_) {
                if (auto last = directLastMessageId(direct)) {
                    (*conversations)[directConversationId(direct)] = ConversationState{*last, directHasUnread(direct)};
                }
            }
            me->conversations_ = std::move(conversations);
        } else {
            done.ignore();
            me->directs_.clear();
        }
        me->emit();
        me->loading_ = false;
        me->emit();
    });
}

void ChatNotifier::onMessage(const ChatMessage& message) {
    if (messageChatType(message) != "Direct") return;
    const std::string conversationId = messageConversationId(message);
    if (conversationId.empty()) return;
    const std::string id = messageId(message);
    const auto found = conversations_->find(conversationId);
    const ConversationState* held = found == conversations_->end() ? nullptr : &found->second;
    const std::string newest = !held || isNewer(id, held->lastMessageId) ? id : held->lastMessageId;
    const bool unread = (held && held->hasUnread) || messageUserId(message) != userId_;
    const std::optional<std::string> preview =
        newest == id ? chatMessagePreviewText(withMentionLabels(message)) : (held ? held->preview : std::nullopt);
    ConversationState next{newest, unread, preview};
    if (held && *held == next) return;
    auto copy = std::make_shared<std::map<std::string, ConversationState>>(*conversations_);
    (*copy)[conversationId] = std::move(next);
    conversations_ = std::move(copy);
    emit();
}

void ChatNotifier::mergeDirect(const ChatDirect& direct, bool replace) {
    const std::string id = directConversationId(direct);
    const auto found = std::find_if(directs_.begin(), directs_.end(),
                                    [&](const ChatDirect& held) { return directConversationId(held) == id; });
    if (found == directs_.end()) {
        directs_.push_back(direct);
    } else if (replace) {
        directs_.erase(found);
        directs_.push_back(direct);
    }
    emit();
}

void ChatNotifier::onStatus(ChatConnectionStatus status) {
    status_ = status;
    emit();
}

void ChatNotifier::markRead(const std::string& conversationId) {
    const auto found = conversations_->find(conversationId);
    if (found == conversations_->end()) return;
    const std::string lastMessageId = found->second.lastMessageId;
    if (found->second.hasUnread) {
        auto copy = std::make_shared<std::map<std::string, ConversationState>>(*conversations_);
        (*copy)[conversationId].hasUnread = false;
        conversations_ = std::move(copy);
        emit();
    }
    if (services_->markRead) {
        services_->markRead(ChatRoom::direct(conversationId), lastMessageId)
            .catchError([](std::exception_ptr) {})
            .ignore();
    }
}

ui::Future<std::string> ChatNotifier::sendDraft(std::string userId, std::string text,
                                                std::vector<ChatMetadataEntry> metadata) {
    const auto keep = std::static_pointer_cast<ChatNotifier>(shared_from_this());
    const auto services = services_;
    ui::Future<std::string> creating = services->createDirect(userId);
    const std::string conversationId = co_await creating;
    const auto chat = keep->chat_ ? keep->chat_ : services->connection();
    ui::Future<std::string> sending = chat->sendMessage(ChatRoom::direct(conversationId), std::move(text), std::move(metadata));
    co_await sending;
    std::vector<std::string> userIds;
    if (!keep->userId_.empty()) userIds.push_back(keep->userId_);
    userIds.push_back(userId);
    if (keep->mounted()) keep->mergeDirect(makeChatDirect(conversationId, userIds, formatIsoUtc(services->clock())), false);
    co_return conversationId;
}

const ui::NotifierProvider<ChatNotifier> chatProvider{{.name = "chatProvider"}};

namespace {

using SendFirstMessage = std::function<ui::Future<void>(std::string text, std::vector<ChatMetadataEntry> metadata)>;

const ui::ProviderFamily<SendFirstMessage, std::optional<std::string>> directDraftSendProvider{
    [](ui::Ref& ref, const std::optional<std::string>& userId) -> SendFirstMessage {
        const std::weak_ptr<ChatNotifier> chat = ref.read(chatProvider.notifier());
        const std::string id = userId.value_or(std::string());
        return [chat, id](std::string text, std::vector<ChatMetadataEntry> metadata) -> ui::Future<void> {
            const auto notifier = chat.lock();
            if (id.empty() || !notifier) return ui::Future<void>::value();
            return notifier->sendDraft(id, std::move(text), std::move(metadata)).then([](const std::string&) {});
        };
    },
    {.name = "directDraftSendProvider", .autoDispose = true}};

}  // namespace

const ui::ProviderFamily<DirectConversation, std::optional<std::string>> directConversationProvider{
    [](ui::Ref& ref, const std::optional<std::string>& userId) {
        const std::string other = userId.value_or(std::string());
        const auto [conversationId, unseen] =
            ref.watch(chatProvider.select([other](const ChatState& state) {
                for (const auto& direct : *state.directs) {
                    const auto users = directUserIds(direct);
                    if (std::find(users.begin(), users.end(), other) == users.end()) continue;
                    const std::string id = directConversationId(direct);
                    return std::pair<std::string, bool>(id, !id.empty() && state.unreadConversationIds.count(id) > 0);
                }
                return std::pair<std::string, bool>(std::string(), false);
            }));
        if (!conversationId.empty() && unseen) {
            const ui::Ref self = ref;
            ui::scheduleMicrotask([self, id = conversationId] {
                if (self.mounted()) self.read(chatProvider.notifier())->markRead(id);
            });
        }
        const SendFirstMessage send = ref.watch(directDraftSendProvider(userId));
        if (!conversationId.empty()) {
            return DirectConversation{ChatRoom::direct(conversationId), conversationId, nullptr};
        }
        return DirectConversation{std::nullopt, std::nullopt, send};
    },
    {.name = "directConversationProvider", .autoDispose = true}};

// --- conversation previews

ConversationPreviewsController::ConversationPreviewsController(ReadNewest readNewest) : read_(std::move(readNewest)) {}

ConversationPreviewsController::~ConversationPreviewsController() {
    dispose();
}

void ConversationPreviewsController::update(std::shared_ptr<const ChatState::Directs> directs,
                                            std::shared_ptr<const Previews> known) {
    const bool changed = directs != directs_ || known != known_;
    directs_ = std::move(directs);
    known_ = std::move(known);
    std::vector<std::string> ids;
    if (directs_) {
        for (const auto& direct : *directs_) {
            const auto last = directLastMessageId(direct);
            if (!last || (known_ && known_->count(directConversationId(direct)))) continue;
            ids.push_back(*last);
        }
    }
    const std::string key = nav_detail::join(ids, ",");
    if (key != key_) {
        key_ = key;
        schedule();
    }
    if (changed && !disposed_) notifyListeners();
}

void ConversationPreviewsController::schedule() {
    if (cancelRun_) *cancelRun_ = true;
    timer_.cancel();
    std::vector<std::string> wanted;
    std::string_view rest = *key_;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string id(rest.substr(0, comma));
        if (!id.empty() && !cache_.count(id)) wanted.push_back(id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (wanted.empty()) return;
    std::map<std::string, std::string> conversationOf;
    for (const auto& direct : *directs_) {
        if (auto last = directLastMessageId(direct)) conversationOf[*last] = directConversationId(direct);
    }
    auto cancelled = std::make_shared<bool>(false);
    cancelRun_ = cancelled;
    std::weak_ptr<bool> alive = alive_;
    timer_ = ui::startTimer(ui::milliseconds(250), [this, alive, wanted, conversationOf, cancelled] {
        if (!alive.expired()) run(wanted, conversationOf, cancelled);
    });
}

namespace {

// Reads the batches one after another; each batch's reads run together.
ui::Future<void> readPreviewBatches(std::vector<std::string> wanted, std::map<std::string, std::string> conversationOf,
                                    ConversationPreviewsController::ReadNewest read,
                                    std::shared_ptr<std::map<std::string, std::string>> found,
                                    std::function<bool()> stopped, std::function<void()> publish) {
    for (std::size_t start = 0; start < wanted.size() && !stopped(); start += 5) {
        std::vector<ui::Future<void>> batch;
        for (std::size_t i = start; i < std::min(wanted.size(), start + 5); ++i) {
            const std::string id = wanted[i];
            const auto conversation = conversationOf.find(id);
            if (conversation == conversationOf.end() || conversation->second.empty()) continue;
            batch.push_back(read(ChatRoom::direct(conversation->second))
                                .then([found, id](const std::vector<ChatMessage>& messages) {
                                    if (messages.empty()) return;
                                    const auto text = chatMessagePreviewText(withMentionLabels(messages.front()));
                                    if (text && !text->empty()) (*found)[id] = *text;
                                })
                                .catchError([](std::exception_ptr) {}));
        }
        ui::Future<void> all = ui::waitAll(std::move(batch));
        co_await all;
        if (!stopped()) publish();
    }
}

}  // namespace

void ConversationPreviewsController::run(std::vector<std::string> wanted, std::map<std::string, std::string> conversationOf,
                                         std::shared_ptr<bool> cancelled) {
    auto found = std::make_shared<std::map<std::string, std::string>>();
    std::weak_ptr<bool> alive = alive_;
    auto stopped = [this, alive, cancelled] { return alive.expired() || *cancelled || disposed_; };
    auto publish = [this, found] {
        for (const auto& [id, text] : *found) cache_[id] = text;
        published_ = std::make_shared<const Previews>(cache_);
        notifyListeners();
    };
    readPreviewBatches(std::move(wanted), std::move(conversationOf), read_, found, stopped, publish).ignore();
}

void ConversationPreviewsController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (cancelRun_) *cancelRun_ = true;
    timer_.cancel();
    alive_.reset();
    ui::ChangeNotifier::dispose();
}

// --- global room preview

struct GlobalRoomPreviewController::Run {
    bool cancelled = false;
    int pendingReads = 0;
};

GlobalRoomPreviewController::GlobalRoomPreviewController(Options options) : options_(std::move(options)) {
    if (!options_.managers) options_.managers = std::make_shared<ChatManagersSelector>();
    if (!options_.references) options_.references = std::make_shared<ChatReferencesSelector>();
    stopManagers_ = options_.managers->addListener([this] { notifyListeners(); });
    stopReferences_ = options_.references->addListener([this] { notifyListeners(); });
}

GlobalRoomPreviewController::~GlobalRoomPreviewController() {
    dispose();
}

void GlobalRoomPreviewController::detach() {
    if (run_) run_->cancelled = true;
    run_.reset();
    if (unsubscribe_) unsubscribe_();
    unsubscribe_ = nullptr;
}

void GlobalRoomPreviewController::setActive(bool active) {
    if (active == active_ || disposed_) return;
    active_ = active;
    detach();
    if (!active) {
        setNewest(std::nullopt);
        return;
    }
    auto run = std::make_shared<Run>();
    run_ = run;
    std::weak_ptr<bool> alive = alive_;
    const ChatRoom global(ChatRoom::Fields{"Global", ""});
    auto stale = [this, alive, run] { return run->cancelled || alive.expired() || disposed_; };
    auto newest = [this, stale](const ChatMessage& message) {
        if (stale()) return;
        if (newest_ && compareChatMessageIds(messageId(*newest_), messageId(message)) >= 0) return;
        setNewest(message);
    };
    auto readNewest = [this, stale, run, newest, global] {
        if (stale() || !options_.readNewest) return;
        ++run->pendingReads;
        options_.readNewest(global).onComplete([stale, run, newest](const ui::Future<std::vector<ChatMessage>>& done) {
            --run->pendingReads;
            if (done.hasError() || stale()) {
                done.ignore();
                return;
            }
            for (const auto& message : done.get()) newest(message);
        });
    };
    auto updated = [this, stale, run, global](const std::string& id) {
        if (stale()) return;
        const bool held = newest_ && messageId(*newest_) == id;
        if (run->pendingReads == 0 && !held) return;
        if (!options_.getMessage) return;
        options_.getMessage(global, id).onComplete([this, stale, id](const ui::Future<ChatMessage>& done) {
            if (stale()) {
                done.ignore();
                return;
            }
            if (done.hasValue()) {
                const ChatMessage message = done.get();
                if (newest_ && messageId(*newest_) == messageId(message)) setNewest(message);
                return;
            }
            try {
                std::rethrow_exception(done.errorPtr());
            } catch (const ApiError& error) {
                // The server no longer has the message: it was deleted.
                if (error.code() == "MessageIdInvalid" && newest_ && messageId(*newest_) == id) setNewest(std::nullopt);
            } catch (...) {
            }
        });
    };
    const auto chat = options_.connection ? options_.connection() : nullptr;
    if (!chat) return;
    ChatSubscription subscription = chat->subscribe(global, ChatRoomListener{
                                                                .onMessage = newest,
                                                                .onMessageUpdated = updated,
                                                                .onRejoined = readNewest,
                                                            });
    unsubscribe_ = subscription.unsubscribe;
    subscription.ready.then([readNewest] { readNewest(); }).catchError([](std::exception_ptr) {}).ignore();
}

void GlobalRoomPreviewController::setNewest(std::optional<ChatMessage> message) {
    if (disposed_ || message == newest_) return;
    newest_ = std::move(message);
    options_.managers->select(newest_ ? std::vector<std::string>{messageUserId(*newest_)} : std::vector<std::string>{});
    options_.references->select(newest_ ? messageMetadata(*newest_) : std::vector<ChatMetadataEntry>{});
    notifyListeners();
}

GlobalRoomPreview GlobalRoomPreviewController::preview() const {
    if (!newest_) return {};
    const std::string author = messageUserId(*newest_);
    const auto profile = author.empty() ? std::nullopt : options_.managers->profileOf(author);
    const auto references = options_.references;
    return GlobalRoomPreview{
        .message = newest_,
        .authorLabel = managerLabel(author, profile),
        .authorPicture = profile ? profile->profilePicture : std::nullopt,
        .text = chatMessagePreviewText(withMentionLabels(
            *newest_, [references](const ChatMetadataEntry& e) { return references->summaryOf(e); })),
    };
}

void GlobalRoomPreviewController::dispose() {
    if (disposed_) return;
    detach();
    disposed_ = true;
    alive_.reset();
    if (stopManagers_) stopManagers_();
    if (stopReferences_) stopReferences_();
    options_.managers->dispose();
    options_.references->dispose();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
