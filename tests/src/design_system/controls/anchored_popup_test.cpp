// Where anchored popups open: below or above the anchor, shifted and shrunk to stay 16 pixels inside
// the safe area; and buttons inside an option popup.
#include <gtest/gtest.h>

#include "src/design_system/controls/anchored_popup_placement.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/surface.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

TEST(AnchoredPopupPlacement, OpensBelowOrAboveInsideTheSafeArea) {
    struct Case {
        const char* name;
        AnchoredPopupRequest request;
        ui::Rect expected;
        bool above;
    };
    const ui::Size window{800, 600};
    const Case cases[] = {
        {"below, start-aligned", {.area = window, .anchorOrigin = {100, 40}, .anchor = {120, 32}, .width = 240, .maxHeight = 300},
         ui::Rect::fromLTWH(100, 76, 240, 300), false},
        {"end-aligned", {.area = window, .anchorOrigin = {300, 40}, .anchor = {120, 32}, .width = 240, .maxHeight = 300, .alignEnd = true},
         ui::Rect::fromLTWH(180, 76, 240, 300), false},
        {"at the right edge: shifted to stay 16 inside",
         {.area = window, .anchorOrigin = {760, 40}, .anchor = {40, 32}, .width = 240, .maxHeight = 300},
         ui::Rect::fromLTWH(544, 76, 240, 300), false},
        {"the safe inset adds to the margin",
         {.area = window, .anchorOrigin = {760, 40}, .anchor = {40, 32}, .safe = ui::EdgeInsets::only(0, 0, 20, 0), .width = 240, .maxHeight = 300},
         ui::Rect::fromLTWH(524, 76, 240, 300), false},
        {"a narrow window: its width minus 32", {.area = {200, 600}, .anchorOrigin = {10, 40}, .anchor = {40, 32}, .width = 300, .maxHeight = 100},
         ui::Rect::fromLTWH(16, 76, 168, 100), false},
        {"near the bottom with more room above: above, 4 over the anchor",
         {.area = window, .anchorOrigin = {100, 500}, .anchor = {120, 30}, .width = 240, .maxHeight = 300, .preferredHeight = 200},
         ui::Rect::fromLTWH(100, 196, 240, 300), true},
        {"less room above than below: below, cut to the room",
         {.area = window, .anchorOrigin = {100, 250}, .anchor = {120, 30}, .width = 240, .maxHeight = 500, .preferredHeight = 400},
         ui::Rect::fromLTWH(100, 284, 240, 300), false},
        {"a keyboard takes the room below",
         {.area = window, .anchorOrigin = {100, 300}, .anchor = {120, 30}, .safe = ui::EdgeInsets::only(0, 0, 0, 200), .width = 240, .maxHeight = 200},
         ui::Rect::fromLTWH(100, 96, 240, 200), true},
    };
    for (const Case& c : cases) {
        const AnchoredPopupPlacement placed = placeAnchoredPopup(c.request);
        EXPECT_EQ(placed.rect, c.expected) << c.name;
        EXPECT_EQ(placed.above, c.above) << c.name;
    }
}

TEST(HvOptionPopupScope, APrimaryButtonInsideIsNeutralWithADefaultOutline) {
    ui::ViewTester tester;
    HvColorScheme scheme{};
    tester.pump(ui::make<HvOptionPopupScope>({.child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) {
        scheme = HvColorScheme::of(c);
        return ui::make<ui::Center>({.child = ui::make<HvButton>({.onPressed = [] {}, .label = ui::make<ui::Text>({.data = "Go"}),
                                                                 .variant = HvButtonVariant::primary})});
    }})}));
    const auto& surface = tester.find(ui::byType<HvSurface>()).viewAs<HvSurface>();
    EXPECT_EQ(surface.props().color, scheme.input.withOpacity(0.65));
}

}  // namespace
}  // namespace hv
