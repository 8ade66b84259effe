// The small live sources: the team headline feed (notices for its teams, held back while hidden,
// language and team switches, superseded reads), the press review's pages, the watched-match binding
// and the crowd reactions of a match's chat room.

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/components/match_cards/watched_match.h"
#include "src/hooks/headline_feeds.h"
#include "src/hooks/match_crowd_reactions.h"
#include "src/hooks/watched_match_binding.h"
#include "src/nav/app_navigation.h"
#include "tests/src/state/stores/store_test_support.h"

namespace hv::testing {
namespace {

HeadlineItem item(const std::string& id, std::optional<std::string> team = std::nullopt) {
    return HeadlineItem{.id = id, .type = "UpsetWin", .teamId = std::move(team)};
}

std::vector<std::string> idsOf(const std::shared_ptr<const HeadlineItems>& items) {
    std::vector<std::string> out;
    if (items) {
        for (const auto& i : *items) out.push_back(i.id);
    }
    return out;
}

class HeadlinesTest : public ::testing::Test {
protected:
    void TearDown() override {
        feed.reset();
        review.reset();
        hub.connection.reset();
        clock.runAllTimers();
    }
    void notice(const std::string& team) {
        hub.peer.invokeClient("UpdateTeamHeadlines", ui::Json::object({{"teamId", team}}));
        clock.flushMicrotasks();
    }
    // Answers every waiting read with the same list, also those that the readiness of new topics
    // starts meanwhile.
    void answerAll(const HeadlineItems& items) {
        clock.flushMicrotasks();
        while (!reads.waiting.empty()) {
            while (!reads.waiting.empty()) reads.answer(items);
            clock.flushMicrotasks();
        }
    }
    void answerPages(const TeamHeadlinesPage& p) {
        clock.flushMicrotasks();
        while (!pages.waiting.empty()) {
            while (!pages.waiting.empty()) pages.answer(p);
            clock.flushMicrotasks();
        }
    }

    ui::FakeClock clock;
    HubFixture hub;
    PendingReads<HeadlineItems> reads;
    std::vector<std::string> teamsRead;
    std::unique_ptr<MyHeadlinesFeedController> feed = std::make_unique<MyHeadlinesFeedController>(
        [this](const std::string& team) {
            teamsRead.push_back(team);
            return reads.next();
        },
        [](const HeadlineItem& i) { return i.teamId; }, hub.connection);
    PendingReads<TeamHeadlinesPage> pages;
    std::vector<std::string> pageCalls;
    std::unique_ptr<TeamHeadlinesController> review = std::make_unique<TeamHeadlinesController>(
        hub.connection, [this](const std::string& team, std::int64_t offset, std::int64_t size) {
            pageCalls.push_back(team + "@" + std::to_string(offset) + "+" + std::to_string(size));
            return pages.next();
        });
};

TEST_F(HeadlinesTest, TheFeedFollowsItsTeamAndTheTeamsItsItemsConcern) {
    feed->sync("en", "T1");
    answerAll({item("h1", "T1"), item("h2", "T9")});
    ASSERT_EQ(idsOf(feed->items()), (std::vector<std::string>{"h1", "h2"}));
    const int before = reads.calls;

    notice("OTHER");
    EXPECT_EQ(reads.calls, before) << "an unrelated team";
    notice("T9");
    EXPECT_EQ(reads.calls, before + 1) << "a team an item concerns";
    answerAll({item("h3", "T1")});
    const int settled = reads.calls;

    // Hidden: three notices, one refresh on return.
    feed->setActive(false);
    notice("T1");
    notice("T1");
    notice("T1");
    EXPECT_EQ(reads.calls, settled);
    EXPECT_TRUE(feed->refreshPending());
    feed->setActive(true);
    EXPECT_EQ(reads.calls, settled + 1);
    answerAll({item("h3", "T1")});

    // A language switch re-reads and keeps the items meanwhile; a team switch forgets them.
    feed->sync("it", "T1");
    EXPECT_EQ(idsOf(feed->items()), (std::vector<std::string>{"h3"}));
    answerAll({item("h3", "T1")});
    feed->sync("it", "T2");
    EXPECT_EQ(feed->items(), nullptr);
    answerAll({item("t2", "T2")});
    EXPECT_EQ(idsOf(feed->items()), (std::vector<std::string>{"t2"}));
}

TEST_F(HeadlinesTest, TheFeedDropsSupersededReadsAndKeepsFailuresUntilTheNextRefresh) {
    feed->sync("en", "T1");
    feed->sync("en", "T2");
    clock.flushMicrotasks();
    // The former team's reads answer; every read for the new one fails.
    for (std::size_t answered = 0; !reads.waiting.empty(); clock.flushMicrotasks()) {
        if (teamsRead.at(answered++) == "T1") {
            reads.answer({item("stale", "T1")});
            EXPECT_EQ(feed->items(), nullptr) << "the read for the former team does not count";
        } else {
            reads.fail(ApiError("Busy", "busy"));
        }
    }
    ASSERT_TRUE(feed->error());
    feed->refresh();
    EXPECT_FALSE(feed->error());
    answerAll({item("ok", "T2")});
    EXPECT_EQ(idsOf(feed->items()), (std::vector<std::string>{"ok"}));

    const int calls = reads.calls;
    feed->sync("en", "");
    clock.flushMicrotasks();
    EXPECT_EQ(reads.calls, calls) << "no team: no read";
    EXPECT_EQ(feed->items(), nullptr);
}

TeamHeadlinesPage page(std::vector<std::string> ids, std::int64_t offset, std::int64_t asked) {
    TeamHeadlinesPage p;
    for (const auto& id : ids) p.items.push_back(item(id));
    p.hasMore = static_cast<std::int64_t>(ids.size()) == asked;
    p.nextOffset = offset + static_cast<std::int64_t>(ids.size());
    return p;
}

std::vector<std::string> range(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

TEST_F(HeadlinesTest, ThePressReviewPagesWithoutDuplicatesAndRefreshesWhatIsShown) {
    review->sync("en", "T");
    answerPages(page(range("a", 0, 10), 0, 10));
    EXPECT_TRUE(review->hasMore());
    review->loadMore();
    review->loadMore();  // already loading: nothing more
    EXPECT_EQ(pages.waiting.size(), 1u);
    auto second = range("a", 8, 18);  // two repeats
    answerPages(page(second, 10, 10));
    EXPECT_EQ(review->items()->size(), 18u);
    review->loadMore();
    answerPages(page(range("b", 0, 30), 20, 10));  // a long page is taken whole
    review->loadMore();
    answerPages(page({"c"}, 50, 10));
    EXPECT_FALSE(review->hasMore()) << "a short page ends the paging";
    review->loadMore();
    EXPECT_TRUE(pages.waiting.empty());

    pageCalls.clear();
    review->refresh();
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"T@0+30"})) << "what is shown, at most 30";
    answerPages(page(range("a", 0, 30), 0, 30));
    EXPECT_TRUE(review->hasMore());

