// Lazy lists: only the items in the visible part plus the cache extent exist; items that ask to be kept
// alive survive scrolling out of range with their state, and go when they stop asking; moved items keep
// their state through findChildIndexCallback; the scroll extent is estimated from what was laid out and
// corrected when the content before the viewport turns out longer or shorter; a sliver list can be laid
// out by hand under a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/sliver_list.h"
#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/views/keep_alive.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/sliver.h"

namespace {

using namespace scrolling_test;

std::pair<int, int> rangeOf(const std::vector<int>& built) {
    if (built.empty()) return {-1, -1};
    return {built.front(), built.back()};
}

bool contiguous(const std::vector<int>& built) {
    for (std::size_t i = 1; i < built.size(); ++i) {
        if (built[i] != built[i - 1] + 1) return false;
    }
    return true;
}

TEST(LazyLists, BuildOnlyTheVisiblePartPlusTheCacheExtent) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed extent" : "measured");
        ui::ViewTester tester;  // 800 x 600; the default cache extent is 250 on each side
        auto controller = std::make_shared<ui::ScrollController>();
        int builds = 0;
        tester.pump(ui::make<ui::ListView>({
            .controller = controller,
            .itemExtent = fixed ? std::optional<double>(50) : std::nullopt,
            .itemBuilder =
                [&](ui::BuildContext&, int i) {
                    ++builds;
                    return item(i, 50);
                },
            .itemCount = 1000,
        }));
        std::vector<int> built = builtItems(tester, 1000);
        EXPECT_EQ(rangeOf(built), std::make_pair(0, 16)) << "600 visible + 250 cached = 850 pixels";
        EXPECT_EQ(builds, 17);
        EXPECT_DOUBLE_EQ(controller->position().maxScrollExtent(), 1000 * 50 - 600)
            << "the extent of the unbuilt items is estimated from the built ones";

        // Scrolling within the cache builds only what comes into range.
        builds = 0;
        tester.scrollAt({400, 300}, {0, 100});
        tester.pump();
        EXPECT_EQ(builds, 2) << "items 17 and 18";
        built = builtItems(tester, 1000);
        EXPECT_TRUE(contiguous(built));
        EXPECT_EQ(rangeOf(built).second, 18);
        EXPECT_LE(rangeOf(built).first, 0);

        controller->jumpTo(20000);
        tester.pump();
        built = builtItems(tester, 1000);
        ASSERT_TRUE(contiguous(built));
        EXPECT_GE(rangeOf(built).first, 394) << "19750 is the start of the cache area";
        EXPECT_LE(rangeOf(built).first, 395);
        EXPECT_EQ(rangeOf(built).second, 416) << "20850 is its end";
        EXPECT_DOUBLE_EQ(tester.find(itemFinder(400)).topLeft().dy, 0);
    }
}

// Rows of three heights; a jump far into the list builds only the rows around the target, forward and
// back, however long the list.
TEST(LazyLists, AJumpFarIntoAMeasuredListBuildsOnlyAroundTheTarget) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    std::vector<int> asked;
    const int count = 1000000;
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemBuilder =
            [&](ui::BuildContext&, int i) {
                asked.push_back(i);
                return item(i, 40 + (i % 3) * 10);
            },
        .itemCount = count,
    }));
    for (double offset : {25000000.0, 1000000.0, 49000000.0}) {
        SCOPED_TRACE(offset);
        asked.clear();
        controller->jumpTo(offset);
        tester.pump();
        ASSERT_FALSE(asked.empty());
        EXPECT_LT(asked.size(), 60u) << "the rows in between are never built";
        const auto [lowest, highest] = std::minmax_element(asked.begin(), asked.end());
        EXPECT_LT(*highest - *lowest, 60) << "only rows around the target";
        if (offset == 25000000.0) {
            // Rows average 50 pixels: the estimate from the measured ones lands within a few per cent.
            EXPECT_NEAR(*lowest, 500000, 25000);
        }
        // The rows shown cover the viewport.
        EXPECT_LE(tester.find(itemFinder(*lowest)).globalRect().top, 0);
        EXPECT_GE(tester.find(itemFinder(*highest)).globalRect().bottom, 600);
    }

    // Back to the start: the first row at the top, with nothing before it.
    asked.clear();
    controller->jumpTo(0);
    tester.pumpAndSettle();
    EXPECT_LT(asked.size(), 60u);
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dy, 0);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(1)).topLeft().dy, 40);
}

