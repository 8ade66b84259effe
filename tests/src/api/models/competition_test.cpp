// Competitions: the normaliser with the default art, editions, standings, brackets, statistics and
// branding, promotion race and headline records.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/competition.g.h"
#include "src/api/models/competition_shaping.h"
#include "src/api/models/competition_stats_support.h"
#include "src/api/models/promotion_race.g.h"
#include "src/api/models/standings.g.h"

namespace hv {
namespace {

using model_testing::expectFields;
using model_testing::expectWritten;
using ui::Json;

// Installs a default art that records what it was asked and answers for "Cup" and "League" only.
class DefaultArtScope {
public:
    DefaultArtScope() {
        setCompetitionDefaultArt([this](const CompetitionArtQuery& q) -> std::optional<CompetitionArt> {
            queries.push_back(q);
            if (q.type == "Cup") return CompetitionArt{"cup-banner", "cup-logo"};
            if (q.type == "League")
                return CompetitionArt{"league-banner", "league-" + std::to_string(int(q.level.value_or(-1)))};
            return std::nullopt;
        });
    }
    ~DefaultArtScope() { setCompetitionDefaultArt(nullptr); }
    std::vector<CompetitionArtQuery> queries;
};

std::string normalised(const char* competition) {
    return Json(mapCompetitionJson(Json::parse(competition))).dump();
}

TEST(MapCompetitionJson, MergesAppearanceAndFillsDefaultArt) {
    DefaultArtScope art;
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {R"({"id": "c", "type": "Cup"})",
         R"({"id":"c","type":"Cup","logo":"cup-logo","banner":"cup-banner"})"},
        {R"({"type": "Cup", "logo": "own.png", "appearance": {"logo": " app.png "}})",
         R"({"type":"Cup","logo":"app.png","banner":"cup-banner"})"},
        {R"({"type": "Cup", "logo": "   "})", R"({"type":"Cup","logo":"cup-logo","banner":"cup-banner"})"},
        {R"({"type": "Cup", "logo": " own.png "})",
         R"({"type":"Cup","logo":"own.png","banner":"cup-banner"})"},
        // A resolved background keeps the default banner out.
        {R"({"type": "Cup", "appearance": {"background": " bg.png "}})",
         R"({"type":"Cup","background":"bg.png","logo":"cup-logo","banner":null})"},
        {R"({"type": "Cup", "background": "  ", "banner": "own-b"})",
         R"({"type":"Cup","background":"  ","banner":"own-b","logo":"cup-logo"})"},
        {R"({"type": "Madness", "appearance": {"primaryTint": "#111111", "extra": 1}})",
         R"({"type":"Madness","primaryTint":"#111111","extra":1,"logo":null,"banner":null})"},
        {R"({"type": "League", "level": 2})",
         R"({"type":"League","level":2,"logo":"league-2","banner":"league-banner"})"},
        {R"({"type": "League", "division": 3})",
         R"({"type":"League","division":3,"logo":"league-5","banner":"league-banner"})"},
        {R"([1])", R"({"logo":null,"banner":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(normalised(c.input), c.output) << c.input;
}

TEST(MapCompetitionJson, AsksTheDefaultArtWithTheCompetitionsInputs) {
    DefaultArtScope art;
    mapCompetitionJson(
        Json::parse(R"({"type": "League", "division": 3, "name": "Serie III", "confederation": 4})"));
    mapCompetitionJson(Json::parse(R"({"type": 7, "level": "1", "division": 0, "ageCategory": "Junior"})"));
    ASSERT_EQ(art.queries.size(), 2u);
    EXPECT_EQ(art.queries[0].level, 5.0);
    EXPECT_EQ(art.queries[0].name, "Serie III");
    EXPECT_EQ(art.queries[0].confederation, std::nullopt);
    EXPECT_EQ(art.queries[1].type, std::nullopt);
    EXPECT_EQ(art.queries[1].level, std::nullopt);
    EXPECT_EQ(art.queries[1].ageCategory, "Junior");
    for (auto [division, index] : {std::pair{1, 0}, {2, 1}, {3, 5}, {4, 21}, {5, 85}, {6, 149}})
        EXPECT_EQ(pyramidIndexOfDivision(division), index);
}

// A pre-shaped record is shaped wherever it is read: on its own and as the elements of a listing.
TEST(MapCompetitionJson, RunsWhereverTheRecordIsRead) {
    const Json server =
        Json::parse(R"({"id": "c", "type": "Cup", "logo": " ", "appearance": {"logo": " cup.png "}})");
    EXPECT_EQ(CompetitionSummary::fromJson(server).logo(), "cup.png");
    const CompetitionListing listing =
        CompetitionListing::fromJson(Json::object({{"competitions", Json::array({server})}}));
    ASSERT_EQ(listing.competitions().size(), 1u);
    EXPECT_EQ(listing.competitions()[0].logo(), "cup.png");
    EXPECT_EQ(listing.competitions()[0],
              CompetitionSummary::fromShapedJson(Json(mapCompetitionJson(server))));
}

TEST(CompetitionRecords, EdgeCases) {
    expectFields("CompetitionEdition", R"({"teamParticipates": "true", "startsNextSeason": "true"})",
                 R"({"teamParticipates": null, "startsNextSeason": false})");
    expectFields("CompetitionPlace", R"({"rank": 1})",
                 R"({"team": {"id": "", "name": "", "logo": null, "countryId": null, "teamType": null}})");
    expectFields("CompetitionStage", "{}", R"({"role": ""})");
    expectWritten(
        "CompetitionEditionRef", R"({"editionId": "e", "seasonNumber": "7"})",
        R"({"editionId": "e", "seasonId": "", "startsAt": "", "finishedAt": null, "seasonNumber": 7})");
    const CompetitionBranding branding =
        CompetitionBranding::fromJson(Json::parse(R"({"id": "c", "logo": "l", "banner": "b", "name": "N"})"));
    const CompetitionBranding copy = branding.copyWith(std::nullopt, std::string("b2"));
    EXPECT_EQ(copy.logo(), "l");
    EXPECT_EQ(copy.banner(), "b2");
    EXPECT_EQ(copy.name(), "N");
    EXPECT_EQ(branding.banner(), "b");
}

TEST(StandingsRecords, EdgeCases) {
    expectFields("StandingTeam", "{}", R"({"lastMatches": null, "team": {"id": "", "name": "", "logo": null,
                 "countryId": null, "teamType": null, "isBotManaged": null}})");
    expectFields("StandingTeam",
                 R"({"lastMatches": [], "stillInCup": "yes", "holdsChampionshipBelt": "yes"})",
                 R"({"lastMatches": [], "stillInCup": null, "holdsChampionshipBelt": false})");
    EXPECT_TRUE(StandingTeam::fromJson(Json::object()).toJson()["lastMatches"].isNull());
    for (auto [input, expected] : {std::pair{"8.0", "8"}, {"\"8\"", "8"}, {"\"eight\"", "null"}})
        expectFields("StandingsGroup", std::string(R"({"bracketSize": )") + input + "}",
                     std::string(R"({"bracketSize": )") + expected + "}");
    expectFields("BracketTeamSlot", R"({"team": [{"id": "t"}]})", R"({"team": null})");
    expectFields("BracketTeamSlot", R"({"team": "t"})", R"({"team": null})");
    expectFields("BracketNode", "{}", R"({"status": ""})");
    expectFields("StageByes", "[1, 2]", R"({"total": 0, "teams": []})");
}

TEST(CompetitionStatsRecords, EdgeCases) {
    expectFields("LeagueDays", R"({"next": null, "last": {"date": "2026-01-01"}})",
                 R"({"next": null, "last": {"date": "2026-01-01", "matches": []}})");
    expectFields("LeagueDays", R"({"last": []})", R"({"last": null})");
    expectFields(
        "LeagueLeaders", "{}",
        R"({"averagePoints": {"leaders": [], "topAverage": 0, "minimumAttempts": null}, "averageSteals": null})");
    EXPECT_TRUE(LeagueLeaders::fromJson(Json::object()).toJson()["averageSteals"].isNull());
    expectFields("LeagueDayMatchTeam", R"({"periodsScore": [21, null, "17"]})",
                 R"({"periodsScore": [21, 0, 17]})");
    expectFields("LeagueDayMatchTeam", R"({"periodsScore": "21-17"})", R"({"periodsScore": null})");
    expectFields("CompetitionPlayerRef", R"({"skinColor": "3"})", R"({"skinColor": 3, "faceType": null})");
    expectFields("TeamTopPlayer", "{}", R"({"skinColor": 0, "hairType": 0})");
    expectFields("CompetitionManagerTeam", "{}", R"({"countryId": ""})");
    expectWritten(
        "CompetitionManager", R"({"user": null, "seed": 2})",
        R"({"team": {"id": "", "name": "", "logo": null, "countryId": "", "teamType": null}, "user": null,
                      "seed": 2, "wins": 0, "losses": 0})");

