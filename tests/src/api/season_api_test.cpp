#include "src/api/season_api.h"

#include <gtest/gtest.h>

#include "src/api/championship_belt_api.h"
#include "src/api/club_legacy_api.h"
#include "src/api/mvp_vote_api.h"
#include "src/api/player_card_bookmarks.h"
#include "src/api/promotion_race_api.h"
#include "src/api/season_celebration_api.h"
#include "src/api/season_recap_api.h"
#include "src/api/season_rhythm_api.h"
#include "src/api/team_api.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_table_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class SeasonApiTest : public EndpointTableFixture {};

TEST(SeasonHold, AListIsHeldUntilItsLastSeasonEnds) {
    const std::int64_t now = *parseJsDate("2026-03-10T12:00:00Z");
    auto listing = [](const char* json) { return SeasonListing::fromJson(Json::parse(json)); };
    struct Case {
        const char* name;
        const char* listing;
        std::optional<std::int64_t> until;
    };
    const Case cases[] = {
        {"the last season ends next week",
         R"({"seasons":[{"endDate":"2025-06-01"},{"endDate":"2026-03-17"}]})",
         parseJsDate("2026-03-17T23:59:59.999Z")},
        {"an open season is never held", R"({"seasons":[{"endDate":"2026-03-17"},{"endDate":""}]})",
         std::nullopt},
        {"a missing end is an open season", R"({"seasons":[{"id":"S1"}]})", std::nullopt},
        {"the last season ended yesterday", R"({"seasons":[{"endDate":"2026-03-09"}]})", std::nullopt},
        {"an unreadable end is skipped", R"({"seasons":[{"endDate":"soon"},{"endDate":"2026-04-01"}]})",
         parseJsDate("2026-04-01T23:59:59.999Z")},
        {"no readable end", R"({"seasons":[{"endDate":"soon"}]})", std::nullopt},
        {"no seasons", "{}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(holdSeasonsUntilTheLastOneEnds(listing(c.listing), now), c.until);
    }
}

TEST_F(SeasonApiTest, SeasonListsAreHeldAndTheOffseasonStateCanBeForced) {
    reply("/season/GetSeasons", R"({"seasons":[{"id":"S1","endDate":"2026-06-30"}]})");
    SeasonApi seasons(*client);
    TeamApi teams(*client);
    const std::size_t from = mark();
    await(seasons.getSeasons());
    await(seasons.getSeasons());
    await(teams.getSeasons());
    await(teams.getSeasons());
    // The two lists are two reads ({} and the first page of 100), each asked once.
    EXPECT_EQ(pathsSince(from).size(), 2u);
    EXPECT_EQ(bodyOf(from), "{}");
    EXPECT_EQ(bodyOf(from + 1), R"({"offset":0,"size":100})");

    hold();
    auto state = seasons.getOffseasonState();
    auto shared = seasons.getOffseasonState();
    auto forced = seasons.getOffseasonState(true);
    flush();
    ASSERT_EQ(http->pending().size(), 2u);
    for (const auto& exchange : http->pending())
        exchange->reply(200, R"({"response":{"isInProgress":true}})");
    EXPECT_TRUE(await(state).isInProgress());
    await(shared);
    await(forced);

    serveReplies();
    reply("/season/GetCalendar", "null");
    EXPECT_EQ(await(seasons.getCalendar()), std::nullopt);
    reply("/season/GetCalendar", R"({"number":3})");
    EXPECT_NE(failureOf(seasons.getCalendar()),
              nullptr);  // the strict reader refuses a calendar without dates
}

TEST_F(SeasonApiTest, SeasonViewsSendTheirPathAndBody) {
    const SeasonRhythmApi rhythm(*client);
    const SeasonRecapApi recap(*client);
    const MvpVoteApi mvp(*client);
    const PromotionRaceApi race(*client);
    const ChampionshipBeltApi belt(*client);
    const ClubLegacyApi legacy(*client);
    const SeasonCelebrationApi celebration(*client);
    using std::chrono::microseconds;
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"rhythm with the team alone", [&] { return discard(rhythm.getSeasonRhythm("T1")); },
         "/seasonrhythm/GetSeasonRhythm", R"({"teamId":"T1"})"},
        {"rhythm before a moment, to the microsecond",
         [&] {
             return discard(rhythm.getSeasonRhythm(
                 "T1", "S1",
                 Microseconds(microseconds(*parseJsDate("2026-03-30T10:00:00.123Z") * 1000 + 456))));
         },
         "/seasonrhythm/GetSeasonRhythm",
         R"({"teamId":"T1","boardSeasonId":"S1","weeklyRecapBefore":"2026-03-30T10:00:00.123456Z"})"},
        {"rhythm before a whole millisecond",
         [&] { return discard(rhythm.getSeasonRhythm("T1", std::nullopt, Microseconds(microseconds(-1)))); },
         "/seasonrhythm/GetSeasonRhythm",
         R"({"teamId":"T1","weeklyRecapBefore":"1969-12-31T23:59:59.999999Z"})"},
        {"recap of the latest season", [&] { return discard(recap.getSeasonRecap("T1")); },
         "/seasonrecap/GetSeasonRecap", R"({"teamId":"T1","seasonId":null})"},
        {"recap of a season", [&] { return discard(recap.getSeasonRecap("T1", "S1")); },
         "/seasonrecap/GetSeasonRecap", R"({"teamId":"T1","seasonId":"S1"})"},
        {"MVP race", [&] { return discard(mvp.getMvpRace("E1")); }, "/mvpvote/GetMvpRace",
         R"({"competitionEditionId":"E1"})"},
        {"MVP ballot", [&] { return discard(mvp.getMvpBallot("E1", "T1")); }, "/mvpvote/GetMvpBallot",
         R"({"competitionEditionId":"E1","teamId":"T1"})"},
        {"promotion race", [&] { return discard(race.getPromotionRace("E1")); },
         "/promotionrace/GetPromotionRace", R"({"competitionEditionId":"E1"})"},
        {"belt asks for at least one holder", [&] { return discard(belt.getChampionshipBelt(0)); },
         "/championshipbelt/GetChampionshipBelt", R"({"offset":0,"size":1})"},
        {"belt asks for at most 100", [&] { return discard(belt.getChampionshipBelt(500)); },
         "/championshipbelt/GetChampionshipBelt", R"({"offset":0,"size":100})"},
        {"belt of a team", [&] { return discard(belt.getTeamChampionshipBelt("T1")); },
         "/championshipbelt/GetTeamChampionshipBelt", R"({"teamId":"T1"})"},
        {"club timeline", [&] { return discard(legacy.getClubTimeline("T1")); },
         "/clublegacy/GetClubTimeline", R"({"teamId":"T1"})"},
        {"homegrown players", [&] { return discard(legacy.getHomegrownPlayers("T1")); },
         "/clublegacy/GetHomegrownPlayers", R"({"teamId":"T1"})"},
        {"celebration", [&] { return discard(celebration.getSeasonCelebration("T1")); },
         "/seasoncelebration/GetSeasonCelebration", R"({"teamId":"T1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call());
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
}

