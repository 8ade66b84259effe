// The layout rules of the panel family with fixed-size children: positions and sizes by the numbers,
// dry layout equal to real layout, intrinsic sizes, and hit areas outside the box.
#include "src/design_system/panels/panel_layouts.h"

#include <gtest/gtest.h>

#include "src/design_system/panels/render_panel_layouts.h"
#include "tests/src/design_system/panels/layout_support.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/wrap.h"

namespace hv {
namespace {

using testing::fixed;
using testing::loose;
using testing::rectIn;
using testing::under;

template <class R>
R& renderOf(ui::ViewTester& tester, const ui::Finder& finder) {
    return dynamic_cast<R&>(tester.find(finder).renderObject());
}

// The dry size under the constraints of the last layout equals the real size.
void expectDryEqualsReal(ui::RenderBox& box, const char* name) {
    EXPECT_EQ(box.getDryLayout(box.constraints()), box.size()) << name;
}

// ------------------------------------------------------------------------------------- panel layout

TEST(HvPanelLayout, StacksHeaderBodyAndFooterAtOneWidth) {
    struct Case {
        const char* name;
        ui::BoxConstraints constraints;
        bool header;
        bool pinFooter;
        ui::Size size;
        double bodyTop;
        double bodyHeight;
    };
    const Case cases[] = {
        {"header overlaps the body by one pixel", loose(300), true, false, {300, 160}, 39, 100},
        {"without a header the body starts at the top", loose(300), false, false, {300, 121}, 0, 100},
        {"a pinned footer ends at the bounded height", loose(300, 500), true, true, {300, 500}, 39, 440},
        {"a pinned footer in an unbounded height keeps the body's own height", loose(300), true, true, {300, 160}, 39,
         100},
        {"the minimum height stretches the body", ui::BoxConstraints{0, 300, 300, 600}, true, false, {300, 300}, 39,
         240},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(under(c.constraints, ui::make<HvPanelLayout>({.header = c.header ? fixed("header", 10, 40) : nullptr,
                                                                   .body = fixed("body", 10, 100),
                                                                   .footer = fixed("footer", 10, 21),
                                                                   .pinFooter = c.pinFooter})));
        const ui::Finder layout = ui::byType<HvPanelLayout>();
        auto& box = renderOf<RenderHvPanelLayout>(tester, layout);
        EXPECT_EQ(box.size(), c.size) << c.name;
        const ui::Rect body = rectIn(tester, layout, "body");
        EXPECT_EQ(body.top, c.bodyTop) << c.name;
        EXPECT_EQ(body.height(), c.bodyHeight) << c.name;
        EXPECT_EQ(body.width(), 300) << c.name;
        EXPECT_EQ(rectIn(tester, layout, "footer").top, c.bodyTop + c.bodyHeight) << c.name;
        expectDryEqualsReal(box, c.name);
    }
}

TEST(HvPanelLayout, PinsTheBadgeToTheTopRightWithinTheWidth) {
    ui::ViewTester tester;
    for (const auto& [badgeWidth, left] : {std::pair{50.0, 250.0}, std::pair{400.0, 0.0}}) {
        tester.pump(under(loose(300), ui::make<HvPanelLayout>({.body = fixed("body", 10, 100),
                                                                .badge = fixed("badge", badgeWidth, 20)})));
        const ui::Rect badge = rectIn(tester, ui::byType<HvPanelLayout>(), "badge");
        EXPECT_EQ(badge.left, left) << badgeWidth;
        EXPECT_EQ(badge.top, 3) << badgeWidth;
        EXPECT_EQ(badge.width(), std::min(badgeWidth, 300.0)) << badgeWidth;
    }
}

TEST(HvPanelLayout, BodyOnlyModeTakesTheBodysSize) {
    ui::ViewTester tester;
    tester.pump(under(loose(300, 600), ui::make<HvPanelLayout>({.body = fixed("body", 120, 80),
                                                                 .chips = fixed("chips", 5, 12),
                                                                 .stackSlots = false,
                                                                 .chipsOffset = -14})));
    const ui::Finder layout = ui::byType<HvPanelLayout>();
    auto& box = renderOf<RenderHvPanelLayout>(tester, layout);
    EXPECT_EQ(box.size(), (ui::Size{120, 80}));
    EXPECT_EQ(rectIn(tester, layout, "chips"), ui::Rect::fromLTWH(0, -14, 120, 12));
    expectDryEqualsReal(box, "body only");
}

TEST(HvPanelLayout, UnboundedWidthTakesTheWidestChildAndIntrinsicsFollowTheSlots) {
    ui::ViewTester tester;
    tester.pump(under(ui::BoxConstraints{}, ui::make<HvPanelLayout>({.header = fixed("header", 200, 40),
                                                                      .body = fixed("body", 150, 100),
                                                                      .footer = fixed("footer", 120, 21)})));
    auto& box = renderOf<RenderHvPanelLayout>(tester, ui::byType<HvPanelLayout>());
    EXPECT_EQ(box.size(), (ui::Size{200, 160}));
    EXPECT_EQ(box.getMaxIntrinsicWidth(ui::kInfinity), 200);
    EXPECT_EQ(box.getMinIntrinsicHeight(200), 160);  // 40 + 100 + 21, less the one-pixel overlap
    EXPECT_EQ(box.getMaxIntrinsicHeight(200), 160);
    expectDryEqualsReal(box, "unbounded");
}

// A footer whose actions (49 high) overhang its 21-high bar by 14 above and below.
ui::ViewPtr overhangingFooter(int& taps) {
    return ui::make<HvPanelFooterLayout>(
        {.bar = fixed("bar", 10, 21),
         .actions = ui::make<ui::GestureDetector>(
             {.onTap = [&taps] { ++taps; }, .behavior = ui::HitTestBehavior::opaque, .child = fixed("actions", 10, 49)}),
         .actionOverhang = 14});
}

TEST(HvPanelLayout, FooterActionsBelowThePanelStillReceiveTaps) {
    for (const auto& [overlap, expected] : {std::pair{14.0, 1}, std::pair{0.0, 0}}) {
        ui::ViewTester tester;
        int taps = 0;
        tester.pump(testing::atTopLeft(ui::make<HvPanelLayout>(
            {.body = fixed("body", 10, 100), .footer = overhangingFooter(taps), .footerOverlap = overlap})));
        auto& box = renderOf<RenderHvPanelLayout>(tester, ui::byType<HvPanelLayout>());
        ASSERT_EQ(box.size().height, 121);
        tester.tapAt({150, 121 + 10});  // 10 below the panel, on the overhanging actions
        EXPECT_EQ(taps, expected) << overlap;
    }
}

TEST(HvPanelLayout, IsHitOnlyWhereAChildIsHit) {
    ui::ViewTester tester;
    int taps = 0;
    tester.pump(under(loose(300), ui::make<HvPanelLayout>(
                                      {.body = fixed("body", 10, 100),
                                       .badge = ui::make<ui::GestureDetector>({.onTap = [&taps] { ++taps; },
                                                                               .behavior = ui::HitTestBehavior::opaque,
                                                                               .child = fixed("badge", 40, 20)})})));
    auto* panel = &tester.find(ui::byType<HvPanelLayout>()).renderObject();
    auto contains = [&](ui::Offset at) {
        const auto path = tester.hitTestAt(at);
        return std::find(path.begin(), path.end(), panel) != path.end();
    };
    EXPECT_FALSE(contains({50, 50}));  // on the body, which takes no hits
    EXPECT_TRUE(contains({280, 10}));  // on the badge
    tester.tapAt({280, 10});
    EXPECT_EQ(taps, 1);
}

// ------------------------------------------------------------------------------------ header layout

struct HeaderCase {
    const char* name;
    HvPanelHeaderLayoutProps props;
    double width;
    // Expected left edges and widths of the pieces present (negative: absent).
    double titleX, titleW, labelX, labelW, trailingX, trailingW, actionsX;
};

ui::ViewPtr headerOf(HvPanelHeaderLayoutProps p) {
    return ui::make<HvPanelHeaderLayout>(std::move(p));
}

TEST(HvPanelHeaderLayout, PlacesAndSharesOutTheStrip) {
    const HeaderCase cases[] = {
        {"title alone at the start", {.title = fixed("title", 100, 20)}, 300, 9, 100, -1, 0, -1, 0, -1},
        {"title alone in the centre",
         {.title = fixed("title", 100, 20), .align = HvPanelHeaderAlign::center}, 300, 100, 100, -1, 0, -1, 0, -1},
        {"title alone at the end",
         {.title = fixed("title", 100, 20), .align = HvPanelHeaderAlign::end}, 300, 191, 100, -1, 0, -1, 0, -1},
        {"spare width is spread before the trailing piece and the actions",
         {.title = fixed("title", 100, 20), .trailing = fixed("trailing", 50, 20), .actions = fixed("actions", 40, 30)},
         400, 9, 100, -1, 0, 214, 50, 360},
        {"a strip too narrow by 30: title and label give way by their natural widths",
         {.title = fixed("title", 200, 20), .label = fixed("label", 100, 20), .titleLeftInset = 0, .titleRightInset = 0,
          .titleShrinks = true},
         270, 0, 180, 180, 90, -1, 0, -1},
        {"a title that does not shrink keeps its width; the label gives way",
         {.title = fixed("title", 200, 20), .label = fixed("label", 100, 20), .titleLeftInset = 0, .titleRightInset = 0},
         270, 0, 200, 200, 70, -1, 0, -1},
        {"a negative label gap draws the label over the end of the title",
         {.title = fixed("title", 100, 20), .label = fixed("label", 60, 20), .labelGap = -51}, 400, 9, 100, 67, 60, -1,
         0, -1},
    };
    for (const HeaderCase& c : cases) {
        ui::ViewTester tester;
        tester.pump(under(loose(c.width), headerOf(c.props)));
        const ui::Finder layout = ui::byType<HvPanelHeaderLayout>();
        auto& box = renderOf<RenderHvPanelHeaderLayout>(tester, layout);
        EXPECT_EQ(box.size().width, c.width) << c.name;
        const ui::Rect title = rectIn(tester, layout, "title");
        EXPECT_EQ(title.left, c.titleX) << c.name;
        EXPECT_EQ(title.width(), c.titleW) << c.name;
        if (c.labelX >= 0) {
            const ui::Rect label = rectIn(tester, layout, "label");
            EXPECT_EQ(label.left, c.labelX) << c.name;
            EXPECT_EQ(label.width(), c.labelW) << c.name;
        }
        if (c.trailingX >= 0) {
            const ui::Rect trailing = rectIn(tester, layout, "trailing");
            EXPECT_EQ(trailing.left, c.trailingX) << c.name;
            EXPECT_EQ(trailing.width(), c.trailingW) << c.name;
        }
        if (c.actionsX >= 0) {
            const ui::Rect actions = rectIn(tester, layout, "actions");
            EXPECT_EQ(actions.left, c.actionsX) << c.name;
            EXPECT_EQ(actions.height(), box.size().height) << c.name;  // as tall as the strip
        }
        expectDryEqualsReal(box, c.name);
    }
}

TEST(HvPanelHeaderLayout, TrailingPieceEndsBetweenItsMinimumAndNaturalWidth) {
    // The trailing piece: two 40-wide boxes that may wrap (minimum 40, natural 80). A strip 30 short
    // takes its share down to 50: it keeps 50; 100 short takes it to 0: it keeps its minimum 40.
    auto trailing = [] {
        return ui::make<ui::Wrap>({.children = {fixed("t1", 40, 10), fixed("t2", 40, 10)}, .key = ui::ValueKey("trailing")});
    };
    for (const auto& [width, expected] : {std::pair{150.0, 50.0}, std::pair{80.0, 40.0}, std::pair{400.0, 80.0}}) {
        ui::ViewTester tester;
        tester.pump(under(loose(width), headerOf({.title = fixed("title", 100, 20),
                                                  .trailing = trailing(),
                                                  .titleLeftInset = 0,
                                                  .titleRightInset = 0})));
        EXPECT_EQ(rectIn(tester, ui::byType<HvPanelHeaderLayout>(), "trailing").width(), expected) << width;
    }
}

TEST(HvPanelHeaderLayout, LabelStandsOnTheBottomEdgeUnlessAlignedToTheTop) {
    for (const auto& [alignTop, y] : {std::pair{false, 20.0}, std::pair{true, 0.0}}) {
        ui::ViewTester tester;
        tester.pump(under(loose(400), headerOf({.title = fixed("title", 100, 10),
                                                .label = fixed("label", 40, 10),
                                                .actions = fixed("actions", 40, 30),
                                                .alignTop = alignTop})));
        const ui::Finder layout = ui::byType<HvPanelHeaderLayout>();
        EXPECT_EQ(rectIn(tester, layout, "label").top, y);
        EXPECT_EQ(rectIn(tester, layout, "title").top, y);
    }
}

TEST(HvPanelHeaderLayout, RightToLeftMirrorsThePiecesButNotTheInsets) {
    ui::ViewTester tester;
    tester.pump(under(loose(400), headerOf({.title = fixed("title", 100, 20),
                                            .trailing = fixed("trailing", 50, 20),
                                            .actions = fixed("actions", 40, 30),
                                            .titleLeftInset = 10,
                                            .titleRightInset = 20,
                                            .textDirection = ui::TextDirection::rtl})));
    const ui::Finder layout = ui::byType<HvPanelHeaderLayout>();
    // content 10 + 20 + 40 + 100 + 50 = 220, spread 90 each before trailing and actions.
    EXPECT_EQ(rectIn(tester, layout, "title").left, 400 - 20 - 100);
    EXPECT_EQ(rectIn(tester, layout, "trailing").left, 270 - 50);
    EXPECT_EQ(rectIn(tester, layout, "actions").left, 220 - 90 - 40);
}

TEST(HvPanelHeaderLayout, IntrinsicWidthsLeaveOutWhatMayShrink) {
    ui::ViewTester tester;
    for (const bool shrinks : {false, true}) {
        tester.pump(under(loose(600), headerOf({.title = fixed("title", 100, 20),
                                                .label = fixed("label", 40, 10),
                                                .trailing = fixed("trailing", 30, 10),
                                                .actions = fixed("actions", 50, 30),
                                                .labelGap = -5,
                                                .titleShrinks = shrinks})));
        auto& box = renderOf<RenderHvPanelHeaderLayout>(tester, ui::byType<HvPanelHeaderLayout>());
        EXPECT_EQ(box.getMinIntrinsicWidth(ui::kInfinity), 9 + 9 - 5 + 40 + 50 + (shrinks ? 0 : 100)) << shrinks;
        EXPECT_EQ(box.getMaxIntrinsicWidth(ui::kInfinity), 9 + 9 - 5 + 100 + 40 + 30 + 50) << shrinks;
        EXPECT_EQ(box.getMaxIntrinsicHeight(ui::kInfinity), 30);
    }
}

// ---------------------------------------------------------------------------------------- header row

TEST(HvPanelHeaderRow, SplitsTheLineBetweenTitleAndItems) {
    struct Case {
        const char* name;
        bool narrow;
        double width, titleW, itemsW, minTrailing;
        double expectedItemsW, expectedTitleW;
    };
    const Case cases[] = {
        {"wide: the title reserves 55 %", false, 600, 400, 300, 0, 262, 330},
        {"narrow: the title reserves at most 120", true, 400, 300, 300, 0, 272, 120},
        {"a short title reserves only its own width", false, 600, 100, 600, 0, 492, 100},
        {"the items get at least their minimum", false, 600, 400, 600, 500, 500, 92},
        {"items without width leave the whole line to the title", false, 600, 700, 0, 0, 0, 600},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(under(loose(c.width), ui::make<HvPanelHeaderRow>({.narrow = c.narrow,
                                                                       .minTrailingWidth = c.minTrailing,
                                                                       .children = {fixed("title", c.titleW, 20),
                                                                                    fixed("items", c.itemsW, 30)}})));
        const ui::Finder row = ui::byType<HvPanelHeaderRow>();
        const ui::Rect items = rectIn(tester, row, "items");
        const ui::Rect title = rectIn(tester, row, "title");
        EXPECT_EQ(items.width(), c.expectedItemsW) << c.name;
        EXPECT_EQ(title.width(), c.expectedTitleW) << c.name;
        EXPECT_EQ(title.left, 0) << c.name;
        EXPECT_EQ(items.right, c.width) << c.name;
        EXPECT_EQ(title.top, 5) << c.name;  // both centred in the 30-high line
        expectDryEqualsReal(renderOf<RenderHvPanelHeaderRow>(tester, row), c.name);
    }
}

TEST(HvPanelHeaderRow, RightToLeftMirrorsTheGroups) {
    ui::ViewTester tester;
    tester.pump(under(loose(600), ui::make<HvPanelHeaderRow>({.textDirection = ui::TextDirection::rtl,
                                                               .children = {fixed("title", 100, 20), fixed("items", 80, 30)}})));
    const ui::Finder row = ui::byType<HvPanelHeaderRow>();
    EXPECT_EQ(rectIn(tester, row, "title").right, 600);
    EXPECT_EQ(rectIn(tester, row, "items").left, 0);
    EXPECT_EQ(rectIn(tester, row, "items").top, 0);
}

// ----------------------------------------------------------------------------------- classic wrap

TEST(ClassicHeaderWrap, BreaksIntoRunsAndSharesOutTheWidth) {
    const std::vector<std::pair<double, double>> factors = {{0, 0}, {1, 1}, {0, 1}, {0, 1}};
    struct Case {
        const char* name;
        double width;
        std::vector<double> widths;
        std::vector<ui::Rect> expected;
        ui::Size size;
    };
    const Case cases[] = {
        {"the spare width goes to the title", 300, {14, 100, 40},
         {ui::Rect::fromLTWH(0, 0, 14, 20), ui::Rect::fromLTWH(22, 0, 230, 20), ui::Rect::fromLTWH(260, 0, 40, 20)},
         {300, 20}},
        {"a piece that no longer fits starts a run below", 150, {14, 100, 40},
         {ui::Rect::fromLTWH(0, 0, 14, 20), ui::Rect::fromLTWH(22, 0, 128, 20), ui::Rect::fromLTWH(0, 28, 40, 20)},
         {150, 48}},
        {"a title wider than the line is cut and sits alone", 150, {14, 400},
         {ui::Rect::fromLTWH(0, 0, 14, 20), ui::Rect::fromLTWH(0, 28, 150, 20)}, {150, 48}},
        {"a piece over by no more than 0.01 stays in the run and the run shrinks", 161.995, {14, 100, 32},
         {ui::Rect::fromLTWH(0, 0, 14, 20), ui::Rect::fromLTWH(22, 0, 100 - 0.5 / 132, 20),
          ui::Rect::fromLTWH(130 - 0.5 / 132, 0, 32 - 0.16 / 132, 20)},
         {161.995, 20}},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        std::vector<ui::ViewPtr> children;
        for (std::size_t i = 0; i < c.widths.size(); ++i) children.push_back(fixed("p" + std::to_string(i), c.widths[i], 20));
        tester.pump(under(loose(c.width), ui::make<ClassicHeaderWrap>({.flexFactors = factors, .children = children})));
        const ui::Finder wrap = ui::byType<ClassicHeaderWrap>();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const ui::Rect r = rectIn(tester, wrap, "p" + std::to_string(i));
            EXPECT_NEAR(r.left, c.expected[i].left, 1e-6) << c.name << " piece " << i;
            EXPECT_NEAR(r.top, c.expected[i].top, 1e-6) << c.name << " piece " << i;
            EXPECT_NEAR(r.width(), c.expected[i].width(), 1e-6) << c.name << " piece " << i;
        }
        auto& box = renderOf<RenderClassicHeaderWrap>(tester, wrap);
        EXPECT_NEAR(box.size().width, c.size.width, 1e-9) << c.name;
        EXPECT_EQ(box.size().height, c.size.height) << c.name;
        expectDryEqualsReal(box, c.name);
        EXPECT_EQ(box.getMinIntrinsicHeight(c.width), c.size.height) << c.name;
    }
}

TEST(ClassicHeaderWrap, ShrinksARunByShrinkFactorsTimesWidths) {
    RenderClassicHeaderWrap::Run run = {{0, 14}, {1, 200}, {2, 100}};
    RenderClassicHeaderWrap::resolveRun(run, 300, {{0, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(run[0].second, 14);  // shrink 0 keeps its width
    EXPECT_EQ(run[1].second, 180);
    EXPECT_EQ(run[2].second, 90);
    RenderClassicHeaderWrap::Run tight = {{0, 10}, {1, 10}};
    RenderClassicHeaderWrap::resolveRun(tight, 10, {{0, 0}, {0, 5}});
    EXPECT_EQ(tight[1].second, 0);  // never below 0
}

TEST(ClassicHeaderWrap, EmptyOrUnboundedTakesWhatTheConstraintsAllow) {
    ui::ViewTester tester;
    tester.pump(under(loose(200), ui::make<ClassicHeaderWrap>({})));
    EXPECT_EQ(renderOf<RenderClassicHeaderWrap>(tester, ui::byType<ClassicHeaderWrap>()).size(), (ui::Size{200, 0}));
    tester.pump(under(ui::BoxConstraints{}, ui::make<ClassicHeaderWrap>(
                                                 {.flexFactors = {{1, 1}}, .children = {fixed("a", 300, 20), fixed("b", 500, 20)}})));
    auto& box = renderOf<RenderClassicHeaderWrap>(tester, ui::byType<ClassicHeaderWrap>());
    EXPECT_EQ(box.size(), (ui::Size{808, 20}));  // one run at the maximum intrinsic width
    EXPECT_EQ(box.getMaxIntrinsicWidth(ui::kInfinity), 808);
    EXPECT_EQ(box.getMinIntrinsicWidth(ui::kInfinity), 500);
}

// -------------------------------------------------------------------------------- badge controls

TEST(BadgeControlsLayout, PutsTheBadgeBesideTheControlsWhileTheyFit) {
    struct Case {
        const char* name;
        double width, badgeW, minControls;
        ui::TextDirection direction;
        bool stacked;
        ui::Rect badge, controls;
    };
    const Case cases[] = {
        {"room to spare", 300, 90, 150, ui::TextDirection::ltr, false, ui::Rect::fromLTWH(0, 5, 90, 20),
         ui::Rect::fromLTWH(98, 0, 150, 30)},
        {"a wide badge is narrowed to leave the controls their minimum", 300, 200, 150, ui::TextDirection::ltr, false,
         ui::Rect::fromLTWH(0, 5, 142, 20), ui::Rect::fromLTWH(150, 0, 150, 30)},
        {"no room: the controls go under the badge at the end", 150, 90, 150, ui::TextDirection::ltr, true,
         ui::Rect::fromLTWH(150, 0, 0, 20), ui::Rect::fromLTWH(0, 24, 150, 30)},
        {"right to left beside", 300, 90, 150, ui::TextDirection::rtl, false, ui::Rect::fromLTWH(158, 5, 90, 20),
         ui::Rect::fromLTWH(0, 0, 150, 30)},
        {"right to left stacked stays at the end", 150, 90, 150, ui::TextDirection::rtl, true,
         ui::Rect::fromLTWH(150, 0, 0, 20), ui::Rect::fromLTWH(0, 24, 150, 30)},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(under(loose(c.width),
                          ui::make<BadgeControlsLayout>({.textDirection = c.direction,
                                                         .minControlsWidth = c.minControls,
                                                         .children = {fixed("badge", c.badgeW, 20), fixed("controls", 150, 30)}})));
        const ui::Finder layout = ui::byType<BadgeControlsLayout>();
        auto& box = renderOf<RenderBadgeControls>(tester, layout);
        EXPECT_EQ(box.stacked(), c.stacked) << c.name;
        EXPECT_EQ(rectIn(tester, layout, "badge"), c.badge) << c.name;
        EXPECT_EQ(rectIn(tester, layout, "controls"), c.controls) << c.name;
        expectDryEqualsReal(box, c.name);
    }
}

// --------------------------------------------------------------------------------- footer layout

TEST(HvPanelFooterLayout, SizesTheBarAndTheOverhangingActions) {
    for (const bool contain : {false, true}) {
        ui::ViewTester tester;
        tester.pump(under(loose(300), ui::make<HvPanelFooterLayout>({.bar = fixed("bar", 10, 5),
                                                                      .actions = fixed("actions", 10, 5),
                                                                      .actionOverhang = 14,
                                                                      .containOverhang = contain})));
        const ui::Finder layout = ui::byType<HvPanelFooterLayout>();
        auto& box = renderOf<RenderHvPanelFooterLayout>(tester, layout);
        EXPECT_EQ(box.size(), (ui::Size{300, contain ? 49.0 : 21.0})) << contain;
        EXPECT_EQ(rectIn(tester, layout, "bar"), ui::Rect::fromLTWH(0, contain ? 14 : 0, 300, 21)) << contain;
        EXPECT_EQ(rectIn(tester, layout, "actions"), ui::Rect::fromLTWH(0, contain ? 0 : -14, 300, 49)) << contain;
        EXPECT_EQ(box.getMinIntrinsicHeight(300), contain ? 49 : 21) << contain;
        expectDryEqualsReal(box, contain ? "contained" : "overhanging");
    }
}

TEST(HvPanelFooterLayout, UnboundedWidthFollowsTheActions) {
    ui::ViewTester tester;
    tester.pump(under(ui::BoxConstraints{}, ui::make<HvPanelFooterLayout>({.bar = fixed("bar", 10, 5),
                                                                            .actions = ui::make<ui::Row>(
                                                                                {.mainAxisSize = ui::MainAxisSize::min,
                                                                                 .children = {fixed("a", 120, 10),
                                                                                              fixed("b", 80, 10)}})})));
    auto& box = renderOf<RenderHvPanelFooterLayout>(tester, ui::byType<HvPanelFooterLayout>());
    EXPECT_EQ(box.size().width, 200);
    EXPECT_EQ(box.getMaxIntrinsicWidth(ui::kInfinity), 200);
}

TEST(HvPanelFooterLayout, OverhangIsHitOnlyWhereAnActionIs) {
    ui::ViewTester tester;
    int taps = 0;
    tester.pump(testing::atTopLeft(overhangingFooter(taps)));
    auto* footer = &tester.find(ui::byType<HvPanelFooterLayout>()).renderObject();
    tester.tapAt({100, 21 + 10});
    EXPECT_EQ(taps, 1);
    const auto beyond = tester.hitTestAt({100, 21 + 15});  // past the overhang
    EXPECT_EQ(std::find(beyond.begin(), beyond.end(), footer), beyond.end());
}

}  // namespace
}  // namespace hv
