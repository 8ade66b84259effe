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

    ui::ViewPtr page(double threshold) {
        return ui::make<ui::SingleChildScrollView>(
            {.controller = controller,
             .child = ui::make<ui::Column>(
                 {.children = {ui::make<ui::SizedBox>({.height = 1000}),
                               ui::make<HvViewportVisibility>(
                                   {.threshold = threshold,
                                    .onVisibilityChanged = [this](bool shown) { reports.push_back(shown); },
                                    .child = ui::make<ui::SizedBox>({.width = 100, .height = 200})}),
                               ui::make<ui::SizedBox>({.height = 1000})}})});
    }
};

TEST(HvViewportVisibility, ReportsChangesAsTheScrollViewMovesAndTheWindowResizes) {
    Fixture f;
    f.tester.pump(f.page(0.5));
    f.tester.pump();
    EXPECT_EQ(f.reports, std::vector<bool>{false});
    f.controller->jumpTo(480);  // 80 of 200 shown: below the threshold
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(f.reports, std::vector<bool>{false});
    f.controller->jumpTo(500);  // exactly half shown
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true}));
    f.tester.setSize({800, 550});  // 50 of 200 left in the window
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true, false}));
    f.tester.pump(f.page(0.25));  // a lower threshold is checked again
    f.tester.pump();
    EXPECT_EQ(f.reports, (std::vector<bool>{false, true, false, true}));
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
    f.tester.pump(f.page(0));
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
