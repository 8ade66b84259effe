// The controls the panels build on: presses with their sound and dimming, the small tab row, the tab
// scope's per-aspect rebuilds, popup insets and the records' text forms.
#include <gtest/gtest.h>

#include "src/design_system/controls/anchored_popup_frame.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/controls/control_records.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/render_tooltip_layout.h"
#include "src/design_system/controls/tooltip.h"
#include "src/design_system/controls/small_tab_row.h"
#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/transitions.h"

namespace hv {
namespace {

TEST(HvPressable, TapsPlayTheirCueInsideFeedbackAndDimWhilePressed) {
    std::vector<SoundEffect> played;
    auto previous = HvFeedback::setAppSink([&](SoundEffect cue) { played.push_back(cue); });
    ui::ViewTester tester;
    int taps = 0;
    tester.pump(ui::make<HvFeedback>({.child = ui::make<ui::Center>({.child = ui::make<HvPressable>(
                                                                          {.onTap = [&] { ++taps; },
                                                                           .sound = SoundEffect::confirm,
                                                                           .testId = "press-me",
                                                                           .child = ui::make<ui::SizedBox>(
                                                                               {.width = 40, .height = 20,
                                                                                .child = ui::make<ui::ColoredBox>({.color = ui::Color::white()})})})})}));
    auto fade = [&] {
        return tester.find(ui::byType<ui::FadeTransition>()).viewAs<ui::FadeTransition>().props().opacity->value();
    };
    auto gesture = tester.startGesture(tester.find(ui::byType<HvPressable>()).center());
    tester.pump(ui::milliseconds(150));  // the press shows once the tap is sure to be one
    tester.pump(ui::milliseconds(100));
    EXPECT_DOUBLE_EQ(fade(), 0.78);
    gesture.up();
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(fade(), 1.0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(played, (std::vector<SoundEffect>{SoundEffect::confirm}));
    HvFeedback::setAppSink(previous);
}

TEST(HvIconButton, WithoutACallbackItIsDisabled) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>(
        {.child = ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::closeOutline), .testId = "close"})}));
    EXPECT_FALSE(tester.find(ui::byKey("close")).viewAs<HvPressable>().pressable());
    EXPECT_EQ(tester.find(ui::byKey("close")).size(), (ui::Size{36, 36}));
}

TEST(HvSmallTabRow, SharesTheTargetWidthEquallyOrByWhatIsLeft) {
    struct Case {
        const char* name;
        std::vector<double> widths;
        std::optional<double> target;
        std::vector<double> expected;
        double rowWidth;
    };
    const Case cases[] = {
        {"every tab fits the equal share", {30, 50}, 204, {100, 100}, 204},
        {"a wide tab keeps its width plus an equal part of the rest", {30, 150}, 204, {40, 160}, 204},
        {"a tab of exactly the share counts as fitting", {100, 60}, 204, {100, 100}, 204},
        {"no target: each keeps its width", {30, 50}, std::nullopt, {30, 50}, 84},
        {"wider than the target: each keeps its width", {130, 150}, 204, {130, 150}, 284},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        std::vector<ui::ViewPtr> tabs;
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            tabs.push_back(ui::make<ui::SizedBox>({.width = c.widths[i], .height = 10 + double(i) * 10,
                                                   .key = ui::ValueKey("tab" + std::to_string(i))}));
        tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                         .child = ui::make<HvSmallTabRow>({.gap = 4, .targetWidth = c.target, .children = tabs})}));
        auto& row = dynamic_cast<RenderHvSmallTabRow&>(tester.find(ui::byType<HvSmallTabRow>()).renderObject());
        EXPECT_EQ(row.size(), (ui::Size{c.rowWidth, 20})) << c.name;
        EXPECT_EQ(row.getDryLayout(row.constraints()), row.size()) << c.name;
        double x = 0;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const ui::Rect r = tester.find(ui::byKey("tab" + std::to_string(i))).globalRect();
            EXPECT_EQ(r.width(), c.expected[i]) << c.name << " tab " << i;
            EXPECT_EQ(r.left, x) << c.name << " tab " << i;
            EXPECT_EQ(r.top, i == 0 ? 5 : 0) << c.name << " tab " << i;  // centred in the 20-high row
            x += c.expected[i] + 4;
        }
    }
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = ui::make<HvSmallTabRow>({.targetWidth = 100})}));
    EXPECT_EQ(tester.find(ui::byType<HvSmallTabRow>()).size(), (ui::Size{0, 0}));
}

