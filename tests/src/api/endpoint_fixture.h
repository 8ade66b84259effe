#pragma once
// Drives the endpoint objects over the scripted transport and checks each call against a table row:
// the path and body sent, the cached reads it dropped afterwards and the change notices it raised.
//
// Dropped reads are observed through probes: before every row, one held read of each probe path is
// put in the cache; the row lists the probes that are gone afterwards. The notices are recorded in
// order as short texts ("economy", "player:p1:updated", "tactic", "bookmark-deleted:b1:p1", ...).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/bookmark_api.h"
#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/read_cache.h"
#include "tests/src/api/api_test_fixture.h"

namespace hv::testing {

struct EndpointCase {
    const char* name;
    std::function<ui::Future<void>()> call;
    const char* path;
    // The JSON text of the body sent; nullptr when the request has no body.
    const char* body;
    // The probes the call drops after a successful reply.
    std::vector<std::string> dropped = {};
    std::vector<std::string> events = {};
    const char* reply = R"({"response":{}})";
    // The probes dropped when the server refuses the call (writes drop nothing then, with the
    // exception of the tactic writes).
    std::vector<std::string> droppedOnFailure = {};
};

// Turns any call into a task without result, for the tables.
template <class T>
ui::Future<void> done(const ui::Future<T>& call) {
    if constexpr (std::is_void_v<T>) {
        return call;
    } else {
        return call.then([](const T&) {});
    }
}

class EndpointFixture : public ApiFixture {
protected:
    EndpointFixture() : override_(*client) {
        BookmarkApi::resetBookmarkMemory();
        removers_.push_back(listenEconomyChanges([this] { events.push_back("economy"); }));
        removers_.push_back(addPlayerEventListener([this](const PlayerChange& change) {
            events.push_back("player:" + change.playerId + ":" + change.kind);
        }));
        removers_.push_back(addTacticEventListener([this] { events.push_back("tactic"); }));
        removers_.push_back(onBookmarkChanged([this](const BookmarkChange& change) {
            events.push_back(std::visit(
                [](const auto& c) -> std::string {
                    using C = std::decay_t<decltype(c)>;
                    if constexpr (std::is_same_v<C, PlayerBookmarkCreated>) {
                        return "bookmark-player:" + c.bookmarkId + ":" + c.playerId;
                    } else if constexpr (std::is_same_v<C, StaffBookmarkCreated>) {
                        return "bookmark-staff:" + c.bookmarkId + ":" + c.staffId;
                    } else if constexpr (std::is_same_v<C, MatchBookmarkCreated>) {
                        return "bookmark-match:" + c.bookmarkId + ":" + c.matchId;
                    } else {
                        return "bookmark-deleted:" + c.bookmarkId + ":" + c.playerId.value_or("none");
                    }
                },
                change));
        }));
    }
    ~EndpointFixture() override {
        for (auto& remove : removers_) remove();
        BookmarkApi::resetBookmarkMemory();
    }

    // Adds a recorder of another channel (removed with the fixture).
    void record(ui::Remover remover) { removers_.push_back(std::move(remover)); }

    // Every read prefix a write of these objects drops, as one held read each.
    static const std::vector<std::string>& probes() {
        static const std::vector<std::string> list{
            "/auction/GetAuction",
            "/bookmark/GetMyBookmarks",
            "/calendar/GetSubscriptions",
            "/competition/GetMyPrivateLeagues",
            "/draft/GetTeamDraft",
            "/draft/GetTeamDraftPlayers",
            "/economy/GetSummary",
            "/federation/GetFederation",
            "/federation/GetMembers",
            "/federation/GetMyFederations",
            "/federation/ListFederations",
            "/forum/GetBoard",
            "/forum/GetBoardModerators",
            "/forum/GetGuide",
            "/forum/GetGuideQueue",
            "/forum/GetHome",
            "/forum/GetHomeActivity",
            "/forum/GetHomeBoards",
            "/forum/GetRelatedGuides",
            "/forum/GetReports",
            "/forum/GetThread",
            "/forum/GetThreadReferences",
            "/forum/ListBoards",
            "/forum/ListGuides",
            "/market/GetMarketAds",
            "/market/GetMarketTradeDeadlines",
            "/market/GetSuggestedPlayer",
            "/nationalstaff/ExportProspects",
            "/nationalstaff/GetClubSharing",
            "/nationalstaff/GetMyStaffPosts",
            "/nationalstaff/GetProspects",
            "/nationalstaff/GetStaff",
            "/player/GetPlayer",
            "/press/GetComments",
            "/press/GetPost",
            "/press/GetTeamPosts",
            "/proposal/GetProposal",
            "/proposal/GetProposals",
            "/sportcity/GetArena",
            "/sportcity/GetArenaHistory",
            "/sportcity/GetBuildings",
            "/sportcity/GetCityAppearance",
            "/staff/GetInternalHirePlayers",
            "/staff/GetStaff",
            "/tactic/GetTeamTactics",
            "/team/GetCalendar",
            "/team/GetManagedTeam",
            "/team/GetMyTeams",
            "/team/GetNextMatch",
            "/team/GetSchedule",
            "/team/GetTraining",
            "/team/GetTrainingHistory",
            "/teamregistration/GetStatus",
            "/user/GetMe",
            "/user/GetProfile",
            "/user/GetSidebarPins",
        };
        return list;
    }

