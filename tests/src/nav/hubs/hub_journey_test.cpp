// Journeys through the hubs on fake time: each hub opened as a page of the app's stack from a link
// (params) with its tab strip, tab presses, the tab kept across an unmount, requests while mounted,
// the tabs a national team loses, a tab press refused by unsaved changes, and the Community layouts.

#include <gtest/gtest.h>

#include "src/api/models/team.g.h"
#include "src/nav/hub_tab_strip.h"
#include "src/nav/hubs/community_navigator.h"
#include "src/design_system/panels/newsprint.h"
#include "src/nav/hubs/hub_navigators.h"
#include "src/nav/hubs/hub_tabs.h"
#include "src/nav/hubs/newspaper_sections.h"
#include "src/nav/route_guards.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_navigator_view.h"
#include "src/api/models/user.g.h"
#include "src/state/auth_state.h"
#include "src/state/current_team.h"
#include "src/state/preferences_provider.h"
#include "tests/src/nav/nav_test_support.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/provider_scope.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

using testing::screensOf;

class SignedIn final : public AuthNotifier {
public:
    AuthState build() override {
        return AuthState{.user = std::make_shared<const User>(User::Fields{.id = "me", .username = "me"}),
                         .isLoading = false};
    }
};

struct HubWorld {
    ui::ViewTester tester;
    std::shared_ptr<NavigationStackController> root;
    std::string teamType;

    explicit HubWorld(std::string type = "Club", ui::Size size = {1280, 800})
        : tester(ui::ViewTesterOptions{.size = size}), teamType(std::move(type)) {
        HvScreenRegistry::clear();
        registerNavHubs();
        root = NavigationStackController::create(
            "main", {HvRoute{.name = "Home"}},
            {"Home", "Other", "SportCity", "PR", "TransferMarket", "Identity", "PrivateLeagues", "Friendlies",
             "Community", "Profile", "International"});
        root->setFlags(true, true);
    }
    ~HubWorld() { HvScreenRegistry::clear(); }

    void pump() {
        auto team = std::make_shared<const ManagedTeam>(ManagedTeam::Fields{.id = "t1", .teamType = teamType});
        tester.pump(ui::make<ui::ProviderScope>(
            {.overrides = {currentTeamScopeProvider.overrideWithValue(CurrentTeamState{.selectedTeam = team}),
                           gated3DScenesEnabledProvider.overrideWithValue(false),
                           authProvider.overrideWith([] { return std::make_shared<SignedIn>(); })},
             .child = ui::make<HvStackNavigator>({.controller = root})}));
        tester.pump();
        tester.pump(ui::milliseconds(400));  // hub pages are painted once their loading reveal is done
    }

    void open(const std::string& hub, RouteParams params = {}) {
        root->navigate(hub, {.params = std::move(params)});
        pump();
    }

    std::shared_ptr<NavigationStackController> hub() const { return root->topEntry()->child(); }

    bool shows(const std::string& screen) {
        return tester.find(ui::bySemanticsIdentifier("placeholder-screen-" + screen)).exists();
    }
    bool hasTab(const std::string& tab) { return tester.find(ui::byKey(HubTabStrip::tabKey(tab))).exists(); }
    bool tabSelected(const std::string& tab) {
        const auto found = tester.find(ui::bySemanticsIdentifier(HubTabStrip::tabKey(tab)));
        return found.exists() && found.semanticsNode()->data().selected.value_or(false);
    }
    void tapTab(const std::string& tab) {
        tester.tap(ui::byKey(HubTabStrip::tabKey(tab)));
        pump();
    }
};

TEST(HubJourney, TransferMarketTabsForClubAndNationalTeam) {
    HubWorld club;
    club.open("TransferMarket");
    ASSERT_TRUE(club.hub());
    EXPECT_TRUE(club.shows("TransferList"));
    for (const char* tab : {"TransferList", "StaffMarket", "Bids", "Bookmarks", "TransferHistory"}) {
        EXPECT_TRUE(club.hasTab(tab)) << tab;
    }
    club.tapTab("Bids");
    EXPECT_TRUE(club.shows("Bids"));
    EXPECT_TRUE(club.tabSelected("Bids"));
    EXPECT_EQ(screensOf(*club.hub()), "Bids") << "a tab press replaces the page";

    HubWorld national("SeniorNationalTeam");
    national.open("TransferMarket");
    EXPECT_TRUE(national.shows("TransferList"));
    EXPECT_FALSE(national.hasTab("TransferList"));
    EXPECT_FALSE(national.hub()->knows("Bids"));
}

TEST(HubJourney, TabAndStackComeBackAfterTheHubWasCovered) {
    HubWorld world;
    world.open("PrivateLeagues");
    world.tapTab("PrivateLeaguesFind");
    world.hub()->navigate("PrivateLeaguesHistory");
    const std::string keys = screensOf(*world.hub());
    world.open("Other");
    EXPECT_FALSE(world.root->entries()[1]->child()) << "the covered hub was unmounted";
    world.root->goBack();
    world.pump();
    ASSERT_TRUE(world.hub());
    EXPECT_EQ(screensOf(*world.hub()), keys);
    EXPECT_TRUE(world.shows("PrivateLeaguesHistory"));
}