TEST_F(SeasonApiTest, SeasonWritesDropWhatTheyChange) {
    const std::vector<std::string> probes = {
        "/mvpvote/GetMvpBallot",           "/mvpvote/GetMvpRace",
        "/clublegacy/GetRetiredJerseys",   "/clublegacy/GetClubTimeline",
        "/clublegacy/GetHomegrownPlayers", "/seasoncelebration/GetSeasonCelebration"};
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
        const char* path;
        const char* body;
        std::vector<std::string> dropped;
    };
    const Case cases[] = {
        {"MVP vote with two choices",
         [&] {
             return discard(MvpVoteApi(*client).castMvpBallot(
                 "E1", "T1", MvpBallotChoices({.firstPlayerId = "P1", .secondPlayerId = "P2"})));
         },
         "/mvpvote/CastMvpBallot",
         R"({"competitionEditionId":"E1","teamId":"T1","firstPlayerId":"P1","secondPlayerId":"P2","thirdPlayerId":null})",
         {"/mvpvote/GetMvpBallot"}},
        {"retired jersey number 0 is a number",
         [&] { return ClubLegacyApi(*client).retireJersey("T1", "P1", 0); },
         "/clublegacy/RetireJersey",
         R"({"teamId":"T1","playerId":"P1","number":0})",
         {"/clublegacy/GetRetiredJerseys", "/clublegacy/GetClubTimeline"}},
        {"celebration seen",
         [&] { return SeasonCelebrationApi(*client).acknowledgeSeasonCelebration("SC1"); },
         "/seasoncelebration/AcknowledgeSeasonCelebration",
         R"({"celebrationId":"SC1"})",
         {"/seasoncelebration/GetSeasonCelebration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdReads(probes);
        const std::size_t from = mark();
        await(c.call());
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
        EXPECT_EQ(droppedOf(probes), c.dropped);
    }
    replyError("/mvpvote/CastMvpBallot", "VotingClosed");
    holdReads(probes);
    failureOf(MvpVoteApi(*client).castMvpBallot("E1", "T1", MvpBallotChoices({.firstPlayerId = "P1"})));
    EXPECT_TRUE(droppedOf(probes).empty());
}

TEST_F(SeasonApiTest, TheRaceIsAlwaysAskedAndTheBallotShared) {
    const MvpVoteApi mvp(*client);
    hold();
    auto race = mvp.getMvpRace("E1");
    auto raceAgain = mvp.getMvpRace("E1");
    auto ballot = mvp.getMvpBallot("E1", "T1");
    auto ballotAgain = mvp.getMvpBallot("E1", "T1");
    flush();
    EXPECT_EQ(http->pending().size(), 3u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{}})");
    await(race);
    await(raceAgain);
    await(ballot);
    await(ballotAgain);
}

