// The tab bar: its line breaking beside a trailing view, its style layers, and the bar itself.
#include <gtest/gtest.h>

#include "src/design_system/controls/tab_bar.h"
#include "src/design_system/controls/tab_bar_layout.h"
#include "src/design_system/controls/tab_bar_rules.h"
#include "src/design_system/controls/tab_bar_style.h"
#include "toolkit/painting/path.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"

namespace hv {
namespace {

using Slot = HvTabBarSlot;

TEST(HvTabBarLines, BreaksGreedilyAndGivesTheStripTheRestOfItsLine) {
    struct Case {
        const char* name;
        double maxWidth;
        std::optional<double> leading;
        std::optional<double> trailing;
        std::vector<HvTabBarItem> expected;
    };
    const double inf = ui::kInfinity;
    const Case cases[] = {
        {"unbounded: exactly the minimum", inf, std::nullopt, std::nullopt, {{Slot::tabs, 0, 0, 280}}},
        {"strip alone fills the width", 600, std::nullopt, std::nullopt, {{Slot::tabs, 0, 0, 600}}},
        {"trailing fits beside", 600, std::nullopt, 120.0, {{Slot::tabs, 0, 0, 480}, {Slot::trailing, 0, 480, 120}}},
        {"exact fit stays on the line", 400, std::nullopt, 120.0, {{Slot::tabs, 0, 0, 280}, {Slot::trailing, 0, 280, 120}}},
        {"trailing too wide wraps; strip spans its line", 380, std::nullopt, 120.0,
         {{Slot::tabs, 0, 0, 380}, {Slot::trailing, 1, 0, 120}}},
        {"trailing wider than the width is capped", 300, std::nullopt, 500.0,
         {{Slot::tabs, 0, 0, 300}, {Slot::trailing, 1, 0, 300}}},
        {"leading, strip and trailing on one line", 700, 100.0, 120.0,
         {{Slot::leading, 0, 0, 100}, {Slot::tabs, 0, 100, 480}, {Slot::trailing, 0, 580, 120}}},
        {"strip never narrower than the minimum", 350, 100.0, std::nullopt,
         {{Slot::leading, 0, 0, 100}, {Slot::tabs, 1, 0, 350}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breakTabBarLines(c.maxWidth, 280, c.leading, true, c.trailing), c.expected) << c.name;
    }
}

ui::ViewPtr box(const char* key, double w, double h) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .key = ui::ValueKey(std::string(key))});
}

TEST(HvTabBarLayout, CentresChildrenInTheirLinesAndStacksLines) {
    ui::ViewTester tester;
    auto bar = [](double width) {
        return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                    .child = ui::make<ui::SizedBox>({.width = width,
                                                                     .child = ui::make<HvTabBarLayout>({
                                                                         .tabs = box("tabs", 10, 40),
                                                                         .trailing = box("trailing", 120, 20),
                                                                         .minTabsWidth = 280,
                                                                         .key = ui::ValueKey(std::string("bar")),
                                                                     })})});
    };
    tester.pump(bar(600));
    EXPECT_EQ(tester.find(ui::byKey("tabs")).size(), (ui::Size{480, 40}));
    EXPECT_EQ(tester.find(ui::byKey("trailing")).topLeft(), (ui::Offset{480, 10}));
    EXPECT_EQ(tester.find(ui::byKey("bar")).size(), (ui::Size{600, 40}));

    tester.pump(bar(380));
    EXPECT_EQ(tester.find(ui::byKey("tabs")).size(), (ui::Size{380, 40}));
    EXPECT_EQ(tester.find(ui::byKey("trailing")).topLeft(), (ui::Offset{0, 40}));
    EXPECT_EQ(tester.find(ui::byKey("bar")).size(), (ui::Size{380, 60}));
}

