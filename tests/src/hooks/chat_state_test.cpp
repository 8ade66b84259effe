// The chat state on fake time: reloads per user (with superseded loads dropped), incoming messages and
// their unread marks, resyncs through "UpdateUnreadMessages", the first message of a direct
// conversation, the preview loader's debounce, batches and cache, and the global room's newest message.

#include "src/hooks/chat_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/api/errors.h"
#include "tests/src/state/stores/store_test_support.h"

namespace hv::testing {
namespace {

ChatDirect direct(const std::string& id, std::vector<std::string> users, std::optional<std::string> lastMessageId,
                  std::optional<bool> unread = std::nullopt, const std::string& createdAt = "2026-01-01T00:00:00Z") {
    ui::JsonArray userIds;
    for (auto& user : users) userIds.emplace_back(user);
    ui::JsonObject json{{"conversationId", id},
                        {"userIds", ui::Json(std::move(userIds))},
                        {"createdAt", createdAt},
                        {"lastMessageId", lastMessageId ? ui::Json(*lastMessageId) : ui::Json(nullptr)},
                        {"hasUnread", unread ? ui::Json(*unread) : ui::Json(nullptr)}};
    return ChatDirect(ChatDirect::Fields{std::move(json)});
}

ChatMessage message(const std::string& id, const std::string& conversationId, const std::string& author,
                    const std::string& content, const std::string& chatType = "Direct") {
    return ChatMessage(ChatMessage::Fields{ui::JsonObject{{"id", id},
                                                          {"chatType", chatType},
                                                          {"conversationId", conversationId},
                                                          {"messageType", "Message"},
                                                          {"userId", author},
                                                          {"content", content},
                                                          {"deletedAt", nullptr}}});
}

// Message ids whose first twelve hexadecimal digits are the time in ms.
std::string idAt(std::int64_t ms, const std::string& tail = "7000-8000-000000000000") {
    char head[16];
    std::snprintf(head, sizeof head, "%08llx-%04llx", static_cast<unsigned long long>(ms >> 16),
                  static_cast<unsigned long long>(ms & 0xffff));
    return std::string(head) + "-" + tail;
}

class FakeChat final : public ChatConnection {
public:
    ChatConnectionStatus status() const override { return status_; }
    ui::Remover addStatusListener(std::function<void(ChatConnectionStatus)> listener) override {
        return add(statusListeners, std::move(listener));
    }
    ui::Remover addDirectListener(std::function<void(const ChatDirect&)> listener) override {
        return add(directListeners, std::move(listener));
    }
    ui::Remover addMessageListener(std::function<void(const ChatMessage&)> listener) override {
        return add(messageListeners, std::move(listener));
    }
    ui::Future<void> start() override {
        ++starts;
        return ui::Future<void>::value();
    }
    ui::Future<void> stop() override {
        ++stops;
        return ui::Future<void>::value();
    }
    ChatSubscription subscribe(const ChatRoom& room, ChatRoomListener listener) override {
        rooms.push_back(room.chatType());
        roomListener = std::move(listener);
        return ChatSubscription{joined.future(), [this] { roomListener.reset(); }};
    }
    ui::Future<std::string> sendMessage(const ChatRoom& room, std::string text, std::vector<ChatMetadataEntry>) override {
        sent.push_back(room.conversationId() + ":" + text);
        return ui::Future<std::string>::value("m-sent");
    }

    void setStatus(ChatConnectionStatus s) {
        status_ = s;
        for (auto& [_, l] : statusListeners) l(s);
    }
    void receive(const ChatMessage& m) {
        for (auto& [_, l] : messageListeners) l(m);
    }
    void receive(const ChatDirect& d) {
        for (auto& [_, l] : directListeners) l(d);
    }
    std::size_t listenerCount() const { return messageListeners.size(); }