    // Holds a read of every probe that is not held yet.
    void seedProbes() {
        answer(200, R"({"response":{}})");
        for (const auto& path : probes()) {
            if (reads().isHeld(probeKey(path))) continue;
            reads()
                .read<ui::Json>(path, probeBody(), {.holdUntil = [](const ui::Json&) { return latestMs(); }})
                .ignore();
        }
        flush();
        for (const auto& path : probes()) ASSERT_TRUE(reads().isHeld(probeKey(path))) << path;
    }

    std::vector<std::string> droppedProbes() {
        std::vector<std::string> gone;
        for (const auto& path : probes()) {
            if (!reads().isHeld(probeKey(path))) gone.push_back(path);
        }
        std::sort(gone.begin(), gone.end());
        return gone;
    }

    // The path and JSON body text of the n-th request from the end (0: the last).
    std::string pathOf(std::size_t fromEnd = 0) {
        const auto& all = http->exchanges();
        const std::string url = all.at(all.size() - 1 - fromEnd)->request().url;
        return url.substr(std::string("https://api.test").size());
    }
    std::string bodyOf(std::size_t fromEnd = 0) {
        const auto& all = http->exchanges();
        const auto* text = std::get_if<std::string>(&all.at(all.size() - 1 - fromEnd)->request().body);
        return text != nullptr ? *text : std::string("<none>");
    }

    // Runs every row twice: answered with its reply, then refused by the server.
    void runCases(const std::vector<EndpointCase>& cases) {
        for (const auto& row : cases) {
            SCOPED_TRACE(row.name);
            runOnce(row, row.reply, true);
            runOnce(row, R"({"error":{"code":"Refused","description":"no"}})", false);
        }
    }

    std::vector<std::string> events;

private:
    static std::int64_t latestMs() { return 8'640'000'000'000'000; }
    // A body no call sends, so that a probe never answers a call's own read.
    static ui::Json probeBody() { return ui::Json::object({{"probe", true}}); }
    static std::string probeKey(const std::string& path) { return readCacheKey(path, probeBody()); }

    void runOnce(const EndpointCase& row, const char* reply, bool succeeds) {
        seedProbes();
        events.clear();
        answer(succeeds ? 200 : 400, reply);
        const std::size_t before = http->requestCount();
        ui::Future<void> call = row.call();
        flush();
        ASSERT_TRUE(call.isComplete()) << "the call is still pending";
        if (succeeds) {
            if (call.hasError()) {
                ADD_FAILURE() << "the call failed: " << describeError(call.errorPtr());
                return;
            }
        } else {
            EXPECT_TRUE(call.hasError()) << "a refused call succeeded";
            call.ignore();
        }
        ASSERT_EQ(http->requestCount(), before + 1) << "one request per call";
        EXPECT_EQ(pathOf(), row.path);
        EXPECT_EQ(bodyOf(), row.body != nullptr ? std::string(row.body) : std::string("<none>"));
        std::vector<std::string> expected = succeeds ? row.dropped : row.droppedOnFailure;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(droppedProbes(), expected) << (succeeds ? "after success" : "after a refusal");
        EXPECT_EQ(events, succeeds ? row.events : std::vector<std::string>{})
            << (succeeds ? "after success" : "after a refusal");
        reads().invalidate(row.path);  // whatever the call itself left held
    }

    ScopedApiClientOverride override_;
    std::vector<ui::Remover> removers_;
};

}  // namespace hv::testing
