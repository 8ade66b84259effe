// The sticky section's pinned controls as the page scrolls, and the whole-pixel builders.
#include "src/design_system/layout/sticky_section.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/design_system/layout/container_builders.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

ui::ViewPtr box(const char* key, double height) {
    return ui::make<ui::SizedBox>(
        {.height = height, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF224466), .key = ui::ValueKey(key)})});
}

struct Page {
    ui::ViewTester tester{{.size = {800, 600}}};
    std::shared_ptr<ui::ScrollController> controller = std::make_shared<ui::ScrollController>();
    void pump(bool controlsFirst) {
        tester.pump(ui::make<ui::SingleChildScrollView>(
            {.controller = controller,
             .child = ui::make<ui::Column>(
                 {.children = {box("above", 200),
                               ui::make<HvStickySection>({.content = box("content", 1000),
                                                          .controls = box("controls", 48),
                                                          .controlsFirst = controlsFirst,
                                                          .pinnedBackground = ui::Color(0xFF101518)}),
                               box("below", 2000)}})}));
    }
    double controlsTop() { return tester.find(ui::byKey("controls")).globalRect().top; }
    bool hitsControls(ui::Offset at) {
        const auto path = tester.hitTestAt(at);
        return std::find(path.begin(), path.end(), &tester.find(ui::byKey("controls")).renderObject()) != path.end();
    }
};

TEST(HvStickySection, ControlsStayAtTheTopUntilTheSectionEndPushesThem) {
    Page p;
    p.pump(true);
    EXPECT_EQ(p.controlsTop(), 200);
    p.controller->jumpTo(300);  // the section's top is 100 above the viewport
    p.tester.pump();
    EXPECT_EQ(p.controlsTop(), 0);
    EXPECT_TRUE(p.hitsControls({400, 20}));
    p.controller->jumpTo(1220);  // the section's bottom is 28 below the top: the controls go with it
    p.tester.pump();
    EXPECT_EQ(p.controlsTop(), -20);
}

TEST(HvStickySection, ControlsLastStayAtTheBottom) {
    Page p;
    p.pump(false);
    // The section (200..1248) runs past the viewport's bottom: the controls sit on that edge.
    EXPECT_EQ(p.controlsTop(), 600 - 48);
    p.controller->jumpTo(1000);
    p.tester.pump();
    EXPECT_EQ(p.controlsTop(), 1200 - 1000);  // at their own place once the section's end is in view
}

TEST(HvStickySection, OutsideAScrollViewItIsAPlainColumn) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                     .child = ui::make<HvStickySection>({.content = box("content", 100), .controls = box("controls", 48)})}));
    EXPECT_EQ(tester.find(ui::byKey("content")).globalRect().top, 48);
}

TEST(ContainerWidthBuilder, HandsOutWholePixelsAndKeepsTheLastFiniteWidth) {
    ui::ViewTester tester;
    std::vector<double> widths;
    auto builder = ui::make<ContainerWidthBuilder>({.builder = [&](ui::BuildContext&, double w) -> ui::ViewPtr {
        widths.push_back(w);
        return ui::make<ui::SizedBox>({.width = 10, .height = 10});
    }});
    auto within = [&](std::optional<ui::Axis> kept) {
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>(
                 {.width = 319.6, .child = ui::make<ui::UnconstrainedBox>({.constrainedAxis = kept, .child = builder})})});
    };
    tester.pump(within(ui::Axis::horizontal));
    EXPECT_EQ(widths.back(), 320);
    tester.pump(within(std::nullopt));
    EXPECT_EQ(widths.back(), 320);  // unbounded: the last finite width stays

    std::vector<ui::Size> sizes;
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::SizedBox>({.width = 0.3, .height = 500, .child = ui::make<ContainerSizeBuilder>({.builder = [&](ui::BuildContext&, ui::Size s) -> ui::ViewPtr {
                                              sizes.push_back(s);
                                              return nullptr;
                                          }})})}));
    EXPECT_EQ(sizes.back(), (ui::Size{0, 500}));
}

}  // namespace
}  // namespace hv
