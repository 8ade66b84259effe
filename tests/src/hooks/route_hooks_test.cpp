// The route-bound hooks: focus gates (nested routes, bursts, rebinding, dispose), the pause reports of
// VisibleWhileFocused (first report, lifecycle, focus, viewport margin), the infinite scroll gate and
// trigger, last-active labels on fake time, ShownFor and the sub-menu route parameter.

#include <gtest/gtest.h>

#include "src/hooks/infinite_scroll_trigger.h"
#include "src/hooks/last_active_label.h"
#include "src/hooks/route_focus_gate.h"
#include "src/hooks/scroll_viewport.h"
#include "src/hooks/shown_for.h"
#include "src/hooks/sub_menu_param.h"
#include "src/hooks/visible_while_focused.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_controller.h"
#include "src/state/page_tab_memory.h"
#include "src/utils/js_date.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

using FocusFlag = std::shared_ptr<ui::ValueNotifier<bool>>;

FocusFlag flag(bool value) {
    return std::make_shared<ui::ValueNotifier<bool>>(value);
}

std::shared_ptr<StackEntry> entry(const std::string& screen, bool focused, const RouteParams& params = {}) {
    auto made = StackEntry::create(screen, params);
    made->isFocused().setValue(focused);
    return made;
}

ui::ViewPtr scope(std::shared_ptr<StackEntry> page, ui::ViewPtr child,
                  std::shared_ptr<const HvNavigation> navigation = nullptr) {
    return ui::make<HvRouteScope>({.entry = std::move(page), .navigation = std::move(navigation), .child = std::move(child)});
}

TEST(RouteFocusGate, RunsAtOnceWhenFocusedAndOnceOnReturnOtherwise) {
    int runs = 0;
    RouteFocusGate gate([&] { ++runs; });
    gate.notice();
    gate.notice();
    EXPECT_EQ(runs, 2) << "outside every route scope: always focused";

    const auto page = flag(false);
    gate.listenTo(page);
    gate.notice();
    gate.notice();
    gate.notice();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(gate.pending());
    page->setValue(true);
    EXPECT_EQ(runs, 3) << "a burst collapses into one run";
    page->setValue(false);
    page->setValue(true);
    EXPECT_EQ(runs, 3) << "nothing pending";

    page->setValue(false);
    gate.notice();
    gate.listenTo(page);  // the same list: no change, nothing runs
    EXPECT_EQ(runs, 3);
    gate.listenTo(flag(true));  // a focused list runs the pending notice at once
    EXPECT_EQ(runs, 4);

    const auto other = flag(false);
    gate.listenTo(other);
    gate.notice();
    gate.dispose();
    other->setValue(true);
    gate.notice();
    EXPECT_EQ(runs, 4) << "nothing after dispose";
}

TEST(RouteFocusGate, APageCountsAsFocusedOnlyWhenEveryEnclosingRouteIs) {
    ui::ViewTester tester;
    const auto shell = entry("Team", false);
    const auto tab = entry("TeamRoster", true);
    int runs = 0;
    RouteFocusGate gate([&] { ++runs; });
    tester.pump(scope(shell, scope(tab, ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) {
                                                                   gate.attach(context);
                                                                   return ui::make<ui::SizedBox>({});
                                                               }}))));
    gate.notice();
    EXPECT_EQ(runs, 0) << "the tab is focused but its hub page is not";
    shell->isFocused().setValue(true);
    EXPECT_EQ(runs, 1);
    tab->isFocused().setValue(false);
    gate.notice();
    EXPECT_EQ(runs, 1);
    gate.dispose();
}

class VisibleWhileFocusedTest : public ::testing::Test {
protected:
    void SetUp() override { ui::appLifecycle().setState(ui::AppLifecycleState::resumed); }
    void TearDown() override { ui::appLifecycle().setState(ui::AppLifecycleState::resumed); }

    ui::ViewPtr probe(double top) {
        return ui::make<ui::Stack>({.children = {ui::make<ui::Positioned>({
                                        .left = 0,
                                        .top = top,
                                        .child = ui::make<VisibleWhileFocused>({
                                            .child = ui::make<ui::SizedBox>({.width = 50, .height = 50}),
                                            .onPausedChanged = [this](bool paused) { reports.push_back(paused); },
                                        }),
                                    })}});
    }

    std::vector<bool> reports;
};

