// The route-bound hooks: focus gates (nested routes, bursts, rebinding, dispose), the pause reports of
// VisibleWhileFocused (first report, lifecycle, focus, viewport margin), the infinite scroll gate and
// trigger, last-active labels on fake time, ShownFor and the sub-menu route parameter.

#include <gtest/gtest.h>

#include <cmath>

#include "src/hooks/infinite_scroll_trigger.h"
#include "src/hooks/last_active_label.h"
#include "src/hooks/route_focus_gate.h"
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
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_view.h"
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

// A scroll view 300 pixels high at the top of the window.
ui::ViewPtr top300(ui::ViewPtr scrollView) {
    return ui::make<ui::Align>({
        .alignment = ui::Alignment::topLeft(),
        .child = ui::make<ui::SizedBox>({.width = 800, .height = 300, .child = std::move(scrollView)}),
    });
}

TEST_F(VisibleWhileFocusedTest, AViewWithin120PixelsOfItsScrollViewIsInView) {
    struct Case {
        double top;
        std::vector<bool> reports;  // at first, then after scrolling 40 pixels towards the end
    };
    for (const auto& [top, expected] : {Case{300 + 100, {false}}, Case{300 + 130, {true, false}}}) {
        SCOPED_TRACE(top);
        reports.clear();
        ui::ViewTester tester;
        auto controller = std::make_shared<ui::ScrollController>();
        tester.pump(top300(ui::make<ui::SingleChildScrollView>({
            .controller = controller,
            .child = ui::make<ui::SizedBox>({.height = 3000, .child = probe(top)}),
        })));
        tester.pump();
        ASSERT_EQ(reports.size(), 1u);
        controller->jumpTo(40);
        tester.pump();
        EXPECT_EQ(reports, expected) << "only changes are reported while scrolling";
    }
    EXPECT_TRUE(isWithinViewport(ui::Rect::fromLTWH(0, 100, 10, 10), std::nullopt, ui::Size{800, 600}));
    EXPECT_FALSE(isWithinViewport(ui::Rect::fromLTWH(0, 720, 10, 10), std::nullopt, ui::Size{800, 600}))
        << "touching the grown window's edge is not an overlap";
}

TEST_F(VisibleWhileFocusedTest, ARowOfAListIsMeasuredWhereTheScrollLaidItOut) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    // Row 9 starts at 450: 150 pixels below the list, built in its cache area.
    tester.pump(top300(ui::make<ui::ListView>({
        .controller = controller,
        .itemExtent = 50,
        .itemBuilder = [this](ui::BuildContext&, int index) -> ui::ViewPtr {
            if (index != 9) return ui::make<ui::SizedBox>({});
            return ui::make<VisibleWhileFocused>({
                .child = ui::make<ui::SizedBox>({}),
                .onPausedChanged = [this](bool paused) { reports.push_back(paused); },
            });
        },
        .itemCount = 40,
    })));
    tester.pump();
    EXPECT_EQ(reports, std::vector<bool>{true});
    controller->jumpTo(40);  // the row now starts at 410
    tester.pump();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    tester.dragFrom({400, 150}, {0, 200});  // back to the start
    tester.pumpAndSettle();
    EXPECT_EQ(controller->offset(), 0);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
}

InfiniteScrollMetrics metrics(double pixels, double maxExtent, ui::Axis axis = ui::Axis::vertical) {
    return InfiniteScrollMetrics{.pixels = pixels, .minScrollExtent = 0, .maxScrollExtent = maxExtent, .axis = axis};
}

TEST(InfiniteScrollGate, FiresOncePerContentHeightNearTheEnd) {
    InfiniteScrollGate gate(280);
    EXPECT_FALSE(gate.shouldLoad(metrics(0, 1000), true)) << "1000 px left";
    EXPECT_FALSE(gate.shouldLoad(InfiniteScrollMetrics{.pixels = 900}, true)) << "no dimensions yet";
    EXPECT_FALSE(gate.shouldLoad(metrics(900, 1000, ui::Axis::horizontal), true));
    EXPECT_FALSE(gate.shouldLoad(metrics(900, 1000), false)) << "disabled";
    EXPECT_FALSE(gate.shouldLoad(metrics(std::nan(""), 1000), true)) << "unknown remaining";
    EXPECT_TRUE(gate.shouldLoad(metrics(720, 1000), true));
    EXPECT_FALSE(gate.shouldLoad(metrics(990, 1000), true)) << "the same content height";
    EXPECT_TRUE(gate.shouldLoad(metrics(1800, 2000), true)) << "the next page grew the list";
    gate.reset();
    EXPECT_TRUE(gate.shouldLoad(metrics(1800, 2000), true));
}

