// The tab pin: shown while its tab is hovered or focused, while pinned or hovered itself; never when
// not available; a press toggles with the toggle cue.
#include <gtest/gtest.h>

#include "src/design_system/controls/control_records.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/tab_pin.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"

namespace hv {
namespace {

ui::ViewPtr inTab(ui::InteractionStates states, HvTabPinProps pin) {
    return ui::make<ui::Center>({.child = ui::make<HvTabScope>({.states = states, .child = ui::make<HvTabPin>(std::move(pin))})});
}

TEST(HvTabPin, ShowsWithItsTabOrWhilePinned) {
    struct Case {
        const char* name;
        ui::InteractionStates tab;
        bool pinned;
        bool available;
        double width;
    };
    const Case cases[] = {
        {"idle tab, unpinned: hidden", {}, false, true, 0},
        {"hovered tab: shown after the gap", {ui::InteractionState::hovered}, false, true, 28},
        {"focused tab: shown", {ui::InteractionState::focused}, false, true, 28},
        {"pinned: always shown", {}, true, true, 28},
        {"not available: hidden even when pinned", {ui::InteractionState::hovered}, true, false, 0},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester({.media = [](ui::MediaQueryData& m) { m.disableAnimations = true; }});
        tester.pump(inTab(c.tab, {.pinned = c.pinned, .onToggle = [] {}, .label = "Pin", .available = c.available,
                                  .key = ui::ValueKey(std::string("pin"))}));
        EXPECT_EQ(tester.find(ui::byKey("pin")).size(), (ui::Size{c.width, 24})) << c.name;
    }
}

TEST(HvTabPin, ItsOwnHoverKeepsItAndAPressToggles) {
    int toggles = 0;
    ui::ViewTester tester;
    auto view = [&](ui::InteractionStates tab) {
        return inTab(tab, {.onToggle = [&] { ++toggles; }, .label = "Pin", .key = ui::ValueKey(std::string("pin"))});
    };
    tester.pump(view({ui::InteractionState::hovered}));
    tester.pumpAndSettle();
    tester.hover(ui::byType<HvPressable>());
    tester.pump(view({}));  // the tab lost the pointer to the pin
    tester.pumpAndSettle();
    EXPECT_EQ(tester.find(ui::byKey("pin")).size().width, 28);
    tester.tap(ui::byType<HvPressable>());
    tester.pumpAndSettle();
    EXPECT_EQ(toggles, 1);
    tester.removeMouse();
    tester.pump();
    tester.pump(ui::milliseconds(200));
    const double midway = tester.find(ui::byKey("pin")).size().width;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 28) << "shrinks over 350 ms";
    tester.pumpAndSettle();
    EXPECT_EQ(tester.find(ui::byKey("pin")).size().width, 0);
}

}  // namespace
}  // namespace hv
