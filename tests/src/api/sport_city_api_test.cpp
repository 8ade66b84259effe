// The club's money and facilities: economy, recovery, sport city and the arena's look.

#include "src/api/sport_city_api.h"

#include <gtest/gtest.h>

#include "src/api/arena_appearance_api.h"
#include "src/api/economy_api.h"
#include "src/api/models/arena_scene_overrides.h"
#include "src/api/recovery_api.h"
#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class SportCityApiTest : public EndpointFixture {
protected:
    MemoryKeyValueStore store;
    std::vector<std::string> storeWrites;

    SportCityApiTest() {
        record(sportCityRevision().addListener([this] { events.push_back("sport-city"); }));
        record(arenaAppearanceRevisions().addListener([this] { events.push_back("arena-look"); }));
        record(store.watch("hv.arenaAppearance",
                           [this] { storeWrites.push_back(*store.readSync("hv.arenaAppearance")); }));
    }
};

TEST_F(SportCityApiTest, PathsBodiesDroppedReadsAndNotices) {
    const EconomyApi economy;
    const RecoveryApi recovery;
    const SportCityApi city;
    const ArenaAppearanceApi arena(store);
    const CityAppearance look = CityAppearance::fromJson(Json::parse(R"({"scenery":"coastal"})"));
    runCases({
        {"summary", [&] { return done(economy.getSummary("t", "AllRecent")); }, "/economy/GetSummary",
         R"({"teamId":"t","filterType":"AllRecent"})"},
        {"weekly baseline", [&] { return done(economy.getWeeklyBaseline("t")); },
         "/economy/GetWeeklyBaseline", R"({"teamId":"t","overview":false})"},
        {"weekly overview", [&] { return done(economy.getWeeklyBaseline("t", true)); },
         "/economy/GetWeeklyBaseline", R"({"teamId":"t","overview":true})"},
        {"sales", [&] { return done(economy.getTeamSales("t")); }, "/economy/GetTeamSales",
         R"({"teamId":"t","id":"t"})"},
        {"salaries", [&] { return done(economy.getTeamSalaries("t")); }, "/economy/GetTeamSalaries",
         R"({"teamId":"t","id":"t"})"},
        {"league average", [&] { return done(economy.getLeagueWeeklyAverage("t")); },
         "/economy/GetLeagueWeeklyAverage", R"({"teamId":"t","id":"t"})"},
        {"season finances", [&] { return done(economy.getSeasonFinances("t")); },
         "/economy/GetSeasonFinances", R"({"teamId":"t"})"},
        {"recovery", [&] { return done(recovery.getRecovery("t")); }, "/recovery/GetRecovery",
         R"({"teamId":"t"})"},
        {"buildings", [&] { return done(city.getBuildings("t")); }, "/sportcity/GetBuildings",
         R"({"teamId":"t"})"},
        {"city look",
         [&] { return done(city.getCityAppearance("t")); },
         "/sportcity/GetCityAppearance",
         R"({"teamId":"t"})",
         {},
         {},
         R"({"response":{"scenery":"park"}})"},
        {"building level",
         [&] { return done(city.updateBuildingLevel("t", "Gym", 3)); },
         "/sportcity/UpdateBuildingLevel",
         R"({"teamId":"t","building":"Gym","targetLevel":3})",
         {"/economy/GetSummary", "/sportcity/GetBuildings"},
         {"sport-city", "economy"}},
        {"city look update",
         [&] { return done(city.updateCityAppearance("t", look)); },
         "/sportcity/UpdateCityAppearance",
         R"({"teamId":"t","appearance":{"scenery":"coastal","buildingDesigns":{}}})",
         {"/sportcity/GetCityAppearance"},
         {"sport-city"}},
        {"arena look",
         [&] {
             return done(arena.updateArenaAppearance("t", ArenaAppearance(ui::JsonObject{{"seatColor", 1}})));
         },
         "/sportcity/UpdateArenaAppearance",
         R"({"teamId":"t","appearance":{"seatColor":1}})",
         {"/sportcity/GetArena", "/sportcity/GetArenaHistory", "/team/GetManagedTeam"},
         {"arena-look"}},
    });
}