class InfiniteScrollTriggerTest : public ::testing::Test {
protected:
    struct List {
        int items = 3;
        std::string query = "a";
        bool enabled = true;
        ui::Axis axis = ui::Axis::vertical;
    };

    // A list of 50-pixel rows in a 300-pixel scroll view; row 0 holds a short scroll view of its own.
    ui::ViewPtr trigger(List list) {
        auto rows = ui::make<ui::ListView>({
            .scrollDirection = list.axis,
            .controller = controller,
            .itemExtent = 50,
            .itemBuilder = [](ui::BuildContext&, int index) -> ui::ViewPtr {
                if (index != 0) return ui::make<ui::SizedBox>({});
                return ui::make<ui::ListView>({.itemExtent = 50, .children = {ui::make<ui::SizedBox>({}),
                                                                               ui::make<ui::SizedBox>({})}});
            },
            .itemCount = list.items,
        });
        return top300(ui::make<ui::NotificationListener<ui::ScrollNotification>>({
            .onNotification = [this](const ui::ScrollNotification&) { ++heardAbove; return false; },
            .child = ui::make<InfiniteScrollTrigger>({
                .child = std::move(rows),
                .onLoadMore = [this] { ++loads; },
                .enabled = list.enabled,
                .threshold = 280,
                .resetKey = ui::Json(list.query),
            }),
        }));
    }

    ui::ViewTester tester;
    std::shared_ptr<ui::ScrollController> controller = std::make_shared<ui::ScrollController>();
    int loads = 0;
    int heardAbove = 0;
};

TEST_F(InfiniteScrollTriggerTest, AsksOncePerContentHeightNearTheEndOfTheListItWraps) {
    tester.pump(trigger({.items = 20}));  // 1000 pixels of rows: 700 to scroll
    tester.pump();
    EXPECT_EQ(loads, 0) << "the short scroll view in row 0 is not the one wrapped";
    tester.dragFrom({400, 250}, {0, -300});
    EXPECT_EQ(loads, 0);
    EXPECT_GT(heardAbove, 0) << "notifications go on bubbling";
    tester.dragFrom({400, 250}, {0, -300});
    tester.pumpAndSettle();
    EXPECT_EQ(loads, 1) << "within 280 pixels of the end";
    tester.dragFrom({400, 250}, {0, -300});
    tester.pumpAndSettle();
    EXPECT_EQ(controller->offset(), 700);
    EXPECT_EQ(loads, 1) << "the same content height asks once";

    tester.pump(trigger({.items = 40}));  // the next page arrived: 1700 to scroll
    tester.pump();
    EXPECT_EQ(loads, 1);
    controller->jumpTo(1500);
    tester.pump();
    EXPECT_EQ(loads, 2);
}

TEST_F(InfiniteScrollTriggerTest, AShortListAsksWithoutAScrollAndAgainAfterAReset) {
    tester.pump(trigger({}));
    tester.pump();
    EXPECT_EQ(loads, 1) << "the end is in view once the list is laid out";
    tester.dragFrom({400, 120}, {0, -100});
    tester.pumpAndSettle();
    tester.pump(trigger({}));
    EXPECT_EQ(loads, 1) << "the same extent, the same key";
    tester.pump(trigger({.query = "b"}));
    EXPECT_EQ(loads, 2) << "another query checks the last metrics after the frame";
    tester.pump(trigger({.query = "b", .enabled = false}));
    EXPECT_EQ(loads, 2);
    tester.pump(trigger({.query = "b", .enabled = true}));
    EXPECT_EQ(loads, 3) << "enabled again";
}

TEST_F(InfiniteScrollTriggerTest, AHorizontalListNeverAsks) {
    tester.pump(trigger({.axis = ui::Axis::horizontal}));
    tester.pump();
    tester.dragFrom({120, 100}, {-100, 0});
    tester.pumpAndSettle();
    tester.pump(trigger({.query = "b", .axis = ui::Axis::horizontal}));
    EXPECT_EQ(loads, 0);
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
