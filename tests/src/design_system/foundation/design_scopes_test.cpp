// When the interface-wide scopes rebuild their dependants, and what they answer.
#include "src/design_system/foundation/design_scopes.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/foundation/text_selection_scope.h"
#include "toolkit/core/json.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

// A child that counts its builds and reads a scope with a dependency.
struct Counter {
    int builds = 0;
};

template <class Scope>
ui::ViewPtr dependant(Counter& counter) {
    return ui::make<ui::Builder>({.builder = [&counter](ui::BuildContext& context) -> ui::ViewPtr {
        ++counter.builds;
        context.dependOnInheritedViewOfExactType<Scope>();
        return ui::make<ui::SizedBox>({});
    }});
}

TEST(HvInteractionPreferences, RebuildsDependantsOnlyWhenAFlagChanges) {
    ui::ViewTester tester;
    Counter counter;
    const ui::ViewPtr child = dependant<HvInteractionPreferences>(counter);
    tester.pump(ui::make<HvInteractionPreferences>({.flags = {}, .child = child}));
    tester.pump(ui::make<HvInteractionPreferences>({.flags = {}, .child = child}));
    EXPECT_EQ(counter.builds, 1);
    tester.pump(ui::make<HvInteractionPreferences>({.flags = {.scrollbars = true}, .child = child}));
    EXPECT_EQ(counter.builds, 2);
}

TEST(HvInteractionFlags, MissingControlsCountAsOnExceptScrollbars) {
    EXPECT_EQ(HvInteractionFlags::fromControls(ui::Json()), (HvInteractionFlags{true, true, true, false}));
    const ui::Json controls = ui::Json::parse(R"({"sliders": false, "scrollbars": true, "numericInputs": "no"})");
    EXPECT_EQ(HvInteractionFlags::fromControls(controls), (HvInteractionFlags{true, false, true, true}));
}

TEST(DesignScopes, HeaderThemeNeverRebuildsAndLayoutAndAccentDoWhenTheyChange) {
    ui::ViewTester tester;
    Counter header, layout, accent;
    const ui::ViewPtr a = dependant<HvPanelHeaderTheme>(header);
    const ui::ViewPtr b = dependant<HvInterfaceLayout>(layout);
    const ui::ViewPtr c = dependant<HvAccent>(accent);
    auto tree = [&](bool flat, ui::Color color) {
        return ui::make<HvPanelHeaderTheme>(
            {.child = ui::make<HvInterfaceLayout>(
                 {.flat = flat,
                  .child = ui::make<HvAccent>({.color = color, .child = ui::make<ui::Column>({.children = {a, b, c}})})})});
    };
    tester.pump(tree(false, ui::Color(0xFFFF9508)));
    tester.pump(tree(true, ui::Color(0xFFFF9508)));
    tester.pump(tree(true, ui::Color(0xFF3D8EFF)));
    EXPECT_EQ(header.builds, 1);
    EXPECT_EQ(layout.builds, 2);
    EXPECT_EQ(accent.builds, 2);
}

TEST(PanelEntrance, SuppressedBelowAScopeThatSaysSo) {
    ui::ViewTester tester;
    std::vector<bool> seen;
    auto probe = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) -> ui::ViewPtr {
        seen = {shouldAnimatePanelEntrance(context), shouldAnimatePanelEntrance(context, false)};
        return ui::make<ui::SizedBox>({});
    }});
    tester.pump(probe);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    tester.pump(ui::make<PanelEntranceScope>({.suppressEntrance = true, .child = probe}));
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST(HvFeedback, PressesOutsideAFeedbackScopeAreSilent) {
    std::vector<SoundEffect> played;
    auto previous = HvFeedback::setAppSink([&](SoundEffect cue) { played.push_back(cue); });
    ui::ViewTester tester;
    auto press = [](SoundEffect cue) {
        return ui::make<ui::Builder>({.builder = [cue](ui::BuildContext& context) -> ui::ViewPtr {
            HvFeedback::playerOf(context).play(cue);
            return ui::make<ui::SizedBox>({});
        }});
    };
    tester.pump(ui::make<ui::Column>({.children = {press(SoundEffect::tap),
                                                   ui::make<HvFeedback>({.child = press(SoundEffect::confirm)})}}));
    HvFeedback::setAppSink(previous);
    EXPECT_EQ(played, (std::vector<SoundEffect>{SoundEffect::confirm}));
}