TEST_F(SportCityApiTest, SummaryLeavesOutMatchesWithoutMoney) {
    const EconomyApi economy;
    answer(200, R"({"response":{"transactions":[{"type":"Match","amount":0},{"type":"Match","amount":5},
        {"type":"Transfer","amount":0},{"type":"Match","amount":0.0}],"funds":{"balance":12}}})");
    const EconomySummary summary = await(economy.getSummary("t", "AllRecent"));
    ASSERT_EQ(summary.transactions.size(), 2u);
    EXPECT_EQ(summary.transactions[0].amount, JsNum(5));
    EXPECT_EQ(summary.transactions[1].type, "Transfer");
    EXPECT_EQ(summary.balance, JsNum(12));

    // force asks again even while the same read is in flight; recovery always does
    hold();
    auto first = economy.getSummary("t", "AllRecent");
    auto forced = economy.getSummary("t", "AllRecent", true);
    const RecoveryApi recovery;
    auto r1 = recovery.getRecovery("t");
    auto r2 = recovery.getRecovery("t");
    flush();
    EXPECT_EQ(http->pending().size(), 4u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{"offer":3}})");
    await(first);
    await(forced);
    await(r1);
    EXPECT_EQ(await(r2).programme(), (ui::JsonObject{{"offer", 3}}));
}

TEST_F(SportCityApiTest, TheSameArenaLookIsRememberedOnce) {
    const ArenaAppearanceApi arena(store);
    seedProbes();
    answer(200, R"({"response":null})");
    const ArenaAppearance look(ui::JsonObject{{"seatColor", "#112233"}, {"isCourtMatte", true}});
    await(arena.updateArenaAppearance("t", look));
    await(arena.updateArenaAppearance("t", look));
    EXPECT_EQ(storeWrites,
              (std::vector<std::string>{R"({"t":{"seatColor":"#112233","isCourtMatte":true}})"}));
    EXPECT_EQ(events, (std::vector<std::string>{"arena-look"}));
    EXPECT_FALSE(reads().isHeld(readCacheKey("/sportcity/GetArena", Json::object({{"probe", true}}))));
    EXPECT_EQ(rememberedArenaAppearance(store, "t"), look.toJson());
    EXPECT_FALSE(rememberedArenaAppearance(store, "u").has_value());

    // another team's look joins the map; an unreadable map counts as empty
    await(arena.updateArenaAppearance("u", ArenaAppearance(ui::JsonObject{{"roofColor", "#000000"}})));
    EXPECT_EQ(Json::parse(storeWrites.back()).size(), 2u);
    store.write("hv.arenaAppearance", "{broken").ignore();
    EXPECT_FALSE(rememberedArenaAppearance(store, "t").has_value());
    await(arena.updateArenaAppearance("t", look));
    EXPECT_EQ(storeWrites.back(), R"({"t":{"seatColor":"#112233","isCourtMatte":true}})");

    // a failed save remembers nothing
    answer(500, "");
    failureOf(arena.updateArenaAppearance("v", look));
    EXPECT_FALSE(rememberedArenaAppearance(store, "v").has_value());
}

TEST(ArenaSceneOverrides, KeyTextHoldsTheSetSettingsInOrder) {
    EXPECT_EQ(ArenaSceneOverrides{}.keyText(), "{}");
    const ArenaSceneOverrides crowd{.crowdDensity = 0.3, .includeCourt = true};
    EXPECT_EQ(crowd.keyText(), R"({"crowdDensity":0.3,"includeCourt":true})");
    const ArenaSceneOverrides arena{.crowdDensity = 0.4,
                                    .maxCrowd = 450,
                                    .courtHalfL = 13,
                                    .view = "interior",
                                    .interiorArea = "stands",
                                    .groundLift = true};
    EXPECT_EQ(
        arena.keyText(),
        R"({"crowdDensity":0.4,"maxCrowd":450,"courtHalfL":13.0,"view":"interior","interiorArea":"stands","groundLift":true})");
    EXPECT_NE(crowd.keyText(), arena.keyText());
}

}  // namespace
}  // namespace hv::testing