TEST(HvTabBarLayout, UnboundedWidthIsTheMinimumAndIntrinsicsFollowTheSlots) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::UnconstrainedBox>({.child = ui::make<HvTabBarLayout>({
                                                    .tabs = box("tabs", 10, 40),
                                                    .trailing = box("trailing", 120, 20),
                                                    .minTabsWidth = 280,
                                                    .key = ui::ValueKey(std::string("bar")),
                                                })}));
    EXPECT_EQ(tester.find(ui::byKey("bar")).size().width, 280);
    EXPECT_EQ(tester.find(ui::byKey("tabs")).size().width, 280);
    ui::RenderBox& r = tester.find(ui::byKey("bar")).renderBox();
    EXPECT_EQ(r.getMinIntrinsicWidth(ui::kInfinity), 280);
    EXPECT_EQ(r.getMaxIntrinsicWidth(ui::kInfinity), 400);
    EXPECT_EQ(r.getMinIntrinsicHeight(300), 60);  // the trailing view wraps under a 300 wide bar
    EXPECT_EQ(r.getMaxIntrinsicHeight(600), 40);
}

HvTabBarDefaultsInput context(bool narrow, bool classic = false) {
    return {.narrow = narrow, .classic = classic, .accent = ui::Color(0xFFFF8800), .border = ui::Color(0xFF222222),
            .background = ui::Color(0xFF101010), .textSecondary = ui::Color(0xFF999999),
            .labelStyle = ui::TextStyle{.letterSpacing = 1.2}};
}

TEST(HvTabBarStyle, DefaultsFollowTheWindowWidth) {
    struct Case {
        bool narrow;
        double height;
        ui::EdgeInsets padding;
        ui::EdgeInsets tabPadding;
        double iconGap;
    };
    const Case cases[] = {
        {false, 50, ui::EdgeInsets::fromLTRB(12, 0, 12, 0), ui::EdgeInsets::fromLTRB(16, 8, 16, 8), 6},
        {true, 44, ui::EdgeInsets::fromLTRB(8, 0, 8, 0), ui::EdgeInsets::fromLTRB(12, 8, 12, 8), 4},
    };
    for (const Case& c : cases) {
        const HvTabBarStyle s = resolveTabBarStyle({}, false, context(c.narrow));
        EXPECT_EQ(*s.height, c.height) << c.narrow;
        EXPECT_EQ(*s.padding, c.padding) << c.narrow;
        EXPECT_EQ(*s.tabPadding, c.tabPadding) << c.narrow;
        EXPECT_EQ(*s.iconGap, c.iconGap) << c.narrow;
        EXPECT_EQ(*s.minTabsWidth, 280);
        EXPECT_EQ(*s.separatorSize, (ui::Size{1, 16}));
        EXPECT_EQ(s.scrollAnimation->duration, ui::milliseconds(300));
    }
    const HvTabBarStyle s = resolveTabBarStyle({}, false, context(false));
    EXPECT_EQ(s.foregroundColor({ui::InteractionState::selected, ui::InteractionState::hovered}), ui::Color(0xFFFF8800));
    EXPECT_EQ(s.foregroundColor({ui::InteractionState::hovered}), ui::Color(0xFF999999));
}

TEST(HvTabBarStyle, ThemeWinsOverDenseWhichWinsOverDefaults) {
    const HvTabBarStyle dense = resolveTabBarStyle({}, true, context(false));
    EXPECT_EQ(*dense.tabPadding, ui::EdgeInsets::all(8));
    EXPECT_EQ(*dense.iconGap, 4);
    EXPECT_EQ(*dense.trailingGap, 2);
    EXPECT_EQ(dense.labelStyle->letterSpacing, 0.0);
    EXPECT_EQ(*dense.height, 50);  // untouched by density

    const HvTabBarStyle themed =
        resolveTabBarStyle({.tabPadding = ui::EdgeInsets::all(3), .iconGap = 9}, true, context(false));
    EXPECT_EQ(*themed.tabPadding, ui::EdgeInsets::all(3));
    EXPECT_EQ(*themed.iconGap, 9);
    EXPECT_EQ(*themed.trailingGap, 2);
}

