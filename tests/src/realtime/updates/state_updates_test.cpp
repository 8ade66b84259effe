// State events against a read cache: what each event drops, subscriptions, handles and revisions.

#include "src/realtime/updates/state_updates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/change_channels.h"
#include "src/api/read_cache.h"
#include "src/auth/auth_session.h"
#include "src/realtime/state_events.h"
#include "src/realtime/updates/live_score_link.h"
#include "src/realtime/updates/read_invalidation.h"
#include "src/realtime/updates/realtime_services.h"
#include "src/services/live_score/live_score_feed.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

namespace hv {
namespace {

using testing_hub::FakeHubPeer;

class StateUpdatesTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    AuthSession session;
    RequestActivity activity;
    std::unique_ptr<ApiClient> client = makeClient();
    ScopedApiClientOverride useClient{*client};
    FakeHubPeer peer;
    std::shared_ptr<StateConnection> connection = std::make_shared<StateConnection>(StateConnectionOptions{
        .hubFactory =
            [this](const std::string& url) {
                return HubConnection::create({.url = url,
                                              .headers = [] { return ui::HttpHeaders{}; },
                                              .logger = [](HubLogLevel, std::string_view) {},
                                              .connector = peer.connector()});
            },
        .hubUrl = "https://hub.test/hubs/state",
        .logger = [](std::string_view) {},
    });

    std::unique_ptr<ApiClient> makeClient() {
        http->setResponder([](const ui::HttpRequest&) {
            return std::optional<ui::HttpResponse>(
                ui::HttpResponse{.status = 200, .bytes = R"({"response":1})"});
        });
        ApiClientConfig config;
        config.transport = std::make_shared<DefaultHttpTransport>(http);
        config.baseUrl = "https://api.test";
        config.beforeRequest = [this] {
            return connection ? connection->waitForHolds() : ui::Future<void>::value();
        };
        config.session = &session;
        config.activity = &activity;
        return std::make_unique<ApiClient>(config);
    }

    void TearDown() override {
        connection.reset();
        clock.runAllTimers();
    }

    // Holds a read of each path (no body) until far in the future.
    void holdReads(const std::vector<std::string>& paths) {
        for (const auto& path : paths) {
            client->reads()
                .read<ui::Json>(
                    path, nullptr,
                    {.holdUntil = [](const ui::Json&) { return std::optional<std::int64_t>(4e12); }})
                .ignore();
        }
        clock.flushMicrotasks();
        for (const auto& path : paths) ASSERT_TRUE(client->reads().isHeld(path)) << path;
    }
    std::set<std::string> held(const std::vector<std::string>& paths) const {
        std::set<std::string> out;
        for (const auto& path : paths) {
            if (client->reads().isHeld(path)) out.insert(path);
        }
        return out;
    }
};

const std::vector<std::string> kReads = {"/team/GetMyTeams", "/player/GetPlayer",          "/press/GetNews",
                                         "/market/Search",   "/matchviewer/GetLiveScores", "/user/GetMe",
                                         "/user/GetProfile"};

TEST(StateEventTable, ForwardsEveryNamedEventOnceAndSharesTheTeamWidePrefixes) {
    std::set<std::string_view> names;
    for (const auto& entry : stateEventTable()) EXPECT_TRUE(names.insert(entry.event).second) << entry.event;
    EXPECT_EQ(names.size(), 62u);  // the 61 state events and the live score
    EXPECT_TRUE(names.count("UpdateLiveScore"));

    EXPECT_EQ(statePathPrefixesOfEvents({"UpdateTeamRoster", "UpdateTeamEconomy", "UpdateBuddies"}),
              (std::vector<std::string>{"/team/", "/player/", "/sportcity/", "/economy/", "/training/",
                                        "/draft/", "/staff/", "/tactic/", "/scrimmage/", "/fansurvey/",
                                        "/press/", "/team/GetManagedTeam", "/friend/", "/user/GetProfile"}));
    EXPECT_EQ(statePathPrefixesOfEvents({"UpdateMatchViewer"}),
              (std::vector<std::string>{"/match/", "/matchviewer/", "/scoreboard/", "/team/GetTeamCalendar",
                                        "/team/GetNextMatch"}));
    EXPECT_TRUE(
        statePathPrefixesOfEvents({"ForumThreadTyping", "UpdateSeasonTurnedOver", "NoSuchEvent"}).empty());
}

TEST_F(StateUpdatesTest, EventsDropTheirReadsBeforeTheCallbackRuns) {
    holdReads(kReads);
    std::vector<std::string> seen;
    int renames = 0;
    auto removeRename = addRenameListener([&] { ++renames; });
    auto subscription = subscribeStateUpdates(
        {"UpdateTeamRoster", "UpdateLiveActivity", "UpdateLiveScore", "UpdateUserProfile"},
        [&](const std::string& event, const ui::Json& payload) {
            seen.push_back(event + " " + payload.dump());
            if (event == "UpdateTeamRoster") {
                EXPECT_EQ(held(kReads), (std::set<std::string>{"/market/Search", "/matchviewer/GetLiveScores",
                                                               "/user/GetMe", "/user/GetProfile"}));
            }
        },
        {.connection = connection});
    clock.flushMicrotasks();
    peer.invokeClient("UpdateTeamRoster", ui::Json::object({{"teamId", "T"}}));
    peer.invokeClient("UpdateLiveActivity", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(held(kReads).size(), 4u);  // live activity drops nothing
    EXPECT_EQ(renames, 0);
    peer.invokeClient("UpdateLiveScore", ui::Json::object({{"matchId", "M"}}));
    peer.invokeClient("UpdateUserProfile", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(held(kReads), (std::set<std::string>{"/market/Search", "/user/GetMe"}));
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"UpdateTeamRoster {\"teamId\":\"T\"}", "UpdateLiveActivity {}",
                                        "UpdateLiveScore {\"matchId\":\"M\"}", "UpdateUserProfile {}"}));