    // A failed load of more is what retry repeats; a failed refresh is refreshed.
    pageCalls.clear();
    review->loadMore();
    pages.fail(ApiError("Busy", "busy"));
    clock.flushMicrotasks();
    EXPECT_TRUE(review->retryLoadsMore());
    review->retry();
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"T@30+10", "T@30+10"}));
    answerPages(page({}, 30, 10));

    review->sync("en", "U");
    EXPECT_EQ(review->items(), nullptr);
    EXPECT_FALSE(review->hasMore());
    answerPages(page({}, 0, 10));
    pageCalls.clear();
    notice("T");
    notice("U");
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"U@0+10"})) << "only the current team's notices; a new team starts at 10";
}

TEST(WatchedMatchBinding, FollowsTheMatchRouteAndStopsWhenUnbound) {
    ui::FakeClock clock;
    auto route = std::make_shared<ui::ValueNotifier<HvRoute>>(HvRoute{.name = "Home"});
    liveScoreWatchedMatchId().setValue("leftover");
    auto unbind = bindWatchedMatch(route);
    EXPECT_EQ(liveScoreWatchedMatchId().value(), std::nullopt) << "applied at once";
    struct Case {
        const char* name;
        HvRoute route;
        std::optional<std::string> watched;
    } cases[] = {
        {"match", HvRoute{.name = "Match", .params = ui::JsonObject{{"matchId", "m1"}}}, "m1"},
        {"number id", HvRoute{.name = "Match", .params = ui::JsonObject{{"matchId", 7}}}, std::nullopt},
        {"no id", HvRoute{.name = "Match"}, std::nullopt},
        {"other page", HvRoute{.name = "Player", .params = ui::JsonObject{{"matchId", "m1"}}}, std::nullopt},
    };
    for (const auto& c : cases) {
        route->setValue(c.route);
        EXPECT_EQ(liveScoreWatchedMatchId().value(), c.watched) << c.name;
    }
    route->setValue(HvRoute{.name = "Match", .params = ui::JsonObject{{"matchId", "m2"}}});
    unbind();
    route->setValue(HvRoute{.name = "Home"});
    EXPECT_EQ(liveScoreWatchedMatchId().value(), "m2") << "unbound";
    route.reset();
    unbind();  // after the notifier is gone: harmless
    liveScoreWatchedMatchId().setValue(std::nullopt);
}