TEST(HvTabBarStyle, ClassicSelectedShapeHasUncutCorners) {
    const auto modern = resolveTabBarStyle({}, false, context(false)).selectedShape;
    const auto classic = resolveTabBarStyle({}, false, context(false, true)).selectedShape;
    const ui::Rect r = ui::Rect::fromLTWH(0, 0, 100, 40);
    // An uncut rectangle holds its corner point; a cut one does not.
    EXPECT_TRUE(classic->outerPath(r).contains({0.5, 0.5}));
    EXPECT_FALSE(modern->outerPath(r).contains({0.5, 0.5}));
}

TEST(HvTabBarStyle, LerpSwitchesMotionAndScrollAnimationAtHalfway) {
    const HvTabBarStyle a{.height = 40, .motion = InteractionMotion::subtle,
                          .scrollAnimation = HvScrollMotion{ui::milliseconds(300), ui::Curves::easeInOut}};
    const HvTabBarStyle b{.height = 50, .motion = InteractionMotion::none,
                          .scrollAnimation = HvScrollMotion{ui::milliseconds(0), ui::Curves::easeInOut}};
    const HvTabBarStyle early = HvTabBarStyle::lerp(a, b, 0.4);
    EXPECT_DOUBLE_EQ(*early.height, 44);
    EXPECT_EQ(early.motion, InteractionMotion::subtle);
    EXPECT_EQ(early.scrollAnimation, a.scrollAnimation);
    const HvTabBarStyle half = HvTabBarStyle::lerp(a, b, 0.5);
    EXPECT_EQ(half.motion, InteractionMotion::none);
    EXPECT_EQ(half.scrollAnimation, b.scrollAnimation);
}

TEST(HvTabBarRules, StripChildrenAndSelection) {
    using C = HvTabBarChild;
    EXPECT_EQ(tabBarChildren(3, false), (std::vector<C>{{false, 0}, {true, 1}, {false, 1}, {true, 2}, {false, 2}}));
    EXPECT_EQ(tabBarChildren(3, true), (std::vector<C>{{false, 0}, {false, 1}, {false, 2}}));
    EXPECT_TRUE(tabBarChildren(0, false).empty());
    EXPECT_TRUE(tabBarStretchesTabs(true, 3));
    EXPECT_FALSE(tabBarStretchesTabs(true, 4));
    EXPECT_FALSE(tabBarStretchesTabs(true, 0));
    EXPECT_FALSE(tabBarStretchesTabs(false, 2));
    EXPECT_EQ(tabBarSelection(-1, 3), std::nullopt);
    EXPECT_EQ(tabBarSelection(3, 3), std::nullopt);
    EXPECT_EQ(tabBarSelection(std::nullopt, 3), std::nullopt);
    EXPECT_EQ(tabBarSelection(2, 3), 2);
}

TEST(HvTabBarRules, TabBoxAndLabel) {
    const HvTabBox box = tabBoxOf(ui::EdgeInsets::fromLTRB(16, 8, 16, 8), 18);
    EXPECT_EQ(box.minHeight, 34);
    EXPECT_EQ(box.inner, 5);
    EXPECT_EQ(tabBoxOf(ui::EdgeInsets::zero(), 10).minHeight, 24);
    EXPECT_EQ(tabBoxOf(ui::EdgeInsets::zero(), 10).inner, 0);
    EXPECT_EQ(collapseTabLabel("  Squad \n\t overview  "), "Squad overview");
    EXPECT_EQ(collapseTabLabel(" \n "), "");
    EXPECT_EQ(collapseTabLabel("\u00A0Box\u2003score\u00A0"), "Box score");  // Unicode spaces count too
}

