// Arena, arena history and attendance, quotes, and the seat-order and ticket-price requests; with the
// sport city buildings and the city look.

#include "edge_case_table.h"
#include "src/api/models/arena.g.h"
#include "src/api/models/city_appearance.h"
#include "src/api/models/sport_city.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(ArenaRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"Arena", R"({"name": "Hive"})",
         R"({"underConstruction": null, "appearance": null, "canCancelConstruction": null})"},
        {"Arena", R"({"underConstruction": "true", "canCancelConstruction": false})",
         R"({"underConstruction": null, "canCancelConstruction": false})"},
        {"ArenaAttendance", R"({"games": [{}, {}, {}]})", R"({"totalGames": 3})"},
        {"ArenaAttendance", R"({"games": [{}], "totalGames": "40"})", R"({"totalGames": 40})"},
        {"ArenaAttendance", R"({"games": "x", "totalGames": "many"})", R"({"totalGames": 0, "games": []})"},
        {"ArenaAttendanceGame", R"({"prices": null, "capacity": {"bleachers": 500}})",
         R"({"prices": null, "record": null, "result": null,
             "capacity": {"bleachers": 500, "lowerTier": 0, "courtside": 0, "luxuryBox": 0}})"},
        {"ArenaAttendanceGame", R"({"prices": "x", "record": 3, "opponent": {"record": {"wins": 2}}})",
         R"({"prices": {"bleachers": 0, "lowerTier": 0, "courtside": 0, "luxuryBox": 0},
             "record": {"wins": 0, "losses": 0},
             "opponent": {"id": null, "name": "", "record": {"wins": 2, "losses": 0}}})"},
        {"ArenaHistoryWork", R"({"seasonNumber": 2})",
         R"({"type": "Expansion", "before": {"bleachers": 0, "lowerTier": 0, "courtside": 0, "luxuryBox": 0}})"},
        {"ArenaHistoryWork", R"({"type": "Contraction"})", R"({"type": "Contraction"})"},
        {"ArenaDesignCatalog", R"({"weeklySponsorship": 1500, "designs": [{"id": 1}]})",
         R"({"weeklySponsorship": 1500})"},
        {"SportCityBuilding", R"({"type": "Gym", "level": 2})",
         R"({"upgradeCost": null, "downgradeRefund": null})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(ArenaRecords, Writers) {
    const ui::Json arena = Arena::fromJson(ui::Json::parse(R"({"name": "Hive"})")).toJson();
    EXPECT_TRUE(arena["appearance"].isNull());
    EXPECT_TRUE(arena["underConstruction"].isNull());
    EXPECT_EQ(arena.size(), 20u);
    EXPECT_EQ(ArenaSeats::only(ArenaTier::lowerTier, 200).toJson().dump(),
              R"({"bleachersSeats":0,"lowerTierSeats":200,"courtsideSeats":0,"luxuryBoxesSeats":0})");
    EXPECT_EQ(
        ArenaPrices({.bleachers = 10, .lowerTier = 20, .courtside = 90, .luxuryBoxes = 400}).toJson().dump(),
        R"({"bleachersPrice":10,"lowTierPrice":20,"seatsPrice":90,"luxuryBoxPrice":400})");
    expectWritten("SportCityBuilding", R"({"type": "Gym", "level": 2})",
                  R"({"type": "Gym", "level": 2, "maxLevel": 0, "upgradeCost": null, "downgradeRefund": null,
                      "weeklyUpkeep": 0})");
}

TEST(Arena, CopyReplacesTheNamedFieldsOnly) {
    const Arena arena = Arena::fromJson(ui::Json::parse(
        R"({"name": "Hive", "bleachers": 100, "seatsPrice": 80, "underConstruction": true, "design": 4})"));
    const Arena copy = arena.copyWith({.bleachers = JsNum(150), .name = "New Hive"});
    EXPECT_EQ(copy.name(), "New Hive");
    EXPECT_EQ(copy.bleachers(), JsNum(150));
    EXPECT_EQ(copy.seatsPrice(), JsNum(80));
    EXPECT_EQ(copy.underConstruction(), true);
    EXPECT_EQ(copy.design(), JsNum(4));
    EXPECT_EQ(arena.copyWith({}), arena);
}

TEST(ArenaSceneOverrides, KeyHoldsTheSetSettingsInTheirOrder) {
    ui::JsonObject settings;
    settings.set("includeCourt", true);
    settings.set("logo", nullptr);
    settings.set("crowdDensity", 0.3);
    EXPECT_EQ(arenaSceneOverridesKey(settings), R"({"crowdDensity":0.3,"includeCourt":true})");
    ui::JsonObject all;
    all.set("groundLift", 1.5);
    all.set("transform", ui::Json::object({{"scale", 2}}));
    all.set("unknown", 1);
    all.set("maxCrowd", 900);
    EXPECT_EQ(arenaSceneOverridesKey(all), R"({"maxCrowd":900,"transform":{"scale":2},"groundLift":1.5})");
    EXPECT_EQ(arenaSceneOverridesKey({}), "{}");
}