TEST(HvTabScope, DependantsRebuildOnlyForTheirAspect) {
    ui::ViewTester tester;
    int stateBuilds = 0, layoutBuilds = 0;
    const ui::ViewPtr children = ui::make<ui::Column>(
        {.children = {ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                          ++stateBuilds;
                          HvTabScope::of(c, HvTabAspect::states);
                          return ui::make<ui::SizedBox>({});
                      }}),
                      ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                          ++layoutBuilds;
                          HvTabScope::of(c, HvTabAspect::layout);
                          return ui::make<ui::SizedBox>({});
                      }})}});
    auto scope = [&](ui::InteractionStates states, double layoutA) {
        return ui::make<HvTabScope>({.states = states, .layoutA = layoutA, .child = children});
    };
    tester.pump(scope({ui::InteractionState::hovered}, 6));
    tester.pump(scope({ui::InteractionState::hovered}, 6));  // a new set with the same member
    EXPECT_EQ(stateBuilds, 1);
    tester.pump(scope({ui::InteractionState::pressed}, 6));
    EXPECT_EQ(stateBuilds, 2);
    EXPECT_EQ(layoutBuilds, 1);
    tester.pump(scope({ui::InteractionState::pressed}, std::nan("")));
    tester.pump(scope({ui::InteractionState::pressed}, std::nan("")));  // not a number never equals
    EXPECT_EQ(layoutBuilds, 3);
}

TEST(HvTooltip, TakesTheAnchorsSizeAlsoInADryLayout) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvTooltip>(
                                          {.child = ui::make<ui::SizedBox>({.width = 40, .height = 20}), .message = "Help"})}));
    RenderHvTooltipLayout* layout = nullptr;
    std::function<void(ui::RenderObject&)> walk = [&](ui::RenderObject& o) {
        if (auto* l = dynamic_cast<RenderHvTooltipLayout*>(&o)) layout = l;
        o.visitChildren(walk);
    };
    walk(tester.find(ui::byType<HvTooltip>()).renderObject());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->size(), (ui::Size{40, 20}));
    EXPECT_EQ(layout->getDryLayout(ui::BoxConstraints{0, 300, 0, 300}), (ui::Size{40, 20}));
    RenderHvTooltipLayout empty;
    EXPECT_EQ(empty.getDryLayout(ui::BoxConstraints{10, 300, 5, 300}), (ui::Size{10, 5}));
}

TEST(AnchoredPopupInsets, ScaleWithThePopup) {
    const ui::Matrix4 half = ui::Matrix4::diagonal3Values(0.5, 0.5);
    const ui::EdgeInsets insets = anchoredPopupInsets({0, 20, 0, 0}, half, {200, 100});
    EXPECT_EQ(insets, (ui::EdgeInsets{0, 10, 0, 0}));
    EXPECT_EQ(anchoredPopupInsets({-5, 0, 0, 0}, ui::Matrix4::identity(), {200, 100}).left, 0);
}

// The popup's content reads its own size and the screen's insets scaled into its frame.
TEST(HvAnchoredPopupFrame, ContentSeesItsOwnSizeAndScaledInsets) {
    ui::ViewTester tester;
    ui::MediaQueryData seen;
    ui::MediaQueryData screen;
    screen.size = {800, 600};
    screen.padding = {0, 20, 0, 0};
    screen.viewPadding = {0, 20, 0, 0};
    screen.viewInsets = {0, 0, 0, 40};
    tester.pump(ui::make<ui::MediaQuery>(
        {.data = screen,
         .child = ui::make<ui::Center>({.child = ui::make<ui::SizedBox>(
             {.width = 200, .height = 100,
              .child = ui::make<HvAnchoredPopupFrame>(
                  {.transform = ui::Matrix4::diagonal3Values(0.5, 0.5),
                   .child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                       seen = ui::MediaQuery::of(c);
                       return ui::make<ui::SizedBox>({});
                   }})})})})}));
    EXPECT_EQ(seen.size, (ui::Size{200, 100}));
    EXPECT_EQ(seen.padding, (ui::EdgeInsets{0, 10, 0, 0}));
    EXPECT_EQ(seen.viewPadding, (ui::EdgeInsets{0, 10, 0, 0}));
    EXPECT_EQ(seen.viewInsets, (ui::EdgeInsets{0, 0, 0, 20}));
}

TEST(ControlRecords, TextForms) {
    EXPECT_EQ((HvHoverGlow{ui::Color(0x33FF9508)}).toString(), "HvHoverGlow(#33FF9508)");
}

}  // namespace
}  // namespace hv
