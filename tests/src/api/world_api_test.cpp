// World and country lists, elections and announcements.

#include "src/api/world_api.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "src/api/announcements_api.h"
#include "src/api/country_api.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class WorldApiTest : public EndpointFixture {};

TEST_F(WorldApiTest, PathsAndBodies) {
    const WorldApi world;
    const CountryApi countries;
    const ElectionApi elections;
    const AnnouncementsApi announcements;
    runCases({
        {"nations", [&] { return done(world.getNationsOverview()); }, "/world/GetNationsOverview", "{}"},
        {"best teams", [&] { return done(world.getBestTeams()); }, "/world/GetBestTeams", "{}"},
        {"rankings",
         [&] { return done(world.getNationalTeamRankings(NationalTeamRankingFilter({.isSenior = true}))); },
         "/world/GetNationalTeamRankings", R"({"isSenior":true,"offset":0,"size":200})"},
        {"a ranking page",
         [&] {
             return done(
                 world.getNationalTeamRankings(NationalTeamRankingFilter({.offset = 50, .size = 25})));
         },
         "/world/GetNationalTeamRankings", R"({"isSenior":false,"offset":50,"size":25})"},
        {"server time",
         [&] { return done(world.getServerTime()); },
         "/world/GetServerTime",
         "{}",
         {},
         {},
         R"({"response":{"utc":"2026-01-01T00:00:00Z"}})"},
        {"countries", [&] { return done(countries.getCountries()); }, "/country/GetCountries", nullptr},
        {"win stats", [&] { return done(countries.getTeamWinStats("FR")); }, "/country/GetTeamWinStats",
         R"({"countryId":"FR","id":"FR"})"},
        {"wins per season", [&] { return done(countries.getTopWinsSeason("FR")); },
         "/country/GetTopWinsSeason", R"({"countryId":"FR","id":"FR"})"},
        {"winners", [&] { return done(countries.getTopWinners("FR")); }, "/country/GetTopWinners",
         R"({"countryId":"FR","id":"FR"})"},
        {"participation", [&] { return done(countries.getParticipationHistory("FR")); },
         "/country/GetParticipationHistory", R"({"countryId":"FR","id":"FR"})"},
        {"season start ranks", [&] { return done(countries.getTeamRankSeasonStarted("FR")); },
         "/country/GetTeamRankSeasonStarted", R"({"countryId":"FR","id":"FR"})"},
        {"club directory",
         [&] { return done(countries.getTeams("FR", {.search = "  Lyon ", .onlineOnly = true, .page = 2})); },
         "/country/GetTeams",
         R"({"countryId":"FR","search":"Lyon","division":null,"onlineOnly":true,"offset":60,"size":30})"},
        {"elections", [&] { return done(elections.getElections("n")); }, "/election/GetElections",
         R"({"nationalTeamId":"n"})"},
        {"announcement", [&] { return done(announcements.getAnnouncement("new-season")); },
         "/public/GetAnnouncement", R"({"slug":"new-season"})"},
        {"announcements", [&] { return done(announcements.getAnnouncements()); }, "/public/GetAnnouncements",
         R"({"offset":0,"size":10,"activeOnly":false})"},
    });
}

TEST_F(WorldApiTest, ListReplies) {
    struct Case {
        const char* name;
        std::function<ui::Future<std::size_t>()> call;
        const char* reply;
        std::size_t count;
    };
    const auto count = [](auto future) { return future.then([](const auto& list) { return list.size(); }); };
    const WorldApi world;
    const CountryApi countries;
    const ElectionApi elections;
    const std::vector<Case> cases{
        {"countries as a bare list", [&] { return count(countries.getCountries()); },
         R"([{"id":"FR"},{"id":"IT"}])", 2},
        {"countries under their key", [&] { return count(countries.getCountries()); },
         R"({"countries":[{"id":"FR"}]})", 1},
        {"countries missing", [&] { return count(countries.getCountries()); }, R"({"list":[{"id":"FR"}]})",
         0},
        {"countries not a list", [&] { return count(countries.getCountries()); },
         R"({"countries":{"id":"FR"}})", 0},
        {"rankings as a bare list", [&] { return count(world.getNationalTeamRankings({})); }, R"([{},{},{}])",
         3},
        {"elections under their key", [&] { return count(elections.getElections("n")); },
         R"({"elections":[{}]})", 1},
        {"elections as a bare list", [&] { return count(elections.getElections("n")); }, R"([{}])", 0},
        {"history under its key", [&] { return count(countries.getTopWinners("FR")); },
         R"({"seasons":[{},{}]})", 2},
        {"history as a bare list", [&] { return count(countries.getParticipationHistory("FR")); }, R"([{}])",
         1},
    };
    for (const auto& row : cases) {
        answer(200, std::string(R"({"response":)") + row.reply + "}");
        EXPECT_EQ(await(row.call()), row.count) << row.name;
    }
}

