// Rails of cards under a real mouse and wheel: dragging, free and stepped wheel scrolling that hands
// the wheel to the page at the ends, the notch throttle on a monotonic clock, snapping, and the bleed.
#include "src/design_system/hub/card_rail.h"

#include <gtest/gtest.h>

#include "src/design_system/hub/drag_scroll_rail.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

ui::ViewPtr card(int i) {
    return ui::make<ui::SizedBox>(
        {.width = 200, .height = 100, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF446688), .key = ui::ValueKey("card-" + std::to_string(i))})});
}

// A rail of cards 3000 wide on a page that scrolls vertically.
struct RailPage {
    ui::ViewTester tester{{.size = {800, 600}}};
    std::shared_ptr<ui::ScrollController> rail = std::make_shared<ui::ScrollController>();
    std::shared_ptr<ui::ScrollController> page = std::make_shared<ui::ScrollController>();

    void pump(std::optional<double> wheelStep = std::nullopt, double railWidth = 3000) {
        tester.pump(ui::make<ui::SingleChildScrollView>(
            {.controller = page,
             .child = ui::make<ui::Column>(
                 {.children = {ui::make<ui::SizedBox>(
                                   {.height = 100,
                                    .child = ui::make<HvDragScrollRail>(
                                        {.controller = rail,
                                         .wheelStep = wheelStep,
                                         .child = ui::make<ui::SingleChildScrollView>(
                                             {.scrollDirection = ui::Axis::horizontal,
                                              .controller = rail,
                                              .child = ui::make<ui::SizedBox>({.width = railWidth, .height = 100})})})}),
                               ui::make<ui::SizedBox>({.height = 2000})}})}));
        tester.pump();
    }
    double railAt() const { return rail->offset(); }
};

TEST(HvDragScrollRail, AMouseDragMovesTheContentOneToOneWithoutMomentum) {
    RailPage f;
    f.pump();
    f.tester.hoverAt({400, 50});
    EXPECT_EQ(f.tester.mouseCursor(), ui::MouseCursor::grab());
    auto drag = f.tester.startGesture({400, 50}, ui::PointerDeviceKind::mouse);
    for (int i = 0; i < 10; ++i) {
        drag.moveBy({-10, 0});
        f.tester.pump(ui::milliseconds(16));
    }
    EXPECT_EQ(f.railAt(), 100);
    EXPECT_EQ(f.tester.mouseCursor(), ui::MouseCursor::grabbing());
    drag.up();
    f.tester.pumpAndSettle();
    EXPECT_EQ(f.railAt(), 100);  // no fling
}

TEST(HvDragScrollRail, OnlyMostlySidewaysMouseMovesClaimTheDrag) {
    struct Case {
        const char* name;
        std::vector<ui::Offset> moves;
        ui::PointerDeviceKind kind;
        int buttons;
        bool claimed;
    };
    const Case cases[] = {
        {"8 right and 8 down", {{8, 8}, {-30, 0}}, ui::PointerDeviceKind::mouse, ui::kPrimaryButton, true},
        {"10 down and 3 sideways, then sideways", {{-3, 10}, {-30, 0}}, ui::PointerDeviceKind::mouse, ui::kPrimaryButton, false},
        {"5 pixels", {{-5, 0}}, ui::PointerDeviceKind::mouse, ui::kPrimaryButton, false},
        {"secondary button", {{-20, 0}, {-30, 0}}, ui::PointerDeviceKind::mouse, ui::kSecondaryButton, false},
    };
    for (const Case& c : cases) {
        RailPage f;
        f.pump();
        f.rail->jumpTo(500);
        auto drag = f.tester.startGesture({400, 50}, c.kind, c.buttons);
        for (ui::Offset move : c.moves) {
            drag.moveBy(move);
            f.tester.pump(ui::milliseconds(16));
        }
        drag.up();
        f.tester.pump();
        EXPECT_EQ(f.railAt() != 500, c.claimed) << c.name;
    }
}