TEST(LazyLists, AtTheEndTheExtentIsExactAndNothingPastItIsBuilt) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    std::vector<int> asked;
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemBuilder =
            [&](ui::BuildContext&, int i) -> ui::ViewPtr {
                asked.push_back(i);
                return i < 30 ? item(i, 40 + (i % 3) * 10) : nullptr;  // the list ends at 30
            },
    }));
    controller->jumpTo(100000);
    tester.pumpAndSettle();
    double total = 0;
    for (int i = 0; i < 30; ++i) total += 40 + (i % 3) * 10;
    EXPECT_DOUBLE_EQ(controller->position().maxScrollExtent(), total - 600);
    EXPECT_DOUBLE_EQ(controller->offset(), total - 600) << "an offset past the end comes back to it";
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(29)).globalRect().bottom, 600);
    for (int i : asked) EXPECT_LE(i, 30) << "nothing past the first missing index is asked for";
}

// An item whose state counts its creations and can ask to be kept alive.
struct CountedItemProps {
    int index = 0;
    bool keep = false;
    std::map<int, int>* creations = nullptr;
    ui::Key key = {};
};
class CountedItem final : public ui::StatefulView {
public:
    using Props = CountedItemProps;
    explicit CountedItem(Props p) : StatefulView(p.key), props_(p) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class CountedItemState final : public ui::AutomaticKeepAliveClientMixin<CountedItem> {
public:
    bool wantKeepAlive() const override { return keep_; }
    void initState() override {
        keep_ = view().props().keep;
        ++(*view().props().creations)[view().props().index];
        AutomaticKeepAliveClientMixin::initState();
    }
    void setKeep(bool keep) {
        keep_ = keep;
        updateKeepAlive();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        buildKeepAlive();
        return item(view().props().index, 50);
    }

private:
    bool keep_ = false;
};

std::unique_ptr<ui::StateBase> CountedItem::createState() const { return std::make_unique<CountedItemState>(); }

TEST(LazyLists, ItemsThatAskToBeKeptAliveKeepTheirStateOutOfRange) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    std::map<int, int> creations;
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemBuilder =
            [&](ui::BuildContext&, int i) {
                return ui::make<CountedItem>(
                    {.index = i, .keep = i == 3, .creations = &creations, .key = ui::ValueKey("counted-" + std::to_string(i))});
            },
        .itemCount = 200,
    }));
    EXPECT_EQ(creations[3], 1);
    EXPECT_EQ(creations[4], 1);
    for (int step = 0; step < 30; ++step) {
        tester.scrollAt({400, 300}, {0, 100});
        tester.pump();
    }
    EXPECT_TRUE(tester.find(itemFinder(3)).exists()) << "kept alive far out of range";
    EXPECT_FALSE(tester.find(itemFinder(4)).exists());
    controller->jumpTo(0);
    tester.pump();
    EXPECT_EQ(creations[3], 1) << "came back with its state";
    EXPECT_EQ(creations[4], 2) << "an ordinary item was built again";
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(3)).topLeft().dy, 150) << "and in its place";

    // Out of range again, then it stops asking: it goes at the next layout.
    controller->jumpTo(3000);
    tester.pump();
    ASSERT_TRUE(tester.find(itemFinder(3)).exists());
    tester.find(ui::byKey(ui::ValueKey(std::string("counted-3")))).state<CountedItemState>().setKeep(false);
    tester.pump();
    tester.pump();
    EXPECT_FALSE(tester.find(itemFinder(3)).exists());
}

TEST(LazyLists, MovedItemsKeepTheirStateThroughTheirKeys) {
    ui::ViewTester tester;
    std::map<int, int> creations;
    auto build = [&](std::vector<int> order) {
        auto shared = std::make_shared<std::vector<int>>(order);
        return ui::make<ui::ListView>({
            .itemBuilder =
                [&creations, shared](ui::BuildContext&, int i) {
                    const int id = (*shared)[static_cast<std::size_t>(i)];
                    return ui::make<CountedItem>(
                        {.index = id, .creations = &creations, .key = ui::ValueKey("counted-" + std::to_string(id))});
                },
            .itemCount = static_cast<int>(order.size()),
            .findChildIndexCallback = [shared](const ui::Key& key) -> std::optional<int> {
                for (std::size_t i = 0; i < shared->size(); ++i) {
                    if (key == ui::Key(ui::ValueKey("counted-" + std::to_string((*shared)[i])))) return static_cast<int>(i);
                }
                return std::nullopt;
            },
        });
    };
    tester.pump(build({0, 1, 2, 3, 4}));
    tester.pump(build({4, 0, 1, 2, 3}));
    for (int id = 0; id < 5; ++id) EXPECT_EQ(creations[id], 1) << "item " << id << " kept its state";
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(4)).topLeft().dy, 0);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dy, 50);
    tester.pump(build({4, 2}));
    EXPECT_FALSE(tester.find(itemFinder(0)).exists());
    EXPECT_EQ(creations[2], 1);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(2)).topLeft().dy, 50);
}

