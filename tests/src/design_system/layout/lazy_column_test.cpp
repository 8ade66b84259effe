// The lazy column inside a scrolling page: what it builds for the part of the page in view, when it
// lays itself out again, the gap between items, and items kept alive once shown.
#include "src/design_system/layout/lazy_column.h"

#include <gtest/gtest.h>

#include <set>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

// An item with a state, to see whether it survives scrolling away.
class Row final : public ui::StatefulView {
public:
    struct Props {
        int index = 0;
        ui::Key key = {};
    };
    explicit Row(Props p) : StatefulView(p.key), index_(p.index) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    int index_;
};

class RowState final : public ui::State<Row> {
public:

    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::SizedBox>({.height = 50, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF335577)})});
    }
};

std::unique_ptr<ui::StateBase> Row::createState() const { return std::make_unique<RowState>(); }

struct Fixture {
    ui::ViewTester tester{{.size = {800, 800}}};
    std::shared_ptr<ui::ScrollController> controller = std::make_shared<ui::ScrollController>();
    std::set<int> built;

    ui::ViewPtr column(int count, double gap = 0) {
        return ui::make<LazyColumn>({.itemCount = count,
                                     .itemBuilder = [this](ui::BuildContext&, int i) -> ui::ViewPtr {
                                         built.insert(i);
                                         return ui::make<Row>({.index = i, .key = ui::ValueKey("row-" + std::to_string(i))});
                                     },
                                     .gap = gap});
    }
    ui::ViewPtr page(int count, double gap = 0) {
        return ui::make<ui::SingleChildScrollView>({.controller = controller, .child = column(count, gap)});
    }
    void scrollTo(double offset) {
        controller->jumpTo(offset);
        tester.pump();
        tester.pump();
    }
    int highest() const { return built.empty() ? -1 : *built.rbegin(); }
};

TEST(LazyColumn, OutsideAScrollViewEveryItemIsLaidOut) {
    Fixture f;
    f.tester.pump(ui::make<ui::Column>({.children = {f.column(20, 10)}}));
    EXPECT_EQ(f.built.size(), 20u);
    EXPECT_EQ(f.tester.find(ui::byType<LazyColumn>()).size().height, 20 * 50 + 19 * 10);
    // The first item has no space above it; the others have the gap.
    EXPECT_EQ(f.tester.find(ui::byKey("row-0")).globalRect().top, 0);
    EXPECT_EQ(f.tester.find(ui::byKey("row-1")).globalRect().top, 60);
}

TEST(LazyColumn, BuildsOnlyNearTheViewAndRelayoutsNearTheEdgeOfTheRange) {
    Fixture f;
    f.tester.pump(f.page(1000));
    f.tester.pump();
    // A window of 0..800 plus a cache of 1000: items up to 1800 px.
    EXPECT_LE(f.highest(), 36);
    EXPECT_GE(f.highest(), 34);
    const int first = f.highest();

    f.scrollTo(400);  // still well inside the laid-out range
    EXPECT_EQ(f.highest(), first);
    auto& column = static_cast<RenderLazyColumn&>(f.tester.find(ui::byType<LazyColumn>()).renderObject());
    EXPECT_EQ(column.layoutStart(), 0);

    f.scrollTo(1000);  // within 500 of the end of the range: it moves
    EXPECT_GT(f.highest(), first);
    EXPECT_LE(f.highest(), (1000 + 800 + 1000) / 50 + 1);
    EXPECT_TRUE(f.tester.find(ui::byKey("row-25")).exists());

    f.scrollTo(20000);
    EXPECT_EQ(f.tester.find(ui::byKey("row-400")).globalRect().top, 0);
    EXPECT_GT(column.layoutStart(), 0);
}

TEST(LazyColumn, ItemsShownOnceKeepTheirState) {
    Fixture f;
    f.tester.pump(f.page(1000));
    f.tester.pump();
    const ui::StateBase* shown = &f.tester.find(ui::byKey("row-5")).state<RowState>();
    f.scrollTo(20000);
    EXPECT_TRUE(f.tester.find(ui::byKey("row-5")).exists());  // kept out of the list, alive
    f.scrollTo(0);
    EXPECT_EQ(&f.tester.find(ui::byKey("row-5")).state<RowState>(), shown);
    EXPECT_EQ(f.tester.find(ui::byKey("row-5")).globalRect().top, 250);
}

TEST(LazyColumn, MeasuresItsPlaceAgainWhenContentAboveGrows) {
    Fixture f;
    auto page = [&](double above) {
        return ui::make<ui::SingleChildScrollView>(
            {.controller = f.controller,
             .child = ui::make<ui::Column>({.children = {ui::make<ui::SizedBox>({.height = above}), f.column(1000)}})});
    };
    f.tester.pump(page(0));
    f.tester.pump();
    f.scrollTo(3000);
    auto& column = static_cast<RenderLazyColumn&>(f.tester.find(ui::byType<LazyColumn>()).renderObject());
    EXPECT_EQ(column.offsetInScroll(), 0);
    f.tester.pump(page(200));
    f.tester.pump();
    f.tester.pump();
    EXPECT_EQ(column.offsetInScroll(), 200);
    // The rows now at the top of the view are laid out and shown there.
    EXPECT_EQ(f.tester.find(ui::byKey("row-56")).globalRect().top, 200 + 56 * 50 - 3000);
}

}  // namespace
}  // namespace hv
