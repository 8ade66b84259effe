// The viewport visibility probe: what it reports as enclosing scroll views move and the window
// changes, and how it follows the scroll positions it listens to.
#include "src/design_system/layout/viewport_visibility.h"

#include <gtest/gtest.h>

#include "src/design_system/layout/render_viewport_visibility.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

// A card 200 high at 1000 in a column scrolled in a 800 × 600 window.
struct Fixture {
    ui::ViewTester tester;
    std::shared_ptr<ui::ScrollController> controller = std::make_shared<ui::ScrollController>();
    std::vector<bool> reports;

    ui::ViewPtr page(double margin) {
        return ui::make<ui::SingleChildScrollView>(
            {.controller = controller,
             .child = ui::make<ui::Column>(
                 {.children = {ui::make<ui::SizedBox>({.height = 1000}),
                               ui::make<HvViewportVisibility>(
                                   {.margin = margin,
                                    .onVisibilityChanged = [this](bool shown) { reports.push_back(shown); },
                                    .child = ui::make<ui::SizedBox>({.width = 100, .height = 200})}),
                               ui::make<ui::SizedBox>({.height = 1000})}})});
    }
    void scrollTo(double offset) {
        controller->jumpTo(offset);
        tester.pump();
        tester.pump();
    }
};

TEST(HvViewportVisibility, WakesUpWithinTheMarginOfTheViewport) {
    Fixture f;
    f.tester.pump(f.page(120));
    f.tester.pump();
    EXPECT_EQ(f.reports, std::vector<bool>{false});  // 400 below the bottom edge
    f.scrollTo(300);  // 100 below: within the margin
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true}));
    f.scrollTo(310);  // the same answer is not repeated
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true}));
    f.scrollTo(279);  // 121 below
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true, false}));
}

TEST(HvViewportVisibility, AViewInAHorizontalListIsTestedAgainstBothViewports) {
    ui::ViewTester tester({.size = {800, 600}});
    auto inner = std::make_shared<ui::ScrollController>();
    std::vector<bool> reports;
    tester.pump(ui::make<ui::SingleChildScrollView>(
        {.child = ui::make<ui::SizedBox>(
             {.height = 200,
              .child = ui::make<ui::SingleChildScrollView>(
                  {.scrollDirection = ui::Axis::horizontal,
                   .controller = inner,
                   .child = ui::make<ui::Row>(
                       {.children = {ui::make<ui::SizedBox>({.width = 2000}),
                                     ui::make<HvViewportVisibility>(
                                         {.margin = 0,
                                          .onVisibilityChanged = [&](bool shown) { reports.push_back(shown); },
                                          .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})})}})})})}));
    tester.pump();
    EXPECT_EQ(reports, std::vector<bool>{false});
    inner->jumpTo(1250);  // the view now sits at 750..850 of the 800-wide list
    tester.pump();
    tester.pump();
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

struct CountingListenable final : ui::Listenable {
    ui::Remover addListener(std::function<void()>) override {
        ++added;
        return [this] { ++removed; };
    }
    int added = 0;
    int removed = 0;
};

TEST(RenderHvViewportVisibility, MovesItsListenerOnlyWhenThePositionsChange) {
    Fixture f;
    f.tester.pump(f.page(120));
    auto& render = static_cast<RenderHvViewportVisibility&>(
        f.tester.find(ui::byType<HvViewportVisibility>()).renderObject());
    auto a = std::make_shared<CountingListenable>();
    auto b = std::make_shared<CountingListenable>();
    render.setScrollPositions({a, b});
    render.setScrollPositions({a, b});
    EXPECT_EQ(a->added, 1);
    EXPECT_EQ(a->removed, 0);
    render.setScrollPositions({b});
    EXPECT_EQ(a->removed, 1);
    EXPECT_EQ(b->removed, 1);
    EXPECT_EQ(b->added, 2);
}

}  // namespace
}  // namespace hv