TEST(WatchedMatchBinding, FollowsTheApplicationsNavigation) {
    ui::FakeClock clock;
    auto navigation = HvAppNavigation::create(/*useMobileTabs*/ false);
    auto unbind = bindWatchedMatch(navigation);
    ASSERT_TRUE(navigation->navigate("Match", RouteParams{{"matchId", "m9"}}));
    clock.flushMicrotasks();
    EXPECT_EQ(liveScoreWatchedMatchId().value(), "m9");
    navigation->goBack();
    clock.flushMicrotasks();
    EXPECT_EQ(liveScoreWatchedMatchId().value(), std::nullopt) << "leaving the match page";
    unbind();
    navigation->dispose();
}

// --- crowd reactions

class RoomChat final : public ChatConnection {
public:
    ChatConnectionStatus status() const override { return ChatConnectionStatus::connected; }
    ui::Remover addStatusListener(std::function<void(ChatConnectionStatus)>) override { return [] {}; }
    ui::Remover addDirectListener(std::function<void(const ChatDirect&)>) override { return [] {}; }
    ui::Remover addMessageListener(std::function<void(const ChatMessage&)>) override { return [] {}; }
    ui::Future<void> start() override { return ui::Future<void>::value(); }
    ui::Future<void> stop() override { return ui::Future<void>::value(); }
    ChatSubscription subscribe(const ChatRoom& room, ChatRoomListener listener) override {
        joined.push_back(room.chatType() + ":" + room.conversationId());
        this->listener = std::move(listener);
        return ChatSubscription{ui::Future<void>::error(ChatUnavailableError()), [this] { this->listener.reset(); }};
    }
    ui::Future<std::string> sendMessage(const ChatRoom&, std::string, std::vector<ChatMetadataEntry>) override {
        return ui::Future<std::string>::value("");
    }
    void post(const std::string& id, const std::string& content, const std::string& type = "Message",
              bool deleted = false) {
        ui::JsonObject json{{"id", id},
                            {"messageType", type},
                            {"content", content},
                            {"deletedAt", deleted ? ui::Json("2026-01-01T00:00:00Z") : ui::Json(nullptr)}};
        if (listener) listener->onMessage(ChatMessage(ChatMessage::Fields{std::move(json)}));
    }
    std::vector<std::string> joined;
    std::optional<ChatRoomListener> listener;
};

TEST(MatchCrowdReactions, SixEmojiAMessageTwelveReactionsAndOneRoomAtATime) {
    ui::FakeClock clock;
    auto chat = std::make_shared<RoomChat>();
    MatchCrowdReactionsController reactions({.connection = [chat] { return chat; }, .wallClock = [] { return 42; }});
    reactions.watch("m1");
    reactions.watch("m1");
    clock.flushMicrotasks();
    EXPECT_EQ(chat->joined, (std::vector<std::string>{"Match:m1"})) << "a failed join is ignored; the same id joins once";

    chat->post("x1", "🔥🔥🔥🔥🔥🔥🔥🔥 wow");
    ASSERT_EQ(reactions.value().size(), 1u);
    EXPECT_EQ(reactions.value()[0].emoji.size(), 6u);
    EXPECT_EQ(reactions.value()[0].atMs, 42);
    chat->post("x1", "🔥");
    chat->post("x2", "no emoji");
    chat->post("x3", "🔥", "ServiceMessage");
    chat->post("x4", "🔥", "Message", /*deleted*/ true);
    EXPECT_EQ(reactions.value().size(), 1u) << "repeats, plain text, service and deleted messages add nothing";
    for (int i = 0; i < 12; ++i) chat->post("y" + std::to_string(i), "👏");
    ASSERT_EQ(reactions.value().size(), kCrowdReactionLimit);
    EXPECT_EQ(reactions.value().front().messageId, "y0") << "the oldest went";

    reactions.watch("m2");
    EXPECT_TRUE(reactions.value().empty());
    EXPECT_EQ(chat->joined.back(), "Match:m2");
    reactions.watch("");
    EXPECT_FALSE(chat->listener) << "no match: no room";
    reactions.dispose();
}

}  // namespace
}  // namespace hv::testing