TEST(HvTabBarRules, RevealCentresTheTabWithinTheScrollRange) {
    struct Case {
        const char* name;
        HvTabRevealInput in;
        std::optional<double> offset;
    };
    const Case cases[] = {
        {"centred", {.tabLeft = 400, .tabWidth = 80, .contentWidth = 900, .viewportWidth = 300}, 290.0},
        {"near the start clamps to 0", {.tabLeft = 20, .tabWidth = 80, .contentWidth = 900, .viewportWidth = 300}, 0.0},
        {"near the end clamps to the range", {.tabLeft = 820, .tabWidth = 80, .contentWidth = 900, .viewportWidth = 300}, 600.0},
        {"content narrower than the viewport", {.tabLeft = 100, .tabWidth = 80, .contentWidth = 200, .viewportWidth = 300}, 0.0},
        {"right to left mirrors the tab", {.tabLeft = 400, .tabWidth = 80, .contentWidth = 900, .viewportWidth = 300, .rtl = true}, 310.0},
        {"empty viewport: no target", {.tabLeft = 400, .tabWidth = 80, .contentWidth = 900, .viewportWidth = 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tabRevealOffset(c.in), c.offset) << c.name;
}

std::vector<HvTabProps> tabsNamed(int n) {
    std::vector<HvTabProps> tabs;
    for (int i = 0; i < n; ++i) {
        tabs.push_back({.label = "Tab  number " + std::to_string(i), .identifier = "t" + std::to_string(i)});
    }
    return tabs;
}

ui::ViewPtr barOf(int n, std::optional<int> selected, std::function<void(int)> onSelected = nullptr) {
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                .child = ui::make<HvTabBar>({.tabs = tabsNamed(n),
                                                             .selectedIndex = selected,
                                                             .onTabSelected = std::move(onSelected)})});
}

TEST(HvTabBar, WideWindowSeparatesTabsAndPressesOrKeysSelect) {
    ui::ViewTester tester({.size = {1200, 600}});
    std::vector<int> pressed;
    tester.pump(barOf(3, 1, [&](int i) { pressed.push_back(i); }));
    const ui::Rect t0 = tester.find(ui::byKey("t0")).globalRect();
    const ui::Rect t1 = tester.find(ui::byKey("t1")).globalRect();
    EXPECT_GE(t0.height(), 34);
    EXPECT_EQ(t0.left, 12);  // the strip's padding
    EXPECT_EQ(t1.left - t0.right, 4 + 1 + 4);  // gap, separator, gap

    tester.tap(ui::byKey("t1"));  // the selected tab reports itself again
    tester.tap(ui::byKey("t2"));
    tester.sendKey(ui::LogicalKey::tab);
    tester.sendKey(ui::LogicalKey::enter);
    tester.pumpAndSettle();
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 0}));
}

TEST(HvTabBar, NarrowWindowStretchesUpToThreeTabs) {
    ui::ViewTester tester({.size = {800, 600}});
    tester.pump(barOf(3, 0));
    const ui::Rect t0 = tester.find(ui::byKey("t0")).globalRect();
    const ui::Rect t2 = tester.find(ui::byKey("t2")).globalRect();
    EXPECT_EQ(t0.left, 8);
    EXPECT_NEAR(t2.right, 792, 0.01);
    EXPECT_NEAR(t0.width(), (784.0 - 8) / 3, 0.01);

    tester.pump(barOf(4, 0));  // four tabs keep their natural widths
    EXPECT_LT(tester.find(ui::byKey("t0")).size().width, 190);
}