    int starts = 0;
    int stops = 0;
    std::vector<std::string> rooms;
    std::vector<std::string> sent;
    std::optional<ChatRoomListener> roomListener;
    ui::Completer<void> joined;

private:
    template <class F>
    ui::Remover add(std::map<int, F>& list, F listener) {
        const int key = next_++;
        list.emplace(key, std::move(listener));
        return [&list, key] { list.erase(key); };
    }
    ChatConnectionStatus status_ = ChatConnectionStatus::idle;
    std::map<int, std::function<void(ChatConnectionStatus)>> statusListeners;
    std::map<int, std::function<void(const ChatDirect&)>> directListeners;
    std::map<int, std::function<void(const ChatMessage&)>> messageListeners;
    int next_ = 0;
};

class ChatStateTest : public ::testing::Test {
protected:
    void SetUp() override { ManagerDirectory::instance().clear(); }
    void start() {
        auto services = std::make_shared<ChatServices>();
        services->connection = [this] { return chat; };
        services->getDirects = [this] { return directReads.next(); };
        services->markRead = [this](const ChatRoom& room, std::string id) {
            marked.push_back(room.conversationId() + "@" + id);
            return ui::Future<void>::value();
        };
        services->createDirect = [this](std::string userId) {
            created.push_back(userId);
            return creations.next();
        };
        services->clock = [this] { return h.clock.nowMs(); };
        h.start({stateConnectionProvider.overrideWithValue(hub.connection),
                 chatServicesProvider.overrideWithValue(std::shared_ptr<const ChatServices>(services))});
        subscriptions.push_back(h.container->listen(chatProvider, [this](const auto&, const auto&) { ++changes; }));
        h.clock.flushMicrotasks();
    }
    void TearDown() override {
        subscriptions.clear();
        h.stop();
        hub.connection.reset();
        h.clock.runAllTimers();
    }
    ChatState state() { return h.container->read(chatProvider); }
    std::vector<std::string> directIds() {
        std::vector<std::string> out;
        const auto directs = state().directs;
        for (const auto& d : *directs) out.push_back(directConversationId(d));
        return out;
    }
    std::string preview(const std::string& id) {
        const auto previews = state().previews;
        const auto found = previews.find(id);
        return found == previews.end() ? "-" : found->second;
    }
    void signInAndLoad(std::vector<ChatDirect> directs) {
        h.signIn("me");
        directReads.answer(std::move(directs));
        h.clock.flushMicrotasks();
    }

