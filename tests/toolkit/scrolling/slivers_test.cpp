// Slivers one after another in a viewport (padding, box adapters, a list), what a viewport reveals, the
// scrollable lookups by axis and chain, and a bouncing list that springs back after an overscroll.
#include <gtest/gtest.h>

#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/sliver.h"

namespace {

using namespace scrolling_test;

TEST(Slivers, PaddingAndBoxAdaptersTakePartInTheScrollExtent) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::CustomScrollView>({
        .controller = controller,
        .slivers =
            {
                ui::make<ui::SliverToBoxAdapter>({.child = item(100, 120)}),
                ui::make<ui::SliverPadding>(
                    {.padding = ui::EdgeInsets::only(16, 8, 16, 24),
                     .sliver = ui::make<ui::SliverFixedExtentList>(
                         {.itemExtent = 50,
                          .delegate = {.builder = [](ui::BuildContext&, int i) { return item(i, 50); },
                                       .childCount = 30}})}),
                ui::make<ui::SliverToBoxAdapter>({.child = item(101, 60)}),
            },
    }));
    EXPECT_EQ(tester.find(itemFinder(0)).globalRect(), ui::Rect::fromLTWH(16, 128, 800 - 32, 50));
    EXPECT_DOUBLE_EQ(controller->position().maxScrollExtent(), 120 + 8 + 30 * 50 + 24 + 60 - 600);
    controller->jumpTo(controller->position().maxScrollExtent());
    tester.pump();
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(101)).globalRect().bottom, 600);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(29)).globalRect().bottom, 600 - 60 - 24);
    EXPECT_FALSE(tester.find(itemFinder(100)).exists() && tester.find(itemFinder(100)).globalRect().bottom > 0);

    // A tap reaches the item under it through the padding and the list.
    const std::vector<ui::RenderObject*> path = tester.hitTestAt({100, 600 - 60 - 24 - 25});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.front()->isDescendantOf(&tester.find(itemFinder(29)).renderObject()));
}

TEST(Slivers, ViewportsRevealATargetAtAnAlignment) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "forward");
        ui::ViewTester tester;
        auto controller = std::make_shared<ui::ScrollController>();
        tester.pump(ui::make<ui::ListView>({.reverse = reverse,
                                            .controller = controller,
                                            .itemExtent = 50,
                                            .itemBuilder = [](ui::BuildContext&, int i) { return item(i, 50); },
                                            .itemCount = 100}));
        ui::RenderObject& target = tester.find(itemFinder(8)).renderObject();
        auto* viewport = ui::RenderAbstractViewport::maybeOf(&target);
        ASSERT_NE(viewport, nullptr);
        EXPECT_EQ(viewport->axisDirection(), reverse ? ui::AxisDirection::up : ui::AxisDirection::down);
        EXPECT_DOUBLE_EQ(viewport->getOffsetToReveal(target, 0).offset, 400) << "at the leading edge";
        EXPECT_DOUBLE_EQ(viewport->getOffsetToReveal(target, 1).offset, 400 - 550) << "at the trailing edge";
        const ui::RevealedOffset centred = viewport->getOffsetToReveal(target, 0.5);
        EXPECT_DOUBLE_EQ(centred.offset, 400 - 275);
        EXPECT_DOUBLE_EQ(centred.rect.top, 275) << "where it would then lie";
    }
}

TEST(Slivers, SingleChildViewportsRevealTheirDescendants) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    std::vector<ui::ViewPtr> column;
    for (int i = 0; i < 30; ++i) column.push_back(item(i, 50));
    tester.pump(ui::make<ui::SingleChildScrollView>(
        {.controller = controller, .child = ui::make<ui::Column>({.children = column})}));
    ui::Scrollable::ensureVisible(tester.only(itemFinder(20)), 1.0);
    EXPECT_DOUBLE_EQ(controller->offset(), 20 * 50 + 50 - 600) << "its bottom at the viewport's bottom";
}

TEST(Slivers, ScrollablesAreFoundByAxisAndAsAChain) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SingleChildScrollView>({
        .child = ui::make<ui::SizedBox>(
            {.height = 100,
             .child = ui::make<ui::ListView>({.scrollDirection = ui::Axis::horizontal,
                                              .children = {item(0, 80, 100), item(1, 80, 100)}})}),
    }));
    ui::Element& leaf = tester.only(itemFinder(0));
    std::vector<ui::ScrollableState*> chain = ui::Scrollable::chainOf(leaf);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0]->axis(), ui::Axis::horizontal);
    EXPECT_EQ(chain[1]->axis(), ui::Axis::vertical);
    EXPECT_EQ(ui::Scrollable::maybeOf(leaf), chain[0]);
    EXPECT_EQ(ui::Scrollable::maybeOf(leaf, ui::Axis::vertical), chain[1]) << "skips the horizontal one";
    EXPECT_DOUBLE_EQ(chain[1]->position().viewportDimension(), 600);
    EXPECT_EQ(ui::Scrollable::maybeOf(tester.only(ui::byType<ui::SingleChildScrollView>())), nullptr);
}

TEST(Slivers, ABouncingListSpringsBackAfterAnOverscroll) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    std::vector<ui::ViewPtr> list;
    for (int i = 0; i < 40; ++i) list.push_back(item(i, 50));
    tester.pump(ui::make<ui::ListView>(
        {.controller = controller, .physics = std::make_shared<ui::BouncingScrollPhysics>(), .children = list}));
    ui::TestGesture g = tester.startGesture({400, 200});
    for (int i = 0; i < 10; ++i) {
        g.moveBy({0, 20});
        tester.pump(ui::milliseconds(16));
    }
    EXPECT_LT(controller->offset(), -20) << "pulled past the start, with resistance";
    EXPECT_GT(controller->offset(), -200);
    EXPECT_GT(tester.find(itemFinder(0)).topLeft().dy, 20);
    g.up();
    tester.pumpAndSettle(ui::milliseconds(16));
    EXPECT_NEAR(controller->offset(), 0, 0.01) << "springs back";
    EXPECT_NEAR(tester.find(itemFinder(0)).topLeft().dy, 0, 0.01);
}

}  // namespace