TEST_F(WorldApiTest, ServerTime) {
    struct Case {
        const char* reply;
        std::optional<std::int64_t> instant;  // none: the call fails
    };
    const std::int64_t noon = utcMsFromParts(2026, 5, 1, 10, 0);
    const Case cases[] = {
        {R"({"utc":"2026-05-01T12:00:00+02:00"})", noon},
        {R"({"utc":"2026-05-01T10:00:00Z"})", noon},
        {R"({"utc":"2026-05-01T10:00:00"})", localMsFromParts(2026, 5, 1, 10, 0)},
        {R"({"utc":"yesterday"})", std::nullopt},
        {R"({"utc":12})", std::nullopt},
        {R"("2026-05-01T10:00:00Z")", std::nullopt},
    };
    const WorldApi world;
    for (const auto& row : cases) {
        answer(200, std::string(R"({"response":)") + row.reply + "}");
        auto time = world.getServerTime();
        if (row.instant) {
            EXPECT_EQ(await(time), *row.instant) << row.reply;
        } else {
            EXPECT_NE(failureOf(time), nullptr) << row.reply;
        }
    }
    EXPECT_THROW(readServerTime(Json::parse(R"({"utc":"+999999-01-01T00:00:00Z"})")), std::out_of_range);
    EXPECT_THROW(readServerTime(Json::parse(R"({"utc":"2026-13-01"})")), std::invalid_argument);
}

TEST(AnnouncementRecord, FieldRules) {
    struct Case {
        const char* json;
        std::function<void(const Announcement&)> check;
    };
    const Case cases[] = {
        {R"({})",
         [](const Announcement& a) {
             EXPECT_EQ(a.severity(), "Information");
             EXPECT_EQ(a.status(), "Information");
             EXPECT_FALSE(a.effectiveSeason().has_value());
         }},
        {R"({"effectiveSeason":"12"})",
         [](const Announcement& a) { EXPECT_FALSE(a.effectiveSeason().has_value()); }},
        {R"({"effectiveSeason":12.0})", [](const Announcement& a) { EXPECT_EQ(a.effectiveSeason(), 12); }},
        {R"({"effectiveSeason":12.5})",
         [](const Announcement& a) { EXPECT_FALSE(a.effectiveSeason().has_value()); }},
        {R"({"forumThreadId":7,"releaseVersion":"1.4"})",
         [](const Announcement& a) {
             EXPECT_FALSE(a.forumThreadId().has_value());
             EXPECT_EQ(a.releaseVersion(), "1.4");
         }},
        {R"({"publishedAt":"2026-02-01T08:00:00Z","expiresAt":"soon"})",
         [](const Announcement& a) {
             EXPECT_EQ(a.publishedAt(), parseJsDate("2026-02-01T08:00:00Z"));
             EXPECT_FALSE(a.expiresAt().has_value());
             EXPECT_EQ(a.toJson()["publishedAt"], Json("2026-02-01T08:00:00.000Z"));
             EXPECT_TRUE(a.toJson()["expiresAt"].isNull());
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.json);
        row.check(Announcement::fromJson(Json::parse(row.json)));
    }
    EXPECT_EQ(AnnouncementsPage::fromJson(Json::parse(R"({"announcements":[{},{}]})")).total(), 2);
    EXPECT_EQ(AnnouncementsPage::fromJson(Json::parse(R"({"announcements":[{}],"total":40})")).total(), 40);
    EXPECT_EQ(AnnouncementsPage::fromJson(Json::parse(R"({"announcements":[{}],"total":"40"})")).total(), 1);
}

}  // namespace
}  // namespace hv::testing