TEST(HvTabBar, ScrollsTheSelectedTabToTheCentre) {
    ui::ViewTester tester({.size = {800, 600}});
    tester.pump(barOf(12, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(tester.find(ui::byKey("t0")).globalRect().left, 8);  // the first tab needs no scrolling

    tester.pump(barOf(12, 5));
    tester.pump();
    tester.pump(ui::milliseconds(150));
    const double midway = tester.find(ui::byKey("t5")).center().dx;
    tester.pump(ui::milliseconds(200));
    EXPECT_NEAR(tester.find(ui::byKey("t5")).center().dx, 400, 0.5);
    EXPECT_GT(midway, 401);  // it moved there over time

    tester.pump(barOf(12, -1));  // no selection: nothing moves
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.find(ui::byKey("t5")).center().dx, 400, 0.5);
}

TEST(HvTabBar, ReducedMotionJumpsToTheSelectedTab) {
    ui::ViewTester tester({.size = {800, 600}, .media = [](ui::MediaQueryData& m) { m.disableAnimations = true; }});
    tester.pump(barOf(12, 6));
    tester.pump();
    EXPECT_NEAR(tester.find(ui::byKey("t6")).center().dx, 400, 0.5);
}

TEST(HvTabBar, ResizingRecentresTheSelectedTab) {
    ui::ViewTester tester({.size = {800, 600}});
    tester.pump(barOf(12, 5));
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.find(ui::byKey("t5")).center().dx, 400, 0.5);
    tester.setSize({900, 600});
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.find(ui::byKey("t5")).center().dx, 450, 0.5);
}

TEST(HvTabBar, SelectedIconShowsOnlyOnTheSelectedTab) {
    ui::ViewTester tester({.size = {1200, 600}});
    auto bar = [](int selected) {
        std::vector<HvTabProps> tabs;
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            tabs.push_back({.label = "Tab " + n,
                            .icon = ui::make<ui::SizedBox>({.width = 10, .height = 10, .key = ui::ValueKey("icon" + n)}),
                            .selectedIcon = ui::make<ui::SizedBox>({.width = 10, .height = 10, .key = ui::ValueKey("sel" + n)})});
        }
        return ui::make<HvTabBar>({.tabs = tabs, .selectedIndex = selected});
    };
    tester.pump(bar(0));
    EXPECT_TRUE(tester.find(ui::byKey("sel0")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("icon0")).exists());
    EXPECT_TRUE(tester.find(ui::byKey("icon1")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("sel1")).exists());
}

TEST(HvTabBar, AnnouncesATabListUnlessATabIsALink) {
    ui::ViewTester tester({.size = {1200, 600}});
    auto bar = [](bool withLink) {
        std::vector<HvTabProps> tabs = tabsNamed(2);
        if (withLink) tabs[1].link = "https://example.org/standings";
        return ui::make<HvTabBar>({.tabs = tabs, .selectedIndex = 0});
    };
    for (const bool withLink : {false, true}) {
        tester.pump(bar(withLink));
        const auto* second = tester.find(ui::bySemanticsIdentifier("t1")).semanticsNode();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second->parent(), nullptr);
        EXPECT_EQ(second->parent()->data().role, withLink ? ui::SemanticsRole::none : ui::SemanticsRole::tabBar) << withLink;
        EXPECT_EQ(second->data().link, withLink);
        EXPECT_EQ(second->data().label, "Tab number 1");
        EXPECT_EQ(tester.find(ui::bySemanticsIdentifier("t0")).semanticsNode()->data().selected, true);
    }
}

TEST(HvTabBar, ThemeStyleAndDensityShapeTheStrip) {
    ui::ViewTester tester({.size = {1200, 600}});
    auto bar = [](bool dense) {
        return ui::make<HvTabBarTheme>(
            {.data = {.style = {.height = 60, .gap = 10}},
             .child = ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                           .child = ui::make<HvTabBar>({.tabs = tabsNamed(2), .selectedIndex = 0,
                                                                        .dense = dense,
                                                                        .key = ui::ValueKey(std::string("bar"))})})});
    };
    tester.pump(bar(false));
    EXPECT_EQ(tester.find(ui::byKey("bar")).size().height, 60);
    const double wide = tester.find(ui::byKey("t1")).size().width;
    EXPECT_EQ(tester.find(ui::byKey("t1")).globalRect().left - tester.find(ui::byKey("t0")).globalRect().right, 21);
    tester.pump(bar(true));
    // 8 instead of 16 on each side, and the label loses its letter spacing
    EXPECT_LE(tester.find(ui::byKey("t1")).size().width, wide - 16);
}

}  // namespace
}  // namespace hv
