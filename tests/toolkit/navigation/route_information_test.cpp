// The route information provider: seeded with the initial route, reports adding, replacing and
// ignoring entries, history steps notifying the router, and a report after going back forgetting the
// entries ahead.
#include "toolkit/views/route_information.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

std::vector<std::string> uris(const PlatformRouteInformationProvider& p) {
    std::vector<std::string> out;
    for (const auto& e : p.entries()) out.push_back(e.uri);
    return out;
}

TEST(RouteInformationProvider, KeepsTheReportedEntriesAndStepsThroughThem) {
    PlatformRouteInformationProvider provider;
    EXPECT_EQ(provider.value().uri, "/") << "the platform's initial route without a start location";
    EXPECT_TRUE(provider.value().state.isNull());
    int heard = 0;
    Remover stop = provider.addListener([&] { ++heard; });

    provider.routerReportsNewRouteInformation({.uri = "/club/9", .state = Json(JsonObject{{"hvNavId", "a"}})});
    provider.routerReportsNewRouteInformation({.uri = "/club/9", .state = Json(JsonObject{{"hvNavId", "a"}})});
    provider.routerReportsNewRouteInformation({.uri = "/club/9", .state = Json(JsonObject{{"hvNavId", "b"}})});
    provider.routerReportsNewRouteInformation({.uri = "/club/9/squad"}, RouteInformationReportingType::replace);
    EXPECT_EQ(uris(provider), (std::vector<std::string>{"/", "/club/9", "/club/9/squad"}))
        << "a repeat adds nothing; another state is another entry; a replace changes the current one";
    EXPECT_EQ(heard, 0) << "reports from the application are not echoed back";

    EXPECT_TRUE(provider.back());
    EXPECT_EQ(provider.value().uri, "/club/9");
    EXPECT_EQ(provider.value().state, Json(JsonObject{{"hvNavId", "a"}})) << "the entry's state comes back with it";
    EXPECT_TRUE(provider.forward());
    EXPECT_FALSE(provider.forward());
    EXPECT_EQ(heard, 2);

    provider.go(-2);
    EXPECT_EQ(provider.value().uri, "/");
    EXPECT_FALSE(provider.canGoBack());
    EXPECT_FALSE(provider.back());
    provider.routerReportsNewRouteInformation({.uri = "/inbox"});
    EXPECT_EQ(uris(provider), (std::vector<std::string>{"/", "/inbox"})) << "the entries ahead are forgotten";
    stop();
}

TEST(RouteInformationProvider, ALocationFromThePlatformIsANewNotifiedEntry) {
    PlatformRouteInformationProvider provider({.uri = "/match/4"});
    int heard = 0;
    Remover stop = provider.addListener([&] { ++heard; });
    provider.didPushRouteInformation({.uri = "/match/5"});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(uris(provider), (std::vector<std::string>{"/match/4", "/match/5"}));
    stop();
}

}  // namespace