TEST(LazyLists, ContentBeforeTheViewportThatChangedSizeIsCorrected) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    auto heights = std::make_shared<std::vector<double>>(300, 50.0);
    auto list = [&] {
        return ui::make<ui::ListView>({
            .controller = controller,
            .itemBuilder = [heights](ui::BuildContext&, int i) { return item(i, (*heights)[static_cast<std::size_t>(i)]); },
            .itemCount = 300,
        });
    };
    tester.pump(list());
    for (int step = 0; step < 20; ++step) {
        tester.scrollAt({400, 300}, {0, 100});
        tester.pump();
    }
    ASSERT_DOUBLE_EQ(controller->offset(), 2000);
    // The items before the viewport turn out to be twice as tall when they are built again.
    std::fill(heights->begin(), heights->begin() + 30, 100.0);
    for (int step = 0; step < 40 && controller->offset() > 0; ++step) {
        tester.scrollAt({400, 300}, {0, -100});
        tester.pump();
    }
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(0)).topLeft().dy, 0) << "the first item starts the list, no gap";
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(1)).topLeft().dy, 100);
}

// A box that lays a sliver out with constraints it makes itself (as a column that lays out only the
// visible part of a long list does).
class RenderSliverHost final : public ui::RenderBox {
public:
    ui::SliverConstraints constraintsToUse;
    ui::RenderSliver* sliver() const { return sliver_.get(); }
    void setChildObject(std::shared_ptr<ui::RenderObject> child) override {
        if (sliver_) dropChild(*sliver_);
        sliver_ = std::dynamic_pointer_cast<ui::RenderSliver>(child);
        if (sliver_) adoptChild(*sliver_);
    }
    void visitChildren(const ui::RenderObjectVisitor& visitor) const override {
        if (sliver_) visitor(*sliver_);
    }
    void setupParentData(ui::RenderObject& child) override {
        if (!dynamic_cast<ui::SliverPhysicalParentData*>(child.parentData()))
            child.setParentData(std::make_unique<ui::SliverPhysicalParentData>());
    }
    void performLayout() override {
        ui::SliverConstraints c = constraintsToUse;
        c.crossAxisExtent = constraints().maxWidth;
        sliver_->layout(c, true);
        if (sliver_->geometry().scrollOffsetCorrection) {
            corrections++;
            static_cast<ui::RenderSliverMultiBoxAdaptor*>(sliver_.get())->clearLayoutOffsets();
            invokeLayoutCallback([&] { sliver_->markNeedsLayout(); });
            sliver_->layout(c, true);
        }
        setSize(constraints().constrain({constraints().maxWidth, sliver_->geometry().scrollExtent}));
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        transform.translate(0, constraintsToUse.scrollOffset);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (sliver_->geometry().visible) context.paintChild(*sliver_, offset + ui::Offset{0, constraintsToUse.scrollOffset});
    }
    int corrections = 0;

private:
    std::shared_ptr<ui::RenderSliver> sliver_;
};

struct SliverHostProps {
    ui::SliverConstraints constraints = {};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};
class SliverHost final : public ui::SingleChildRenderObjectView {
public:
    using Props = SliverHostProps;
    explicit SliverHost(Props p) : SingleChildRenderObjectView(p.key, p.child), constraints_(p.constraints) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto r = std::make_shared<RenderSliverHost>();
        r->constraintsToUse = constraints_;
        return r;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        auto& r = static_cast<RenderSliverHost&>(ro);
        r.constraintsToUse = constraints_;
        r.markNeedsLayout();
    }

private:
    ui::SliverConstraints constraints_;
};

TEST(LazyLists, ASliverListLaidOutByHandUnderABox) {
    ui::ViewTester tester({.size = {400, 400}});
    auto host = [](double scrollOffset) {
        ui::SliverConstraints c;
        c.axisDirection = ui::AxisDirection::down;
        c.scrollOffset = scrollOffset;
        c.remainingPaintExtent = 500;
        c.remainingCacheExtent = 500;
        c.viewportMainAxisExtent = 400;
        return ui::make<ui::SingleChildScrollView>(
            {.child = ui::make<SliverHost>(
                 {.constraints = c,
                  .child = ui::make<ui::SliverList>({.delegate = {.builder = [](ui::BuildContext&, int i) { return item(i, 50); },
                                                                  .childCount = 100,
                                                                  .addAutomaticKeepAlives = false,
                                                                  .addRepaintBoundaries = false}})})});
    };
    tester.pump(host(0));
    EXPECT_EQ(rangeOf(builtItems(tester, 100)), std::make_pair(0, 9));
    EXPECT_DOUBLE_EQ(tester.find(ui::byType<SliverHost>()).size().height, 5000) << "the estimated scroll extent";
    tester.pump(host(1000));
    EXPECT_EQ(rangeOf(builtItems(tester, 100)), std::make_pair(19, 29));
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(20)).topLeft().dy, 1000) << "placed in the box where it belongs";
}

}  // namespace
