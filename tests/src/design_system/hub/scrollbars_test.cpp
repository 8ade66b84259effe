// The design scrollbars: the gutter reserved only while content overflows, the user's control, the
// thumb colours under a real mouse, and the gap that follows only non-empty content.
#include "src/design_system/hub/scrollbars.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/scrollbar_painter.h"

namespace hv {
namespace {

const ui::Color kThumb(0xFFA0A0B0);   // textSecondary of the dark palette
const ui::Color kActive(0xFFFF9508);  // textOrange

ui::ViewPtr list(std::shared_ptr<ui::ScrollController> controller, double height,
                 ui::TextDirection direction = ui::TextDirection::ltr) {
    return ui::make<ui::Directionality>(
        {.textDirection = direction,
         .child = ui::make<ui::ScrollConfiguration>(
             {.behavior = std::make_shared<HvScrollBehavior>(true),
              .child = ui::make<ui::SingleChildScrollView>(
                  {.controller = controller,
                   .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = height,
                                                    .key = ui::ValueKey("content")})})})});
}

TEST(HvScrollbarGutter, ReservesTheStripOnlyWhileTheContentOverflows) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(list(controller, 300));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().width(), 800);

    tester.pump(list(controller, 3000));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().width(), 790);
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().left, 0);

    // Right-to-left: the gutter lies at the left edge and the content moves right.
    tester.pump(list(controller, 3000, ui::TextDirection::rtl));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().left, 10);

    tester.pump(list(controller, 300));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().width(), 800);
}

TEST(HvScrollbarGutter, AControllerOfTwoScrollViewsReservesNothing) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    auto tall = [&](const char* key) {
        return ui::make<ui::SingleChildScrollView>(
            {.controller = controller, .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = 3000, .key = ui::ValueKey(key)})});
    };
    tester.pump(ui::make<HvScrollbarGutter>(
        {.controller = controller,
         .child = ui::make<ui::Row>({.children = {ui::make<ui::Expanded>({.child = tall("a")}),
                                                  ui::make<ui::Expanded>({.child = tall("b")})}})}));
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("b")).globalRect().right, 800);
}

TEST(HvPreferenceScrollbar, TheUserControlHidesItAndTheOffsetSurvivesSwitchingBack) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    auto page = [&](std::optional<bool> scrollbars) {
        ui::ViewPtr v = ui::make<HvPreferenceScrollbar>(
            {.controller = controller,
             .child = ui::make<ui::SingleChildScrollView>(
                 {.controller = controller, .child = ui::make<ui::SizedBox>({.height = 3000})}),
             .gutterAxis = ui::Axis::vertical});
        if (scrollbars) v = ui::make<HvInteractionPreferences>({.flags = {.scrollbars = *scrollbars}, .child = v});
        return ui::make<ui::ScrollConfiguration>(
            {.behavior = std::make_shared<HvScrollBehavior>(true)->copyWith({.scrollbars = false}), .child = v});
    };
    tester.pump(page(std::nullopt));
    EXPECT_TRUE(tester.find(ui::byType<HvScrollbar>()).exists());  // no preferences in scope: shown
    tester.pump(page(false));
    EXPECT_FALSE(tester.find(ui::byType<HvScrollbar>()).exists());
    controller->jumpTo(700);
    tester.pump(page(true));
    EXPECT_TRUE(tester.find(ui::byType<HvScrollbar>()).exists());
    EXPECT_EQ(controller->offset(), 700);
}

TEST(HvScrollbar, TheThumbTurnsToTheAccentUnderTheMouseAndWhileDragged) {
    ui::ViewTester tester({.size = {800, 600}});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(list(controller, 6000));
    tester.pump();
    auto color = [&] { return tester.find(ui::byType<HvScrollbar>()).state<ui::RawScrollbarState>().scrollbarPainter().color(); };
    EXPECT_EQ(color(), kThumb);
    // The thumb (about 60 high) sits at the top of the 10 px strip on the right.
    tester.hoverAt({795, 20});
    tester.pump();
    EXPECT_EQ(color(), kActive);
    tester.hoverAt({795, 400});  // the track
    tester.pump();
    EXPECT_EQ(color(), kThumb);

    // A drag released over the thumb leaves it active; released elsewhere, it returns.
    tester.hoverAt({795, 20});
    auto drag = tester.startGesture({795, 20}, ui::PointerDeviceKind::mouse);
    tester.pump();
    drag.moveTo({795, 120});
    tester.pump();
    EXPECT_EQ(color(), kActive);
    EXPECT_GT(controller->offset(), 0);
    drag.up();
    tester.pump();
    EXPECT_EQ(color(), kActive);

    auto away = tester.startGesture({795, 130}, ui::PointerDeviceKind::mouse);
    tester.pump();
    away.moveTo({400, 300});
    tester.pump();
    away.up();
    tester.pump();
    EXPECT_EQ(color(), kThumb);
}

TEST(GapAfterNonEmpty, AddsTheGapOnlyAfterContent) {
    ui::ViewTester tester;
    for (double h : {0.0, 1.0}) {
        tester.pump(ui::make<ui::Column>({.children = {ui::make<GapAfterNonEmpty>(
                                              {.child = ui::make<ui::SizedBox>({.width = 10, .height = h}),
                                               .key = ui::ValueKey("gap")})}}));
        EXPECT_EQ(tester.find(ui::byKey("gap")).size().height, h > 0 ? 17 : 0) << h;
    }
}

}  // namespace
}  // namespace hv
