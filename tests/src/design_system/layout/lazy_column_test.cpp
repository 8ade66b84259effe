// The lazy column's box: its content is laid out from the top, and points reach the content shifted
// by the content's paint offset, the same shift its painting uses.
#include "src/design_system/layout/lazy_column.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/sliver.h"

namespace hv {
namespace {

bool hits(ui::ViewTester& tester, ui::Offset at, const std::string& key) {
    const std::vector<ui::RenderObject*> path = tester.hitTestAt(at);
    return std::find(path.begin(), path.end(), &tester.find(ui::byKey(key)).renderObject()) != path.end();
}

TEST(RenderLazyColumn, PassesPointsToItsContentAtThePaintOffset) {
    ui::ViewTester tester;
    std::vector<ui::ViewPtr> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(ui::make<ui::SizedBox>(
            {.height = 50,
             .child = ui::make<ui::ColoredBox>(
                 {.color = ui::Color(0xFF336699), .key = ui::ValueKey("row" + std::to_string(i))})}));
    tester.pump(ui::make<ui::SingleChildScrollView>(
        {.child = ui::make<LazyColumnViewport>(
             {.child = ui::make<ui::SliverList>({.delegate = ui::SliverChildDelegate::fromList(rows)})})}));
    auto& column =
        static_cast<RenderLazyColumn&>(tester.find(ui::byType<LazyColumnViewport>()).renderObject());
    EXPECT_EQ(column.size(), (ui::Size{800, 150}));
    EXPECT_TRUE(hits(tester, {10, 65}, "row1"));

    column.setContentPaintOffset(20);
    tester.pump();
    EXPECT_TRUE(hits(tester, {10, 65}, "row0"));  // 45 into the content
    EXPECT_TRUE(hits(tester, {10, 75}, "row1"));  // 55 into the content
    EXPECT_EQ(tester.find(ui::byKey("row1")).globalRect().top, 70);
}

TEST(RenderLazyColumn, MissingContentIsNeverHit) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({.height = 100, .child = ui::make<LazyColumnViewport>({})}));
    auto& column =
        static_cast<RenderLazyColumn&>(tester.find(ui::byType<LazyColumnViewport>()).renderObject());
    ui::BoxHitTestResult result;
    EXPECT_FALSE(column.hitTestChildren(result, {10, 10}));
}

}  // namespace
}  // namespace hv
