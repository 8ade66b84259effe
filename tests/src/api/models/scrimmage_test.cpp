// Scrimmage, pickup and friendly records, the requests and the globe payloads.

#include "edge_case_table.h"
#include "src/api/models/scrimmage_helpers.h"

namespace hv {
namespace {

using model_testing::FieldCase;

TEST(ScrimmageRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"ScrimmageOffers", R"({"scrimmages": [{"id": "O"}]})",
         R"({"pickups": [],
             "scrimmages": [{"id": "O", "isIncoming": false,
                             "homeTeam": {"id": "", "name": "", "logo": null, "countryId": null, "teamType": null},
                             "awayTeam": {"id": "", "name": "", "logo": null, "countryId": null, "teamType": null},
                             "scheduledAt": "", "arenaName": null}]})"},
        {"BookedScrimmage", R"({"matchId": "M", "isHome": "true"})", R"({"isHome": null})"},
        {"PickupOffer", R"({"isNeutral": true, "homeTeam": "H"})",
         R"({"isNeutral": true, "homeTeam": {"id": "", "name": "", "logo": null, "countryId": null, "teamType": null}})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(BookedScrimmage, AReplyWithoutAMatchIdIsNone) {
    EXPECT_FALSE(bookedScrimmageOf(ui::Json()));
    EXPECT_FALSE(bookedScrimmageOf(ui::Json::parse(R"({"matchId": ""})")));
    EXPECT_FALSE(bookedScrimmageOf(ui::Json::parse(R"({"matchId": 12, "teamName": "Owls"})")));
    EXPECT_FALSE(bookedScrimmageOf(ui::Json::parse(R"(["M"])")));
    const std::optional<BookedScrimmage> booked =
        bookedScrimmageOf(ui::Json::parse(R"({"matchId": "M", "teamName": "Owls", "isHome": false})"));
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->toJson().dump(),
              R"({"matchId":"M","teamName":"Owls","countryId":"","isHome":false,"scheduledAt":""})");
}

TEST(ScrimmageRequests, Writers) {
    const FindScrimmageInput search(
        {.teamId = "T", .rank = FindScrimmageInputRank({.min = 0, .max = 100000})});
    EXPECT_EQ(search.toJson().dump(),
              R"({"teamId":"T","arena":"Either","rank":{"min":0,"max":100000},"countries":null})");
    const FindScrimmageInput dated(
        {.teamId = "T", .gameDate = "2025-03-01", .countries = std::vector<std::string>{"IT"}});
    EXPECT_EQ(
        dated.toJson().dump(),
        R"({"teamId":"T","arena":"Either","rank":{"min":null,"max":null},"countries":["IT"],"gameDate":"2025-03-01"})");
    EXPECT_EQ(FriendlyEligibilityInput({.teamId = "T", .opponentTeamId = "O"}).toJson().dump(),
              R"({"teamId":"T","opponentTeamId":"O","arenaTeamId":null})");
    EXPECT_EQ(ScheduleBotPickupInput({.teamId = "T", .scheduledAt = "S"}).toJson().dump(),
              R"({"teamId":"T","difficulty":"Easy","arenaType":"Neutral","scheduledAt":"S"})");
    EXPECT_EQ(SendScrimmageInput({.teamId = "T", .opponentTeamId = "O", .isHome = true, .arenaTeamId = "T"})
                  .toJson()
                  .dump(),
              R"({"teamId":"T","opponentTeamId":"O","isHome":true,"arenaTeamId":"T"})");
}

TEST(ScrimmageGlobe, Payloads) {
    // Latitudes and longitudes are real numbers: whole ones are written as doubles too.
    const ScrimmageGlobeMarker marker(
        {.code = "IT", .index = 3, .name = "Italy", .timezone = "CET", .lat = 42, .lon = 12.5});
    EXPECT_EQ(marker.toJson().dump(),
              R"({"code":"IT","index":3,"name":"Italy","timezone":"CET","lat":42.0,"lon":12.5})");
    ScrimmageGlobeMarker::Fields online = marker.fields();
    online.online = "12 online";
    EXPECT_EQ(ScrimmageGlobeMarker(online).toJson()["online"].dump(), "\"12 online\"");
    EXPECT_NE(ScrimmageGlobeMarker(online), marker);
    EXPECT_EQ(ScrimmageGlobeLivePlayer({.lat = 1.5, .lon = -2, .count = 4}).toJson().dump(),
              R"({"lat":1.5,"lon":-2.0,"count":4})");

    const ScrimmageGlobeLiveMatches live{
        .countries = {{.code = "IT", .count = 2}},
        .routes = {{.count = 1, .from = "IT", .to = "ES"}},
        .featured = {{.matchId = "M",
                      .code = "IT",
                      .home = "Bees",
                      .away = "Owls",
                      .homeLogo = "b.png",
                      .label = "Q4"}},
        .live = "LIVE",
        .vs = "vs",
    };
    EXPECT_EQ(
        live.toJson("default.png").dump(),
        R"({"countries":[{"code":"IT","count":2}],"routes":[{"from":"IT","to":"ES","count":1}],)"
        R"("featured":[{"matchId":"M","code":"IT","home":"Bees","away":"Owls","homeLogo":"b.png","awayLogo":"default.png","label":"Q4"}],)"
        R"("defaultLogo":"default.png","copy":{"live":"LIVE","vs":"vs"}})");
    ScrimmageGlobeLiveMatches other = live;
    other.routes.clear();
    EXPECT_NE(other, live);
}

}  // namespace
}  // namespace hv
