// The app areas: every area registers its screens once, in order, so the router finds a builder for
// every key of the table (a placeholder until the area is written); links announce their areas.
#include "src/app/app_areas.h"

#include <gtest/gtest.h>

#include "src/nav/screen_registry.h"

namespace hv {
namespace {

TEST(AppAreas, TwentyAreasInTheirOrder) {
    const auto& areas = allAppAreas();
    ASSERT_EQ(areas.size(), 20u);
    EXPECT_EQ(appAreaText(areas.front()), "AppArea.team");
    EXPECT_EQ(appAreaText(areas[6]), "AppArea.leagueBoards");
    EXPECT_EQ(appAreaText(areas.back()), "AppArea.match");
    EXPECT_TRUE(appAreaRoutes(AppArea::leagueBoards).empty());
    EXPECT_EQ(appAreaRoutes(AppArea::editors).size(), 14u);
    EXPECT_EQ(appAreaRoutes(AppArea::hqActivity).size(), 12u);
}

TEST(AppAreas, RegistersEveryKeyOnceAndHome) {
    HvScreenRegistry::clear();
    registerAppModules();
    registerAppModules();
    EXPECT_EQ(appModuleRegistrations(), 1) << "the second call registers nothing";
    EXPECT_TRUE(HvScreenRegistry::lookup("Home"));
    for (AppArea area : allAppAreas()) {
        for (const std::string& key : appAreaRoutes(area)) {
            const auto slash = key.find('/');
            const bool found = slash == std::string::npos ? static_cast<bool>(HvScreenRegistry::lookup(key))
                                                          : static_cast<bool>(HvScreenRegistry::lookup(
                                                                key.substr(slash + 1), key.substr(0, slash)));
            EXPECT_TRUE(found) << key;
        }
    }
    EXPECT_FALSE(HvScreenRegistry::lookup("Roster")) << "a navigator's screen is only under its navigator";
    EXPECT_TRUE(HvScreenRegistry::lookup("Roster", "Players"));
}

TEST(AppAreas, LinksAnnounceTheAreasTheyNeed) {
    struct Case {
        const char* name;
        std::string screen;
        RouteParams params;
        std::set<AppArea> areas;
    };
    RouteParams roster;
    roster.set("screen", ui::Json("Roster"));
    RouteParams tactics;
    tactics.set("screen", ui::Json("Tactics"));
    RouteParams empty;
    empty.set("screen", ui::Json(""));
    const Case cases[] = {
        {"hub and its screen in one area", "Players", roster, {AppArea::players}},
        {"hub and a screen of another area", "Players", tactics, {AppArea::players, AppArea::tactics}},
        {"an empty screen adds nothing", "Players", empty, {AppArea::players}},
        {"a plain screen", "Match", {}, {AppArea::match}},
        {"an unknown screen", "Nowhere", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(areasForTarget(c.screen, c.params), c.areas) << c.name;
}

}  // namespace
}  // namespace hv