TEST(HvDragScrollRail, TheWheelMovesTheRailAndThePageAtItsEnds) {
    RailPage f;
    f.pump();
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.pump();
    EXPECT_EQ(f.railAt(), 100);
    EXPECT_EQ(f.page->offset(), 0);

    f.rail->jumpTo(f.rail->position().maxScrollExtent());
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.pump();
    EXPECT_EQ(f.page->offset(), 100);  // at the rail's end the page scrolls

    // Control+wheel is left to zooming views: the rail does not move.
    f.rail->jumpTo(0);
    f.tester.sendKeyDown(ui::LogicalKey::controlLeft);
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.sendKeyUp(ui::LogicalKey::controlLeft);
    f.tester.pump();
    EXPECT_EQ(f.railAt(), 0);
}

TEST(HvDragScrollRail, SteppedNotchesAreThrottledOnAMonotonicClock) {
    RailPage f;
    f.pump(300);
    f.rail->jumpTo(310);
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.pump(ui::milliseconds(100));
    f.tester.scrollAt({400, 50}, {0, 100});  // 100 ms later: swallowed, the page does not move either
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.railAt(), 600);  // animated over 300 ms
    EXPECT_EQ(f.page->offset(), 0);

    // The system clock steps back an hour: the next notch after 200 ms still moves.
    f.tester.clock().setWallMs(f.tester.clock().nowMs() - 3'600'000);
    f.tester.pump(ui::milliseconds(200));
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_EQ(f.railAt(), 900);
}

TEST(HvDragScrollRail, ARailThatFitsTakesNoDragAndPassesTheWheelOn) {
    RailPage f;
    f.pump(std::nullopt, 800.5);  // overflow of half a pixel
    f.tester.hoverAt({400, 50});
    EXPECT_EQ(f.tester.mouseCursor(), ui::MouseCursor::basic());
    f.tester.scrollAt({400, 50}, {0, 100});
    f.tester.pump();
    EXPECT_EQ(f.page->offset(), 100);
}

TEST(HvCardRailSnapPhysics, FlingsEndOnACardStart) {
    const HvCardRailSnapPhysics physics([] { return std::vector<double>{0, 212, 424, 636}; });
    const ui::ScrollMetrics at300(0.0, 1000.0, 300.0, 400.0, ui::AxisDirection::right);
    EXPECT_EQ(physics.snapTarget(at300, 800), 424);
    EXPECT_EQ(physics.snapTarget(at300, -800), 212);
    EXPECT_EQ(physics.snapTarget(at300, 0), 212);  // the nearest
    const ui::ScrollMetrics tie(0.0, 1000.0, 318.0, 400.0, ui::AxisDirection::right);
    EXPECT_EQ(physics.snapTarget(tie, 0), 212);  // a tie takes the earlier card
    const ui::ScrollMetrics onCard(0.0, 1000.0, 424.0, 400.0, ui::AxisDirection::right);
    EXPECT_EQ(physics.snapTarget(onCard, 0), std::nullopt);
}

TEST(HvCardRail, FittingCardsAreCentredAndTheBleedZoneTakesTaps) {
    ui::ViewTester tester({.size = {1280, 600}});
    std::vector<ui::ViewPtr> cards{card(0), card(1), card(2)};
    tester.pump(ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::symmetric(16, 0),
         .child = ui::make<HvCardRail>({.children = cards, .fitsWidth = true})}));
    tester.pump();
    // The rail spans 1280 (the padding plus the bleed); the row of 624 is centred in it.
    EXPECT_EQ(tester.find(ui::byKey("card-0")).globalRect().left, (1280 - 624) / 2.0);

    std::vector<ui::ViewPtr> many;
    for (int i = 0; i < 10; ++i) many.push_back(card(i));
    tester.pump(ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(16, 0), .child = ui::make<HvCardRail>({.children = many})}));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("card-0")).globalRect().left, 16);  // the padding edge of the scroll view
    const auto path = tester.hitTestAt({20, 50});  // inside the 16 px bleed of the panel's padding
    EXPECT_NE(std::find(path.begin(), path.end(), &tester.find(ui::byKey("card-0")).renderObject()), path.end());
}

}  // namespace
}  // namespace hv