CityAppearance cityOf(std::string_view json) {
    return CityAppearance::fromJson(ui::Json::parse(json));
}

TEST(CityAppearance, StrictReaderAcceptsOnlyLooksItCanDraw) {
    const std::pair<const char*, const char*> accepted[] = {
        {R"({"scenery": "park", "buildingDesigns": {"arena": "dome", "gym": "classic"}})",
         R"({"scenery":"park","buildingDesigns":{"arena":"dome"}})"},
        {R"({"scenery": "park"})", R"({"scenery":"park","buildingDesigns":{}})"},
        {R"({"scenery": "middleEastern", "buildingDesigns": "x"})",
         R"({"scenery":"middleEastern","buildingDesigns":{}})"},
        {R"({"scenery": "urban", "buildingDesigns": {"tvRadio": "sculpted", "pool": "nature", "hq": "nature"}})",
         R"({"scenery":"urban","buildingDesigns":{"hq":"nature","tvRadio":"sculpted"}})"},
    };
    for (const auto& [input, written] : accepted) {
        SCOPED_TRACE(input);
        EXPECT_EQ(cityOf(input).toJson().dump(), written);
    }
    const char* rejected[] = {
        R"({"scenery": "park", "buildingDesigns": {"gym": "dome"}})",
        R"({"buildingDesigns": {}})",
        R"({"scenery": "classic"})",
        R"({"scenery": "Park"})",
        R"({"scenery": 3})",
        R"({"scenery": "park", "buildingDesigns": {"arena": null}})",
        R"({"scenery": "park", "buildingDesigns": {"pool": "dome"}})",
        R"(null)",
        R"(["park"])",
    };
    for (const char* input : rejected) {
        SCOPED_TRACE(input);
        try {
            cityOf(input);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid city appearance");
        }
    }
}

TEST(CityAppearance, EqualityComparesTheDesignsOfTheSevenBuildings) {
    const CityAppearance explicitClassic = cityOf(
        R"({"scenery": "park", "buildingDesigns": {"arena": "classic", "gym": "nature", "hq": "sculpted"}})");
    const CityAppearance reordered =
        cityOf(R"({"scenery": "park", "buildingDesigns": {"hq": "sculpted", "gym": "nature"}})");
    EXPECT_EQ(explicitClassic, reordered);
    EXPECT_EQ(explicitClassic.hash(), reordered.hash());
    EXPECT_EQ(explicitClassic.designOf("arena"), "classic");
    EXPECT_EQ(explicitClassic.designOf("gym"), "nature");
    EXPECT_NE(explicitClassic,
              cityOf(R"({"scenery": "urban", "buildingDesigns": {"hq": "sculpted", "gym": "nature"}})"));
    EXPECT_NE(explicitClassic, cityOf(R"({"scenery": "park", "buildingDesigns": {"hq": "sculpted"}})"));
}

TEST(CityAppearance, RebaseCarriesTheDraftsChangesOverToTheLatestLook) {
    struct Case {
        const char* base;
        const char* draft;
        const char* latest;
        const char* result;
    };
    const Case cases[] = {
        // The latest look's designs keep their order; a building it did not name goes after them.
        {R"({"scenery": "park"})", R"({"scenery": "park", "buildingDesigns": {"arena": "dome"}})",
         R"({"scenery": "urban", "buildingDesigns": {"gym": "nature"}})",
         R"({"scenery":"urban","buildingDesigns":{"gym":"nature","arena":"dome"}})"},
        {R"({"scenery": "park"})", R"({"scenery": "coastal", "buildingDesigns": {"arena": "dome"}})",
         R"({"scenery": "urban", "buildingDesigns": {"gym": "nature"}})",
         R"({"scenery":"coastal","buildingDesigns":{"gym":"nature","arena":"dome"}})"},
        // The draft set a building back to classic: that change wins over the latest design.
        {R"({"scenery": "park", "buildingDesigns": {"gym": "sculpted"}})", R"({"scenery": "park"})",
         R"({"scenery": "park", "buildingDesigns": {"gym": "nature", "hq": "nature"}})",
         R"({"scenery":"park","buildingDesigns":{"hq":"nature"}})"},
        // Unchanged buildings follow the latest look.
        {R"({"scenery": "park", "buildingDesigns": {"arena": "ring"}})",
         R"({"scenery": "park", "buildingDesigns": {"arena": "ring"}})",
         R"({"scenery": "oriental", "buildingDesigns": {"arena": "crown"}})",
         R"({"scenery":"oriental","buildingDesigns":{"arena":"crown"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft);
        EXPECT_EQ(rebaseCityAppearance(cityOf(c.draft), cityOf(c.base), cityOf(c.latest)).toJson().dump(),
                  c.result);
    }
}

}  // namespace
}  // namespace hv
