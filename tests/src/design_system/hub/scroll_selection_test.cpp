// Selecting text across a scrolled hub scroll view in an interface scaled as a whole: the selection
// follows the text under the pointer, not text displaced by the scroll offset.
#include "src/design_system/hub/scroll_selection.h"

#include <gtest/gtest.h>

#include "src/design_system/hub/hub_scroll_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/selection_area.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

TEST(HvScrollSelection, ADragInAScaledScrolledListSelectsTheTextUnderThePointer) {
    ui::ViewTester tester({.size = {1200, 900}});
    auto controller = std::make_shared<ui::ScrollController>();
    std::string selected;
    std::vector<ui::ViewPtr> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back(ui::make<ui::SizedBox>(
            {.height = 40, .child = ui::make<ui::Text>({.data = "Line " + std::to_string(i), .key = ui::ValueKey("line-" + std::to_string(i))})}));
    tester.pump(ui::make<ui::SelectionArea>(
        {.child = ui::make<ui::Transform>(
             {.transform = ui::Matrix4::diagonal3Values(1.5, 1.5, 1),
              .alignment = ui::Alignment::topLeft(),
              .child = ui::make<ui::SizedBox>(
                  {.width = 800,
                   .height = 600,
                   .child = ui::make<HubScrollView>(
                       {.child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start, .children = lines}),
                        .controller = controller})})}),
         .onSelectionChanged = [&](const std::string& text) { selected = text; }}));
    controller->jumpTo(400);  // line 10 now at the top
    tester.pump();
    // Drag across line 12 where it is drawn: 80 below the top in layout pixels, 120 on screen.
    const ui::Rect line = tester.find(ui::byKey("line-12")).globalRect();
    EXPECT_EQ(line.top, 120);
    auto drag = tester.startGesture({line.left + 1, line.top + 10}, ui::PointerDeviceKind::mouse);
    tester.pump();
    drag.moveTo({line.left + 200, line.top + 10});
    tester.pump();
    drag.up();
    tester.pump();
    EXPECT_EQ(selected, "Line 12");
}

}  // namespace
}  // namespace hv