TEST_F(SeasonApiTest, ACelebrationOnlyFromAnObject) {
    const SeasonCelebrationApi api(*client);
    reply("/seasoncelebration/GetSeasonCelebration", R"({"celebration":null})");
    EXPECT_EQ(await(api.getSeasonCelebration("T1")), std::nullopt);
    reply("/seasoncelebration/GetSeasonCelebration", R"([{"celebration":{}}])");
    EXPECT_EQ(await(api.getSeasonCelebration("T1")), std::nullopt);
    reply("/seasoncelebration/GetSeasonCelebration", R"({"celebration":{}})");
    const auto empty = await(api.getSeasonCelebration("T1"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->id(), "");
    EXPECT_EQ(empty->createdAt(), std::nullopt);
    EXPECT_EQ(empty->league().name(), std::nullopt);
    EXPECT_EQ(empty->promotedTo(), std::nullopt);
    EXPECT_EQ(
        empty->toJson().dump(),
        R"({"id":"","createdAt":null,"triumph":"","seasonId":"","seasonNumber":0,"team":{"id":"","name":""},)"
        R"("league":{"id":"","name":null,"level":null},"promotedTo":null,"prize":0,"promotionBonus":0})");
}

TEST(PlayerCardBookmarks, EveryPlayerBookmarkGivesOneEntry) {
    ui::FakeClock clock;
    int reads = 0;
    ApiPlayerCardBookmarks bookmarks([&] {
        ++reads;
        return ui::Future<ApiBookmarks>::value(ApiBookmarks::fromJson(Json::parse(
            R"({"players":[{"id":"B1","playerId":"P1"},{"id":"B2","playerId":"P1"}],"teams":[{"id":"B3"}]})")));
    });
    auto loaded = bookmarks.loadPlayerBookmarks();
    clock.flushMicrotasks();
    EXPECT_EQ(loaded.get(), (std::vector<PlayerCardBookmark>{{"B1", "P1"}, {"B2", "P1"}}));
    EXPECT_TRUE(playerCardBookmarksOf(ApiBookmarks::fromJson(Json::parse("{}"))).empty());
    ApiPlayerCardBookmarks failing([] { return ui::Future<ApiBookmarks>::error(ApiNetworkError()); });
    auto failed = failing.loadPlayerBookmarks();
    clock.flushMicrotasks();
    EXPECT_NE(errorAs<ApiNetworkError>(failed.errorPtr()), nullptr);
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace hv::testing