TEST(HubJourney, RequestsWhileMountedAndIgnoredValues) {
    HubWorld world;
    world.open("PrivateLeagues", RouteParams{{"screen", "PrivateLeaguesFind"}});
    EXPECT_TRUE(world.shows("PrivateLeaguesFind"));
    world.open("PrivateLeagues", RouteParams{{"screen", "PrivateLeaguesHistory"}});
    EXPECT_TRUE(world.shows("PrivateLeaguesHistory"));
    world.open("PrivateLeagues", RouteParams{{"screen", "Bids"}});
    world.open("PrivateLeagues", RouteParams{{"screen", ui::Json::array({"x"})}});
    EXPECT_EQ(screensOf(*world.hub()), "PrivateLeaguesHistory");

    world.open("Friendlies", RouteParams{{"screen", "ScrimmageOffers"}});
    EXPECT_EQ(screensOf(*world.hub()), "Scrimmages {sub: invites}");
    world.open("Friendlies", RouteParams{{"screen", "PickupInvitations"}});
    EXPECT_EQ(screensOf(*world.hub()), "PickupGames {sub: invites}");
    EXPECT_TRUE(world.tabSelected("PickupGames"));
}

TEST(HubJourney, SportCityBuildingTabsAndBuildingLinks) {
    HubWorld world;
    world.open("SportCity");
    EXPECT_TRUE(world.shows("Sportcity"));
    world.tapTab("Gym");
    EXPECT_EQ(screensOf(*world.hub()), "Sportcity {focus: gym}");
    EXPECT_TRUE(world.tabSelected("Gym"));
    EXPECT_FALSE(world.tabSelected("Sportcity"));

    world.open("SportCity", RouteParams{{"screen", "TvRadio"}});
    world.pump();
    EXPECT_EQ(screensOf(*world.hub()), "Sportcity {focus: tvRadio}") << "the building page turned into the overview";
    EXPECT_TRUE(world.tabSelected("TvRadio"));

    HubWorld national("JuniorNationalTeam");
    national.open("SportCity", RouteParams{{"screen", "Gym"}});
    EXPECT_TRUE(national.shows("Headquarters"));
    EXPECT_TRUE(national.hasTab("Headquarters"));
    EXPECT_FALSE(national.hasTab("Sportcity"));
}

TEST(HubJourney, IdentityHighlightsTeamInfoOnTheEditors) {
    HubWorld world;
    world.open("Identity", RouteParams{{"screen", "BannerEditor"}});
    EXPECT_TRUE(world.shows("BannerEditor"));
    EXPECT_TRUE(world.tabSelected("TeamInfo"));
    world.tapTab("TeamInfo");
    EXPECT_EQ(screensOf(*world.hub()), "TeamInfo");
    world.tapTab("Jersey");
    EXPECT_TRUE(world.tabSelected("Jersey"));
}

TEST(HubJourney, InternationalShowsItsReleasedTabs) {
    HubWorld world;
    HvScreenRegistry::registerScreen("International", [](ui::BuildContext&, const HvScreenContext&) -> ui::ViewPtr {
        return ui::make<InternationalNavigator>();
    });
    world.open("International", RouteParams{{"screen", "InternationalCountryRace"}});
    EXPECT_TRUE(world.shows("InternationalOverview")) << "an unreleased screen is not accepted";
    EXPECT_FALSE(world.hasTab("InternationalCountryRace"));
    world.tapTab("InternationalHistory");
    EXPECT_TRUE(world.shows("InternationalHistory"));
}

TEST(HubJourney, TabPressRefusedByUnsavedChanges) {
    HubWorld world;
    world.open("TransferMarket");
    const auto page = world.hub()->topEntry();
    std::shared_ptr<NavigationAction> received;
    const auto guard = RouteGuards::newToken();
    RouteGuards::registerGuard(*page, guard, true, [&](auto action) { received = action; });
    world.tapTab("StaffMarket");
    EXPECT_TRUE(received) << "the guard gets the tab change";
    EXPECT_EQ(world.hub()->topEntry(), page);
    EXPECT_TRUE(world.shows("TransferList"));
    RouteGuards::removeGuard(*page, guard);
}