    StoreHarness h;
    HubFixture hub;
    std::shared_ptr<FakeChat> chat = std::make_shared<FakeChat>();
    PendingReads<std::vector<ChatDirect>> directReads;
    PendingReads<std::string> creations;
    std::vector<std::string> marked;
    std::vector<std::string> created;
    int changes = 0;
    std::vector<ui::ProviderSubscription> subscriptions;
};

TEST(ChatMessageIdTime, ReadsTheLeadingHexadecimalDigitsOfTheFirstTwelve) {
    struct Case {
        const char* id;
        double ms;
    } cases[] = {
        {"0190a1b2-c3d4-7000-8000-000000000000", double(0x0190a1b2c3d4)},
        {"0190A1B2C3D4E5", double(0x0190a1b2c3d4)},
        {"12x4", double(0x12)},
        {"--ff", double(0xff)},
        {"zz", NAN},
        {"", NAN},
    };
    for (const auto& c : cases) {
        const double got = chatMessageIdTimeMs(c.id);
        if (std::isnan(c.ms)) {
            EXPECT_TRUE(std::isnan(got)) << c.id;
        } else {
            EXPECT_EQ(got, c.ms) << c.id;
        }
    }
}

TEST(ChatRecords, PreviewsRenderMentionsCollapseWhiteSpaceAndNameStickersAndDeletions) {
    const auto with = [](ui::JsonObject extra) {
        ui::JsonObject json{{"id", "m"}, {"messageType", "Message"}, {"content", ""}, {"deletedAt", nullptr}};
        for (const auto& [key, value] : extra) json.set(key, value);
        return ChatMessage(ChatMessage::Fields{std::move(json)});
    };
    const auto entries = [](std::vector<std::pair<const char*, const char*>> list) {
        ui::JsonArray out;
        for (const auto& [type, id] : list) out.push_back(ChatMetadataEntry{type, id}.toJson());
        return ui::Json(std::move(out));
    };
    struct Case {
        const char* name;
        ChatMessage message;
        std::optional<std::string> preview;
    } cases[] = {
        {"text", with({{"content", "  a\t\n b  "}}), "a b"},
        {"mention", with({{"content", "hi @{0} and @{{0}"}, {"metadata", entries({{"Player", "p7"}})}}), "hi @Player p7 and @{0}"},
        {"marker without an entry", with({{"content", "@{3}"}, {"metadata", entries({{"Team", "t"}})}}), "@{3}"},
        {"sticker", with({{"metadata", entries({{"Sticker", "s"}})}}), "A sticker"},
        {"attachment", with({{"metadata", entries({{"Attachment", "a"}})}}), "An attachment"},
        {"deleted", with({{"deletedAt", "2026-01-01T00:00:00Z"}, {"content", "x"}}), "This message was deleted."},
        {"service", with({{"messageType", "ServiceMessage"}, {"content", "joined"}}), std::nullopt},
        {"empty", with({}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(chatMessagePreviewText(withMentionLabels(c.message)), c.preview) << c.name;

    EXPECT_EQ(managerLabel("user-abcd1234", std::nullopt), "Manager 1234");
    EXPECT_EQ(managerLabel("u", ChatManager{.id = "u", .username = "Ann"}), "Ann");
}

TEST_F(ChatStateTest, ReloadsPerUserSortsByNewestActivityAndDropsSupersededLoads) {
    start();
    EXPECT_EQ(directReads.calls, 0) << "nobody signed in: nothing read";
    h.signIn("me");
    EXPECT_TRUE(state().isLoading);
    EXPECT_EQ(chat->starts, 1);
    directReads.answer({direct("old", {"me", "a"}, idAt(1000)), direct("empty", {"me", "b"}, std::nullopt, {}, "2026-01-01T00:00:05Z"),
                        direct("new", {"me", "c"}, idAt(9000), true), direct("unparsable", {"me", "d"}, std::nullopt, {}, "soon")});
    h.clock.flushMicrotasks();
    EXPECT_FALSE(state().isLoading);
    // A direct without a message sorts by its creation time (far later than the ids' times here); one
    // without any time has no fixed place.
    auto sorted = directIds();
    std::erase(sorted, "unparsable");
    EXPECT_EQ(sorted, (std::vector<std::string>{"empty", "new", "old"}));
    EXPECT_EQ(state().unreadConversationIds, (std::set<std::string>{"new"}));
    EXPECT_TRUE(std::isnan(state().lastActivityMs.at("unparsable")));

    // Another account signs in before the first load of a third answers: only the newest load counts.
    h.signIn("other");
    h.signIn("third");
    ASSERT_EQ(directReads.waiting.size(), 2u);
    directReads.answer({direct("stale", {"other", "x"}, idAt(1))});
    h.clock.flushMicrotasks();
    EXPECT_EQ(directIds().size(), 4u) << "the superseded answer is dropped";
    EXPECT_TRUE(state().isLoading);
    directReads.answer({direct("mine", {"third", "x"}, idAt(1))});
    h.clock.flushMicrotasks();
    EXPECT_EQ(directIds(), (std::vector<std::string>{"mine"}));

    const int stops = chat->stops;
    h.signOut();
    EXPECT_TRUE(directIds().empty());
    EXPECT_EQ(chat->stops, stops + 1) << "no user: the connection stops";
}

TEST_F(ChatStateTest, AFailedReloadEmptiesTheList) {
    start();
    signInAndLoad({direct("c1", {"me", "a"}, idAt(1))});
    h.signIn("me2");
    directReads.fail(ApiError("Busy", "busy"));
    h.clock.flushMicrotasks();
    EXPECT_TRUE(directIds().empty());
    EXPECT_FALSE(state().isLoading);
}

TEST_F(ChatStateTest, IncomingMessagesSetTheNewestIdUnreadMarkAndPreview) {
    start();
    signInAndLoad({direct("read", {"me", "a"}, idAt(100), false), direct("unread", {"me", "b"}, idAt(100), true)});
    struct Case {
        const char* name;
        std::string conversation;
        std::string id;
        std::string author;
        bool unread;
        std::string newest;
    } cases[] = {
        {"own message in a read conversation", "read", idAt(200), "me", false, idAt(200)},
        {"the other's message", "read", idAt(300), "a", true, idAt(300)},
        {"own message keeps an unread one unread", "unread", idAt(200), "me", true, idAt(200)},
        {"a conversation not yet known", "fresh", idAt(50), "x", true, idAt(50)},
    };
    for (const auto& c : cases) {
        chat->receive(message(c.id, c.conversation, c.author, "hi \n there"));
        const auto held = state().conversations->at(c.conversation);
        EXPECT_EQ(held.hasUnread, c.unread) << c.name;
        EXPECT_EQ(held.lastMessageId, c.newest) << c.name;
    }
    EXPECT_EQ(preview("read"), "hi there") << "white space collapsed";

    // Older than held: id and preview stay, the mark is set.
    h.container->read(chatProvider.notifier())->markRead("read");
    chat->receive(message(idAt(150), "read", "a", "old news"));
    EXPECT_EQ(state().conversations->at("read").lastMessageId, idAt(300));
    EXPECT_EQ(preview("read"), "hi there");
    EXPECT_TRUE(state().unreadConversationIds.count("read"));

    const int before = changes;
    chat->receive(message(idAt(999), "read", "a", "room message", "Match"));
    chat->receive(message(idAt(999), "", "a", "no conversation"));
    chat->receive(message(idAt(300), "read", "a", "hi \n there"));
    EXPECT_EQ(changes, before) << "other rooms, missing ids and repeats change nothing";
}

TEST_F(ChatStateTest, MarkReadPostsTheNewestIdOnlyForKnownConversations) {
    start();
    signInAndLoad({direct("c1", {"me", "a"}, idAt(5), true)});
    auto notifier = h.container->read(chatProvider.notifier());
    notifier->markRead("c1");
    notifier->markRead("unknown");
    EXPECT_EQ(marked, (std::vector<std::string>{"c1@" + idAt(5)}));
    EXPECT_TRUE(state().unreadConversationIds.empty());
}

TEST_F(ChatStateTest, UnreadEventsAndResyncsMergeWithoutLosingNewerState) {
    start();
    signInAndLoad({direct("c1", {"me", "a"}, idAt(100)), direct("c2", {"me", "b"}, idAt(100))});
    chat->receive(message(idAt(300), "c1", "a", "newest"));
    chat->receive(message(idAt(100), "c2", "b", "same"));
    ASSERT_EQ(preview("c2"), "same");

    hub.peer.invokeClient("UpdateUnreadMessages", ui::Json::object());
    h.clock.flushMicrotasks();
    ASSERT_EQ(directReads.calls, 2);
    directReads.answer({direct("c1", {"me", "a"}, idAt(200), false), direct("c2", {"me", "b"}, idAt(100), true),
                        direct("c3", {"me", "c"}, idAt(400), true)});
    h.clock.flushMicrotasks();
    EXPECT_EQ(state().conversations->at("c1").lastMessageId, idAt(300)) << "the held id is newer";
    EXPECT_EQ(preview("c1"), "newest");
    EXPECT_EQ(preview("c2"), "same") << "same newest id: preview kept";
    EXPECT_EQ(state().unreadConversationIds, (std::set<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(directIds(), (std::vector<std::string>{"c3", "c1", "c2"}));

    h.signOut();
    directReads.calls = 0;
    hub.peer.invokeClient("UpdateUnreadMessages", ui::Json::object());
    h.clock.flushMicrotasks();
    EXPECT_EQ(directReads.calls, 0) << "no subscription without a user";
}

TEST_F(ChatStateTest, TheFirstMessageOpensTheConversationAndTheHubsDirectIsListedOnce) {
    start();
    signInAndLoad({direct("c1", {"me", "a"}, idAt(5), true)});
    h.keep(directConversationProvider(std::optional<std::string>("a")));
    const auto known = h.container->read(directConversationProvider(std::optional<std::string>("a")));
    ASSERT_TRUE(known.room);
    EXPECT_EQ(known.room->conversationId(), "c1");
    EXPECT_FALSE(known.sendFirstMessage);
    h.clock.flushMicrotasks();
    EXPECT_EQ(marked, (std::vector<std::string>{"c1@" + idAt(5)})) << "an unseen conversation is marked read when shown";

    const auto key = std::optional<std::string>("b");
    h.keep(directConversationProvider(key));
    auto fresh = h.container->read(directConversationProvider(key));
    ASSERT_TRUE(fresh.sendFirstMessage);
    EXPECT_FALSE(fresh.room);
    auto sending = fresh.sendFirstMessage("hello", {});
    ASSERT_EQ(created, (std::vector<std::string>{"b"}));
    // The hub announces the new conversation before the reply arrives.
    chat->receive(direct("c2", {"me", "b"}, std::nullopt, {}, "2026-01-01T00:00:00Z"));
    creations.answer("c2");
    h.clock.flushMicrotasks();
    EXPECT_TRUE(sending.hasValue());
    EXPECT_EQ(chat->sent, (std::vector<std::string>{"c2:hello"}));
    EXPECT_EQ(directIds().size(), 2u);
    const auto opened = h.container->read(directConversationProvider(key));
    ASSERT_TRUE(opened.room);
    EXPECT_EQ(*opened.conversationId, "c2");
    EXPECT_FALSE(opened.sendFirstMessage);

    // The hub's version arriving later replaces ours.
    creations.calls = 0;
    h.container->read(chatProvider.notifier())->sendDraft("z", "hey", {}).ignore();
    creations.answer("c3");
    h.clock.flushMicrotasks();
    chat->receive(direct("c3", {"me", "z", "hub"}, std::nullopt));
    int listed = 0;
    const auto directs = state().directs;
    for (const auto& d : *directs) {
        if (directConversationId(d) == "c3") {
            ++listed;
            EXPECT_EQ(directUserIds(d).size(), 3u);
        }
    }
    EXPECT_EQ(listed, 1);

    creations.calls = 0;
    auto failing = h.container->read(chatProvider.notifier())->sendDraft("y", "hey", {});
    creations.fail(ApiError("UserNotFound", "no such user"));
    h.clock.flushMicrotasks();
    EXPECT_TRUE(failing.hasError()) << "the caller hears of the failure";
    failing.ignore();
}

TEST_F(ChatStateTest, KeepsTheConnectionStatusAndLeavesTheConnectionWhenDisposed) {
    start();
    h.signIn("me");
    chat->setStatus(ChatConnectionStatus::connected);
    EXPECT_EQ(h.container->read(chatProvider.notifier())->connectionStatus(), ChatConnectionStatus::connected);
    EXPECT_EQ(chat->listenerCount(), 1u) << "rebuilds do not pile up listeners";
    subscriptions.clear();
    h.stop();
    EXPECT_EQ(chat->listenerCount(), 0u);
}

// --- previews

class PreviewsTest : public ::testing::Test {
protected:
    std::shared_ptr<const ChatState::Directs> directs(int count) {
        ChatState::Directs list;
        for (int i = 0; i < count; ++i) {
            list.push_back(direct("c" + std::to_string(i), {"me"}, "m" + std::to_string(i)));
        }
        return std::make_shared<const ChatState::Directs>(std::move(list));
    }
    ui::FakeClock clock;
    std::map<std::string, ui::Completer<std::vector<ChatMessage>>> reads;
    std::vector<std::string> order;
    std::unique_ptr<ConversationPreviewsController> controller =
        std::make_unique<ConversationPreviewsController>([this](const ChatRoom& room) {
            order.push_back(room.conversationId());
            auto& read = reads[room.conversationId()];
            if (read.isCompleted()) read = {};
            return read.future();
        });
    void answerAll() {
        for (auto& [id, completer] : reads) {
            if (!completer.isCompleted()) completer.complete({message("m", id, "u", "text of " + id)});
        }
        clock.flushMicrotasks();
    }
};

TEST_F(PreviewsTest, WaitsForAPauseReadsFiveAtATimeAndNeverReadsACachedPreviewAgain) {
    int notified = 0;
    auto stop = controller->addListener([&] { ++notified; });
    const auto seven = directs(7);
    const auto known = std::make_shared<const ConversationPreviewsController::Previews>(
        ConversationPreviewsController::Previews{{"c6", "known"}});
    controller->update(seven, known);
    EXPECT_EQ(notified, 1);
    clock.advance(ui::milliseconds(249));
    EXPECT_TRUE(order.empty());
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(order.size(), 5u);
    reads["c2"].completeError(ApiError("Boom", "boom"));
    answerAll();
    EXPECT_EQ(order.size(), 6u) << "the second batch: c5 (c6 has a known preview)";
    answerAll();
    EXPECT_EQ(controller->previews()->size(), 5u) << "failed reads leave no preview";
    EXPECT_EQ(controller->previews()->at("m0"), "text of c0");

    controller->update(seven, known);
    EXPECT_EQ(notified, 3) << "the same objects: nothing";
    controller->update(seven, std::make_shared<const ConversationPreviewsController::Previews>(*known));
    EXPECT_EQ(notified, 4) << "a new previews object notifies";
    clock.advance(ui::seconds(1));
    EXPECT_EQ(order.size(), 6u) << "same ids: no new reads";

    // A new conversation: only its preview and the failed one are read.
    auto more = std::make_shared<ChatState::Directs>(*seven);
    more->push_back(direct("c7", {"me"}, "m7"));
    controller->update(more, known);
    clock.advance(ui::milliseconds(250));
    EXPECT_EQ(std::vector<std::string>(order.begin() + 6, order.end()), (std::vector<std::string>{"c2", "c7"}));
    stop();
}

TEST_F(PreviewsTest, AChangeWithinThePauseOrADisposeCancelsTheRun) {
    controller->update(directs(2), nullptr);
    clock.advance(ui::milliseconds(200));
    controller->update(directs(3), nullptr);
    clock.advance(ui::milliseconds(200));
    EXPECT_TRUE(order.empty()) << "the pause starts again";
    clock.advance(ui::milliseconds(50));
    EXPECT_EQ(order.size(), 3u);
    controller->dispose();
    answerAll();
    EXPECT_TRUE(controller->previews()->empty()) << "nothing published after dispose";
    controller.reset();
    answerAll();
}

// --- the global room

TEST(GlobalRoomPreview, FollowsTheNewestMessageAndDropsADeletedOne) {
    ui::FakeClock clock;
    ManagerDirectory::instance().clear();
    ManagerDirectory::instance().remember(ChatManager{.id = "u1", .username = "Ann", .profilePicture = "pic"});
    auto chat = std::make_shared<FakeChat>();
    PendingReads<std::vector<ChatMessage>> newest;
    PendingReads<ChatMessage> single;
    GlobalRoomPreviewController controller({
        .connection = [chat] { return chat; },
        .readNewest = [&](const ChatRoom&) { return newest.next(); },
        .getMessage = [&](const ChatRoom&, std::string) { return single.next(); },
    });
    int notified = 0;
    auto stop = controller.addListener([&] { ++notified; });
    controller.setActive(true);
    EXPECT_EQ(chat->rooms, (std::vector<std::string>{"Global"}));
    chat->joined.complete();
    clock.flushMicrotasks();
    ASSERT_EQ(newest.calls, 1);
    newest.answer({message("b", "", "u1", "second")});
    clock.flushMicrotasks();
    auto preview = controller.preview();
    EXPECT_EQ(preview.authorLabel, "Ann");
    EXPECT_EQ(preview.authorPicture, "pic");
    EXPECT_EQ(preview.text, "second");

    chat->roomListener->onMessage(message("a", "", "u2", "older"));
    EXPECT_EQ(controller.preview().text, "second") << "an older message is ignored";

    // An update of another message while no read is pending: not read.
    chat->roomListener->onMessageUpdated("zzz");
    EXPECT_EQ(single.calls, 0);
    chat->roomListener->onMessageUpdated("b");
    single.fail(ApiError("MessageIdInvalid", "deleted"));
    clock.flushMicrotasks();
    EXPECT_FALSE(controller.preview().message) << "the deleted newest message is dropped";

    chat->roomListener->onMessage(message("c", "", "u1", "third"));
    chat->roomListener->onMessageUpdated("c");
    chat->roomListener->onMessage(message("d", "", "u1", "fourth"));
    single.fail(ApiError("MessageIdInvalid", "deleted"));
    clock.flushMicrotasks();
    EXPECT_EQ(controller.preview().text, "fourth") << "a newer message stays";

    controller.setActive(false);
    EXPECT_FALSE(chat->roomListener) << "unsubscribed";
    EXPECT_FALSE(controller.preview().message);
    EXPECT_GT(notified, 0);
    stop();
    controller.dispose();
}

}  // namespace
}  // namespace hv::testing