    subscription->dispose();
    peer.invokeClient("UpdateTeamRoster", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen.size(), 4u);
    removeRename();
}

TEST_F(StateUpdatesTest, AResyncDropsTheReadsOfEachSubscriptionThenRunsItsCallback) {
    std::vector<std::string> order;
    auto roster = subscribeStateUpdates(
        {"UpdateTeamRoster"}, {},
        {.connection = connection, .onResync = [&] {
             order.push_back(client->reads().isHeld("/player/GetPlayer") ? "roster:stale" : "roster");
         }});
    auto profile =
        subscribeStateUpdates({"UpdateUserProfile"}, {},
                              {.connection = connection, .onResync = [&] { order.push_back("profile"); }});
    clock.flushMicrotasks();
    holdReads(kReads);
    peer.socket()->fail("reset");
    clock.advance(ui::seconds(1));
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"profile", "roster"}));
    EXPECT_EQ(held(kReads),
              (std::set<std::string>{"/market/Search", "/matchviewer/GetLiveScores", "/user/GetMe"}));
}

TEST_F(StateUpdatesTest, ReadinessHoldsRequestsAndFollowsTheJoins) {
    auto empty = subscribeStateUpdates({}, {}, {.connection = connection});
    EXPECT_TRUE(empty->ready().value());
    clock.flushMicrotasks();
    EXPECT_EQ(peer.attempts(), 0u);  // nothing to follow: the hub is not started

    peer.completeInvocations = false;
    int readies = 0;
    auto team = subscribeStateUpdates(
        {"UpdateTeamRoster"}, {},
        {.connection = connection, .onReady = [&] { ++readies; }, .topics = {{StateTopicKind::team, "T1"}}});
    auto request = apiPost("/team/Rename");
    clock.flushMicrotasks();
    EXPECT_FALSE(team->ready().value());
    EXPECT_EQ(http->requestCount(), 0u);  // waits until the topic is joined
    peer.completeLater(peer.invocations()[0]);
    clock.flushMicrotasks();
    EXPECT_TRUE(team->ready().value());
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(http->requestCount(), 1u);

    // A join the server refuses still ends the wait, without onReady; a join that never ends is
    // waited for 5 s at most.
    peer.completeInvocations = true;
    peer.completion = [](const testing_hub::ReceivedInvocation& call) {
        return R"({"type":3,"invocationId":")" + call.id + R"(","error":"Not allowed"})";
    };
    auto refused = subscribeStateUpdates(
        {}, {},
        {.connection = connection, .onReady = [&] { ++readies; }, .topics = {{StateTopicKind::team, "T2"}}});
    clock.flushMicrotasks();
    EXPECT_TRUE(refused->ready().value());
    EXPECT_EQ(readies, 1);

    peer.completeInvocations = false;
    auto stuck =
        subscribeStateUpdates({}, {}, {.connection = connection, .topics = {{StateTopicKind::team, "T3"}}});
    auto later = apiPost("/team/Rename");
    clock.advance(ui::milliseconds(4999));
    EXPECT_EQ(http->requestCount(), 1u);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(http->requestCount(), 2u);
    EXPECT_FALSE(stuck->ready().value());
    request.ignore();
    later.ignore();
}

TEST_F(StateUpdatesTest, ALocalTacticChangeRunsOnResyncOfSubscriptionsThatFollowTactics) {
    int tactics = 0;
    int calendar = 0;
    int roster = 0;
    auto a = subscribeStateUpdates({"UpdateTeamTactics"}, {},
                                   {.connection = connection, .onResync = [&] { ++tactics; }});
    auto b = subscribeStateUpdates({"UpdateCalendar"}, {},
                                   {.connection = connection, .onResync = [&] { ++calendar; }});
    auto c = subscribeStateUpdates({"UpdateTeamRoster"}, {},
                                   {.connection = connection, .onResync = [&] { ++roster; }});
    clock.flushMicrotasks();
    notifyTacticChanged();
    EXPECT_EQ(tactics, 1);
    EXPECT_EQ(calendar, 1);
    EXPECT_EQ(roster, 0);
    a->dispose();
    notifyTacticChanged();
    EXPECT_EQ(tactics, 1);
    EXPECT_EQ(calendar, 2);
}