    const auto board =
        readTeamLeaderboard(Json::parse(R"({"Points": {"teamLeaders": [{"record": 30}]}, "Games": 3})"));
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].first, "Points");
    EXPECT_EQ(board[0].second.teamLeaders()[0].record(), JsNum(30));
    EXPECT_EQ(board[1].second, TeamLeadersStats());
    EXPECT_TRUE(readTeamLeaderboard(Json::parse("[1]")).empty());
}

TEST(BrandingAndRaceRecords, EdgeCases) {
    const PromotionRaceClub club = PromotionRaceClub::fromJson(Json::parse(
        R"({"status": "promoted", "place": 3.7, "team": {"id": "t", "countryId": "IT"}, "league": {"level": "2"}})"));
    EXPECT_EQ(club.status(), PromotionRaceStatus::out);
    EXPECT_EQ(club.finish(), PromotionRaceFinish::last);
    EXPECT_EQ(club.place(), 3);
    EXPECT_EQ(club.teamId(), "t");
    EXPECT_EQ(club.teamCountryId(), "IT");
    EXPECT_EQ(club.teamName(), "");
    EXPECT_EQ(club.leagueLevel(), 2);
    expectFields("PromotionRaceClub",
                 R"({"place": "4", "status": "WildCard", "finish": "PlayoutWon", "team": 5})",
                 R"({"place": 4, "status": "WildCard", "finish": "PlayoutWon", "teamId": ""})");
    expectFields("HeadlineMatchDataSides", R"({"periodsScore": null})", R"({"periodsScore": []})");
    expectFields("HeadlineMatchDataSides", R"({"periodsScore": [10, "x"]})", R"({"periodsScore": [10, 0]})");
    expectFields("StoryFacts", R"({"revenge": "true"})", R"({"revenge": false})");
    expectFields("HeadlineMatchDataSidesLeader", R"({"face": {"hairType": 4}})",
                 R"({"face": {"skinColor": 0, "faceType": 0, "eyebrowType": 0, "eyeType": 0, "mouthType": 0,
                              "noseType": 0, "hairColor": 0, "hairType": 4}})");
}

}  // namespace
}  // namespace hv