TEST_F(VisibleWhileFocusedTest, ReportsOnceAtFirstThenOnlyChangesOfFocusAndForeground) {
    ui::ViewTester tester;
    const auto page = entry("Home", true);
    tester.pump(scope(page, probe(10)));
    tester.pump();
    EXPECT_EQ(reports, std::vector<bool>{false}) << "the first synchronisation always reports";
    ui::appLifecycle().setState(ui::AppLifecycleState::paused);
    ui::appLifecycle().setState(ui::AppLifecycleState::inactive);
    ui::appLifecycle().setState(ui::AppLifecycleState::resumed);
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
    page->isFocused().setValue(false);
    page->isFocused().setValue(true);
    tester.pump();
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(VisibleWhileFocusedTest, AViewWithin120PixelsOfItsScrollViewIsInView) {
    for (const auto& [top, paused] : std::vector<std::pair<double, bool>>{{300 + 100, false}, {300 + 130, true}}) {
        SCOPED_TRACE(top);
        reports.clear();
        ui::ViewTester tester({.size = {800, 2000}});
        auto position = std::make_shared<ui::ChangeNotifier>();
        tester.pump(ui::make<ScrollViewport>({
            .position = position,
            .viewportRect = [] { return std::optional(ui::Rect::fromLTWH(0, 0, 800, 300)); },
            .child = probe(top),
        }));
        tester.pump();
        EXPECT_EQ(reports, std::vector<bool>{paused});
        position->notifyListeners();  // a scroll that changes nothing reports nothing
        EXPECT_EQ(reports.size(), 1u);
    }
    EXPECT_TRUE(isWithinViewport(ui::Rect::fromLTWH(0, 100, 10, 10), std::nullopt, ui::Size{800, 600}));
    EXPECT_FALSE(isWithinViewport(ui::Rect::fromLTWH(0, 720, 10, 10), std::nullopt, ui::Size{800, 600}))
        << "touching the grown window's edge is not an overlap";
}

ScrollMetrics metrics(double pixels, double maxExtent, ScrollAxis axis = ScrollAxis::vertical) {
    return ScrollMetrics{.pixels = pixels, .minScrollExtent = 0, .maxScrollExtent = maxExtent, .axis = axis};
}

TEST(InfiniteScrollGate, FiresOncePerContentHeightNearTheEnd) {
    InfiniteScrollGate gate(280);
    EXPECT_FALSE(gate.shouldLoad(metrics(0, 1000), true)) << "1000 px left";
    EXPECT_FALSE(gate.shouldLoad(ScrollMetrics{.pixels = 900}, true)) << "no dimensions yet";
    EXPECT_FALSE(gate.shouldLoad(metrics(900, 1000, ScrollAxis::horizontal), true));
    EXPECT_FALSE(gate.shouldLoad(metrics(900, 1000), false)) << "disabled";
    EXPECT_TRUE(gate.shouldLoad(metrics(720, 1000), true));
    EXPECT_FALSE(gate.shouldLoad(metrics(990, 1000), true)) << "the same content height";
    EXPECT_TRUE(gate.shouldLoad(metrics(1800, 2000), true)) << "the next page grew the list";
    gate.reset();
    EXPECT_TRUE(gate.shouldLoad(metrics(1800, 2000), true));
}

TEST(InfiniteScrollTrigger, AShortListAsksAgainAfterAResetWithoutAScroll) {
    ui::ViewTester tester;
    int loads = 0;
    ui::BuildContext* inner = nullptr;
    auto trigger = [&](const std::string& query) {
        return ui::make<InfiniteScrollTrigger>({
            .child = ui::make<ui::Builder>({.builder =
                                                [&](ui::BuildContext& context) {
                                                    inner = &context;
                                                    return ui::make<ui::SizedBox>({});
                                                }}),
            .onLoadMore = [&] { ++loads; },
            .resetKey = ui::Json(query),
        });
    };
    tester.pump(trigger("a"));
    dispatchScrollMetrics(*inner, metrics(0, 0));
    dispatchScrollMetrics(*inner, metrics(0, 0));
    EXPECT_EQ(loads, 1);
    auto nested = metrics(0, 50);
    nested.depth = 1;
    dispatchScrollMetrics(*inner, nested);
    EXPECT_EQ(loads, 1) << "a nested scroll view's notice";
    tester.pump(trigger("a"));
    EXPECT_EQ(loads, 1);
    tester.pump(trigger("b"));
    EXPECT_EQ(loads, 2) << "the reset checks the last metrics after the frame";
}

std::string ago(std::int64_t ms) {
    constexpr std::int64_t now = 1'800'000'000'000;
    return lastActiveLabel(formatIsoUtc(now - ms), now).value_or("<none>");
}

TEST(LastActiveLabel, EachUnitStartsAtItsBoundary) {
    constexpr std::int64_t day = 86'400'000;
    const std::pair<std::int64_t, const char*> cases[] = {
        {59'999, "Last active just now"},       {60'000, "Last active 1 minute ago"},
        {3'599'999, "Last active 59 minutes ago"}, {3'600'000, "Last active 1 hour ago"},
        {29 * day, "Last active 29 days ago"},  {30 * day, "Last active 1 month ago"},
        {364 * day, "Last active 12 months ago"}, {365 * day, "Last active 1 year ago"},
        {-5000, "Last active just now"},
    };
    for (const auto& [elapsed, text] : cases) EXPECT_EQ(ago(elapsed), text) << elapsed;
    EXPECT_EQ(lastActiveLabel("yesterday", 0), std::nullopt);
}

TEST(LastActiveLabel, TheControllerTicksEachMinuteWhileThereIsALabel) {
    ui::FakeClock clock;
    LastActiveLabelController controller;
    int changes = 0;
    auto stop = controller.addListener([&] { ++changes; });
    controller.setTimestamp(formatIsoUtc(clock.nowMs() - 30'000));
    EXPECT_EQ(controller.label(), "Last active just now");
    EXPECT_EQ(changes, 1);
    clock.advance(ui::seconds(60));
    EXPECT_EQ(controller.label(), "Last active 1 minute ago");
    EXPECT_EQ(changes, 2);
    controller.setTimestamp(formatIsoUtc(clock.nowMs() - 90'000 + 60'000));
    controller.setTimestamp(formatIsoUtc(clock.nowMs() - 90'000 + 60'000));
    EXPECT_EQ(changes, 3) << "an equal stamp changes nothing";
    controller.setTimestamp(std::string());
    EXPECT_EQ(controller.label(), std::nullopt);
    EXPECT_EQ(clock.pendingTimers(), 0u) << "no label, no ticking";
    stop();
    controller.dispose();
}

TEST(ShownFor, DiffersUntilTheSameKeyWasShown) {
    ShownFor<std::string> shown;
    EXPECT_TRUE(shown.differsFrom("a"));
    shown.mark("a");
    EXPECT_FALSE(shown.differsFrom("a"));
    EXPECT_TRUE(shown.differsFrom("b"));
}

class SubMenuParamTest : public ::testing::Test {
protected:
    SubMenuParam<std::string> param(const RouteParams& params, SubMenuParamOptions options = {},
                                    bool bridge = false) {
        stack = NavigationStackController::create("root", {HvRoute{.name = "Roster", .params = params}}, {"Roster"});
        page = stack->topEntry();
        std::shared_ptr<const HvNavigation> navigation =
            bridge ? std::make_shared<ShellBridgeNavigation>(page, stack, std::weak_ptr<HvAppNavigation>())
                   : std::make_shared<HvNavigation>(page, stack);
        if (!options.memory) options.memory = &memory;
        SubMenuParam<std::string> out;
        tester.pump(scope(page,
                          ui::make<ui::Builder>({.builder =
                                                     [&](ui::BuildContext& context) {
                                                         out = useSubMenuParam(context, {"overview", "stats", "history"},
                                                                               options);
                                                         return ui::make<ui::SizedBox>({});
                                                     }}),
                          navigation));
        return out;
    }

    ui::ViewTester tester;
    MemoryKeyValueStore storage;
    PageTabMemory memory{storage};
    std::shared_ptr<NavigationStackController> stack;
    std::shared_ptr<StackEntry> page;
};

TEST_F(SubMenuParamTest, TheRouteParameterTheRememberedTabOrTheFallback) {
    memory.setEnabled(true);
    memory.remember("Roster", "sub", "history");
    EXPECT_EQ(param({}).value, "history") << "remembered and still an item";
    memory.remember("Roster", "sub", "retired");
    EXPECT_EQ(param({}).value, "overview") << "a remembered tab no longer listed gives the fallback";
    EXPECT_EQ(param({{"sub", "stats"}}).index, 1u);
    const auto unlisted = param({{"sub", "nope"}}, {.fallback = "stats"});
    EXPECT_EQ(unlisted.value, "stats");
    EXPECT_EQ(unlisted.index, 1u);
    EXPECT_EQ(param({{"sub", 3}}, {.fallback = "gone"}).index, 0u) << "a fallback outside the items";
    EXPECT_EQ(param({{"tab", "stats"}}, {.param = "tab"}).value, "stats");
    EXPECT_EQ(param({}, {.param = "tab"}).value, "overview") << "only sub, view and subview are remembered";
}

TEST_F(SubMenuParamTest, ChoosingMergesTheParameterAndRemembersTheTab) {
    memory.setEnabled(true);
    auto tabs = param({{"sub", "overview"}, {"teamId", "T"}});
    tabs.setActive("stats");
    EXPECT_EQ(page->params()["sub"], ui::Json("stats"));
    EXPECT_EQ(page->params()["teamId"], ui::Json("T")) << "the route stays";
    EXPECT_EQ(memory.remembered("Roster", "sub", {"overview", "stats", "history"}), "stats");
    tabs = param({{"sub", "stats"}});
    tabs.setActiveIndex(-1);
    EXPECT_EQ(page->params()["sub"], ui::Json("overview")) << "out of range selects the fallback";

    auto chrome = param({{"sub", "overview"}}, {}, /*bridge*/ true);
    chrome.setActive("history");
    EXPECT_EQ(page->params()["sub"], ui::Json("overview")) << "the shell's bridge navigates nothing";
    EXPECT_EQ(memory.remembered("Roster", "sub", {"overview", "stats", "history"}), "history");
}

}  // namespace
}  // namespace hv
