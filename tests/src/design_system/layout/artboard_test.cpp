// The artboard's scale and the label's room and baseline placement.
#include "src/design_system/layout/artboard.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

TEST(HvArtboard, ScalesTheDesignCanvasToItsWidth) {
    ui::ViewTester tester;
    double scale = 0;
    auto board = [&] {
        return ui::make<HvArtboard>(
            {.designSize = {840, 100},
             .children = {ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                 scale = HvArtboard::scaleOf(c);
                 return ui::make<ui::SizedBox>({.width = 840, .height = 100, .key = ui::ValueKey("content")});
             }})},
             .key = ui::ValueKey("board")});
    };
    tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = ui::make<ui::SizedBox>({.width = 420, .child = board()})}));
    EXPECT_EQ(scale, 0.5);
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect(), ui::Rect::fromLTWH(0, 0, 420, 50));
    tester.pump(ui::make<ui::UnconstrainedBox>({.alignment = ui::Alignment::topLeft(), .child = board()}));
    EXPECT_EQ(scale, 1);
}

TEST(HvArtboardLabel, RoomByAnchorAndBaselineOnThePoint) {
    struct Case {
        const char* name;
        double x;
        HvArtboardAnchor anchor;
        std::optional<double> maxWidth;
        double room;
    };
    const Case cases[] = {
        {"centred at 100", 100, HvArtboardAnchor::center, std::nullopt, 200},
        {"centred at 700", 700, HvArtboardAnchor::center, std::nullopt, 200},
        {"start at 700", 700, HvArtboardAnchor::start, std::nullopt, 100},
        {"end at 700", 700, HvArtboardAnchor::end, std::nullopt, 700},
        {"maximum width 0", 300, HvArtboardAnchor::start, 0.0, 0},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        double room = -1;
        tester.pump(ui::make<ui::SizedBox>(
            {.width = 800,
             .height = 200,
             .child = ui::make<HvArtboardLabel>({.position = {c.x, 50},
                                                 .anchor = c.anchor,
                                                 .maxWidth = c.maxWidth,
                                                 .child = ui::make<ui::LayoutBuilder>({.builder = [&](ui::BuildContext&, const ui::BoxConstraints& bc) -> ui::ViewPtr {
                                                     room = bc.maxWidth;
                                                     return ui::make<ui::SizedBox>({.width = 0, .height = 0});
                                                 }})})}));
        EXPECT_EQ(room, c.room) << c.name;
    }

    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>(
        {.width = 800,
         .height = 200,
         .child = ui::make<HvArtboardLabel>({.position = {10, 40},
                                             .child = ui::make<ui::Text>({.data = "Finals", .key = ui::ValueKey("label")})})}));
    auto& text = tester.find(ui::byKey("label")).renderBox();
    const double baseline = text.getDistanceToActualBaseline(ui::TextBaseline::alphabetic).value_or(0);
    EXPECT_GT(baseline, 0);
    EXPECT_DOUBLE_EQ(tester.find(ui::byKey("label")).globalRect().top + baseline, 40);
    EXPECT_EQ(tester.find(ui::byKey("label")).globalRect().left, 10);
}

}  // namespace
}  // namespace hv