TEST_F(StateUpdatesTest, AHandleKeepsItsSubscriptionWhileItsInputsStayTheSame) {
    StateUpdatesHandle handle(connection);
    std::vector<std::string> seen;
    const std::vector<StateTopic> topics = {{StateTopicKind::team, "T1"}};
    handle.bind({"UpdateTeamRoster", "UpdateTeamStats"},
                [&](const std::string&, const ui::Json&) { seen.push_back("first"); }, {},
                {.topics = topics});
    clock.flushMicrotasks();
    EXPECT_TRUE(handle.live().value());
    handle.bind({"UpdateTeamRoster", "UpdateTeamStats"},
                [&](const std::string&, const ui::Json&) { seen.push_back("second"); }, {},
                {.topics = topics});
    clock.flushMicrotasks();
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeTeam"}));
    peer.invokeClient("UpdateTeamRoster", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen, (std::vector<std::string>{"second"}));

    // Another order of the names is another subscription; the old one is gone.
    peer.completeInvocations = false;
    handle.bind({"UpdateTeamStats", "UpdateTeamRoster"},
                [&](const std::string&, const ui::Json&) { seen.push_back("third"); }, {},
                {.topics = topics});
    EXPECT_FALSE(handle.live().value());
    clock.flushMicrotasks();
    peer.invokeClient("UpdateTeamRoster", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "third"}));
    handle.dispose();
    peer.invokeClient("UpdateTeamRoster", ui::Json::object());
    clock.flushMicrotasks();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StateUpdatesTest, ARevisionCountsRelevantUpdatesAndResyncs) {
    StateUpdateRevision revision(connection);
    revision.listen({"UpdateTeamHeadlines"},
                    {.shouldRefresh = [](const std::string&, const ui::Json& payload) {
                        return payload["teamId"] == ui::Json("MINE");
                    }});
    clock.flushMicrotasks();
    peer.invokeClient("UpdateTeamHeadlines", ui::Json::object({{"teamId", "OTHER"}}));
    peer.invokeClient("UpdateTeamHeadlines", ui::Json::object({{"teamId", "MINE"}}));
    clock.flushMicrotasks();
    EXPECT_EQ(revision.revision().value(), 1);
    peer.socket()->fail("reset");
    clock.advance(ui::seconds(1));
    EXPECT_EQ(revision.revision().value(), 2);
    revision.dispose();
}

TEST_F(StateUpdatesTest, TheLiveScoreFeedHearsItsEventAndJoinsMatchTopics) {
    holdReads(kReads);
    LiveScoreConnection link = liveScoreConnectionOver(connection);
    std::vector<std::string> scores;
    auto stop =
        link.onEvent("UpdateLiveScore", [&](const ui::Json& payload) { scores.push_back(payload.dump()); });
    auto leave = link.subscribeMatch("M1");
    clock.flushMicrotasks();
    peer.invokeClient("UpdateLiveScore", ui::Json::object({{"matchId", "M1"}, {"home", 12}}));
    clock.flushMicrotasks();
    EXPECT_EQ(scores, (std::vector<std::string>{R"({"matchId":"M1","home":12})"}));
    EXPECT_FALSE(client->reads().isHeld("/matchviewer/GetLiveScores"));
    EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeMatch"}));
    EXPECT_EQ(peer.invocations()[0].arguments, (ui::JsonArray{ui::Json("M1")}));
    leave();
    stop();
    clock.flushMicrotasks();
    EXPECT_EQ(peer.targets().back(), "UnsubscribeMatch");
}

TEST_F(StateUpdatesTest, InstalledRealtimeServicesGiveTheLiveScoreFeedItsHubAndItsServerRead) {
    installRealtimeServices(connection);
    std::vector<std::string> bodies;
    http->setResponder([&](const ui::HttpRequest& request) {
        bodies.push_back(request.url + " " + std::get<std::string>(request.body));
        return std::optional<ui::HttpResponse>(ui::HttpResponse{
            .status = 200, .bytes = R"({"response":{"matches":[{"matchId":"M1","isLive":false}]}})"});
    });
    {
        LiveScoreFeed feed;
        auto stop = feed.watch("M1", [] {});
        clock.advance(ui::milliseconds(30));
        EXPECT_EQ(
            bodies,
            (std::vector<std::string>{R"(https://api.test/matchviewer/GetLiveScores {"matchIds":["M1"]})"}));
        EXPECT_EQ(feed.snapshotOf("M1").status, LiveScoreStatus::off);
        EXPECT_EQ(peer.targets(), (std::vector<std::string>{"SubscribeMatch"}));
        stop();
    }
    setLiveScoreConnectionFactory({});
}

}  // namespace
}  // namespace hv