TEST(HubJourney, PublicRelationsTabsAndNationalTeam) {
    HubWorld world;
    // The press room is a newspaper edition: the hub gives it the masthead with the section tabs.
    HvScreenRegistry::registerScreen(
        "News",
        [](ui::BuildContext&, const HvScreenContext&) -> ui::ViewPtr {
            return ui::make<HvNewspaperEdition>({.child = ui::make<ui::SizedBox>({.height = 100})});
        },
        std::string("PR"));
    world.open("PR");
    EXPECT_TRUE(world.tester.find(ui::byKey("pr-newspaper-tabs")).exists());
    EXPECT_FALSE(world.hasTab("News")) << "no tab strip over the newspaper";
    selectHubTab(*world.hub(), "Headlines");
    world.pump();
    EXPECT_TRUE(world.hasTab("News"));

    world.open("PR", RouteParams{{"screen", "Headlines"}});
    EXPECT_TRUE(world.shows("Headlines"));
    EXPECT_TRUE(world.hasTab("FanSurvey"));
    HubWorld national("SeniorNationalTeam");
    national.open("PR", RouteParams{{"screen", "FanSurvey"}});
    EXPECT_TRUE(national.shows("News"));
    EXPECT_FALSE(national.hub()->knows("FanSurvey"));
}

TEST(HubJourney, ProfileChatOnlyOnOtherManagersProfiles) {
    HubWorld world;
    world.open("Profile", RouteParams{{"userId", "other"}, {"screen", "Chat"}});
    EXPECT_TRUE(world.shows("Chat"));
    EXPECT_TRUE(world.hasTab("Chat"));

    // One's own chat shows for a frame, then the hub moves to the overview; the strip has no chat tab.
    HubWorld own;
    own.root->navigate("Profile", {.params = RouteParams{{"userId", "me"}, {"screen", "Chat"}}});
    own.pump();
    EXPECT_EQ(screensOf(*own.hub()), "Overview");
    EXPECT_FALSE(own.hasTab("Chat"));
    EXPECT_TRUE(own.tabSelected("Overview"));
}

TEST(NewspaperSections, SectionTabsOnlyWithTwoSections) {
    for (const std::vector<std::string>& sections :
         {std::vector<std::string>{"league"}, std::vector<std::string>{"league", "world"}}) {
        ui::ViewTester tester;
        tester.pump(ui::make<HvNewspaperSections>(
            {.title = "Headlines",
             .sections = sections,
             .selected = "league",
             .labels = {{"league", "League"}, {"world", "World"}},
             .body = ui::make<HvNewspaperEdition>({.child = ui::make<ui::SizedBox>({.height = 50})})}));
        EXPECT_EQ(tester.find(ui::byKey("newspaper-section-tabs")).exists(), sections.size() == 2);
    }
}

TEST(NewspaperSections, PrintedContentIsGrey) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvPrintedContent>(
        {.child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFFFF0000), .child = ui::SizedBox::expand()})}));
    const QImage image = tester.renderImage({20, 20}, 1.0);
    const QColor pixel = image.pixelColor(10, 10);
    EXPECT_NEAR(pixel.red(), 54, 2);
    EXPECT_NEAR(pixel.green(), 54, 2);
    EXPECT_NEAR(pixel.blue(), 54, 2);
}

TEST(HubJourney, CommunityLayouts) {
    struct Case {
        ui::Size size;
        RouteParams params;
        const char* layout;  // "messages" or "buddies" (one section), "column" or "row" (both areas)
    };
    const std::vector<Case> cases = {
        {{800, 700}, RouteParams{{"composeUserId", "u1"}}, "messages"},
        {{800, 700}, RouteParams{{"section", "buddies"}, {"conversationId", "c1"}}, "buddies"},
        {{800, 700}, RouteParams{{"conversationId", ""}}, "messages"},
        {{1030, 700}, {}, "column"},
        {{1280, 700}, {}, "row"},
    };
    for (const Case& c : cases) {
        HubWorld world("Club", c.size);
        HvScreenRegistry::registerScreen(
            "BuddyListPanel",
            [](ui::BuildContext&, const HvScreenContext&) -> ui::ViewPtr {
                return ui::make<ui::SizedBox>({.height = 40, .key = ui::ValueKey<std::string>("buddies-panel")});
            },
            std::string("Community"));
        world.open("Community", c.params);
        const std::string layout = c.layout;
        // The messages workspace is not written yet: its placeholder stands in wherever it is shown.
        EXPECT_EQ(world.shows("Community"), layout != "buddies") << layout;
        ASSERT_TRUE(world.tester.find(ui::byKey("buddies-panel")).exists()) << layout;
        const auto messages = world.tester.find(ui::byKey("community-messages"));
        const auto buddies = world.tester.find(ui::byKey("community-buddies"));
        if (layout == "messages" || layout == "buddies") {
            EXPECT_EQ(buddies.viewAs<CommunitySectionScope>().isActive(), layout == "buddies") << layout;
            EXPECT_EQ(messages.viewAs<CommunitySectionScope>().isActive(), layout == "messages") << layout;
        } else if (layout == "column") {
            EXPECT_GT(buddies.topLeft().dy, messages.topLeft().dy);
            EXPECT_EQ(world.tester.find(ui::byKey("buddies-panel")).size().height, 40) << "natural height";
        } else {
            EXPECT_GT(buddies.topLeft().dx, messages.topLeft().dx);
            EXPECT_EQ(buddies.size().width, 316);
        }
    }
}

}  // namespace
}  // namespace hv