TEST(HvTextDefaults, MergeWithoutParentTakesTheStyleAndNoUpperCasing) {
    ui::ViewTester tester;
    const HvTextDefaults* seen = nullptr;
    std::optional<ui::TextStyle> style;
    bool uppercase = true;
    auto probe = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) -> ui::ViewPtr {
        seen = HvTextDefaults::maybeOf(context);
        style = seen ? seen->style() : std::nullopt;
        uppercase = seen && seen->uppercase();
        return ui::make<ui::SizedBox>({});
    }});
    const ui::TextStyle given{.fontSize = 11};
    tester.pump(HvTextDefaults::merge({.style = given, .child = probe}));
    EXPECT_EQ(style, given);
    EXPECT_FALSE(uppercase);
    tester.pump(ui::make<HvTextDefaults>(
        {.style = ui::TextStyle{.fontSize = 20, .fontWeight = ui::FontWeight::w700},
         .uppercase = true,
         .child = HvTextDefaults::merge({.style = given, .child = probe})}));
    EXPECT_EQ(style->fontSize, 11);
    EXPECT_EQ(style->fontWeight, ui::FontWeight::w700);
    EXPECT_TRUE(uppercase);
}

struct StubHandles final : HvSelectionHandleControls {
    ui::ViewPtr buildHandle(ui::BuildContext&, HvSelectionHandleType, double) const override {
        return ui::make<ui::SizedBox>({});
    }
    ui::Size handleSize(double lineHeight) const override { return {lineHeight, lineHeight}; }
};

// Same handle controls (the same object) and magnifier: no rebuild; other controls or another
// magnifier: rebuild. The copy for an overlay keeps both and the application's context menu.
TEST(HvTextSelectionScope, NotifiesOnOtherHandlesOrMagnifierAndWrapsWithTheAppMenu) {
    ui::ViewTester tester;
    Counter counter;
    const ui::ViewPtr child = dependant<HvTextSelectionScope>(counter);
    auto handles = std::make_shared<StubHandles>();
    tester.pump(ui::make<HvTextSelectionScope>({.handleControls = handles, .child = child}));
    tester.pump(ui::make<HvTextSelectionScope>({.handleControls = handles, .child = child}));
    EXPECT_EQ(counter.builds, 1);
    tester.pump(ui::make<HvTextSelectionScope>({.handleControls = std::make_shared<StubHandles>(), .child = child}));
    EXPECT_EQ(counter.builds, 2);
    tester.pump(ui::make<HvTextSelectionScope>({.handleControls = handles, .magnifier = {.enabled = false}, .child = child}));
    EXPECT_EQ(counter.builds, 3);

    int menus = 0;
    auto previous = installAppTextContextMenuBuilder([&](ui::BuildContext&, ui::Offset) -> ui::ViewPtr {
        ++menus;
        return nullptr;
    });
    const HvTextSelectionScope* moved = nullptr;
    const HvTextSelectionScope scope({.handleControls = handles, .magnifier = {.showsHandles = false}});
    tester.pump(scope.wrap(ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) -> ui::ViewPtr {
        moved = HvTextSelectionScope::maybeOf(context);
        if (moved && moved->contextMenuBuilder()) moved->contextMenuBuilder()(context, {});
        return ui::make<ui::SizedBox>({});
    }})));
    installAppTextContextMenuBuilder(std::move(previous));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->handleControls(), handles);
    EXPECT_EQ(moved->magnifier(), (HvMagnifierConfiguration{.showsHandles = false}));
    EXPECT_EQ(menus, 1);
}

}  // namespace
}  // namespace hv
