// Layers, repaint boundaries, retained opacity and clip layers, checked on layer objects, paint counts
// and pixels.
#include <gtest/gtest.h>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/rendering/decorated_box.h"
#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"

using namespace ui;
using uitest::box;

namespace {

template <class T, class... A>
std::shared_ptr<T> with(std::shared_ptr<RenderBox> child, A&&... args) {
    auto r = std::make_shared<T>(std::forward<A>(args)...);
    r->setChild(std::move(child));
    return r;
}

std::shared_ptr<RenderBox> topLeft(std::shared_ptr<RenderBox> child) {
    return with<RenderPositionedBox>(std::move(child), Alignment::topLeft());
}

TEST(OpacityLayer, ChangingTheOpacityUpdatesTheLayerAlphaWithoutRepaintingTheChild) {
    auto leaf = box(50, 50, std::nullopt, Color(0xFFFF0000));
    auto opacity = with<RenderOpacity>(leaf, 0.5);
    uitest::RenderHarness h(topLeft(opacity), {100, 100});
    h.pump();
    auto layer = std::dynamic_pointer_cast<OpacityLayer>(opacity->layer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->alpha(), 128);
    EXPECT_EQ(leaf->paintCount(), 1u);
    EXPECT_NEAR(h.pixel(25, 25).alpha(), 128, 1);

    opacity->setOpacity(0.25);
    EXPECT_FALSE(leaf->needsPaint());
    h.pump();
    EXPECT_EQ(opacity->layer().get(), layer.get());
    EXPECT_EQ(layer->alpha(), 64);
    EXPECT_EQ(leaf->paintCount(), 1u);
    EXPECT_EQ(opacity->paintCount(), 1u);
    EXPECT_NEAR(h.pixel(25, 25).alpha(), 64, 1);
    EXPECT_EQ(h.pixel(25, 25).red(), 255);
}

TEST(OpacityLayer, FullyTransparentPaintsNothingAndComesBack) {
    auto leaf = box(50, 50, std::nullopt, Color(0xFF0000FF));
    auto opacity = with<RenderOpacity>(leaf, 1.0);
    uitest::RenderHarness h(topLeft(opacity), {100, 100});
    h.pump();
    EXPECT_EQ(h.pixel(10, 10).alpha(), 255);
    opacity->setOpacity(0);
    h.pump();
    EXPECT_FALSE(opacity->isRepaintBoundary());
    EXPECT_EQ(h.pixel(10, 10).alpha(), 0);
    opacity->setOpacity(1);
    h.pump();
    EXPECT_TRUE(uitest::sameColor(h.pixel(10, 10), Color(0xFF0000FF)));
}

TEST(OpacityLayer, NaNOpacityCountsAsTransparent) {
    auto opacity = with<RenderOpacity>(box(10, 10), std::nan(""));
    EXPECT_EQ(opacity->alpha(), 0);
}

TEST(RepaintBoundary, NeighboursRepaintWithoutRepaintingTheBoundary) {
    auto inside = box(40, 40, std::nullopt, Color(0xFF00FF00));
    auto boundary = with<RenderRepaintBoundary>(inside);
    auto neighbour = box(40, 40, std::nullopt, Color(0xFFFF0000));
    auto row = std::make_shared<RenderFlex>(Axis::horizontal);
    row->setMainAxisSize(MainAxisSize::min);
    row->add(boundary);
    row->add(neighbour);
    uitest::RenderHarness h(topLeft(row), {100, 100});
    h.pump();
    ASSERT_EQ(inside->paintCount(), 1u);
    auto boundaryLayer = boundary->layer();
    ASSERT_NE(boundaryLayer, nullptr);

    neighbour->setColor(Color(0xFF0000FF));
    h.pump();
    EXPECT_EQ(inside->paintCount(), 1u);
    EXPECT_EQ(neighbour->paintCount(), 2u);
    EXPECT_EQ(boundary->layer(), boundaryLayer);
    EXPECT_TRUE(uitest::sameColor(h.pixel(60, 20), Color(0xFF0000FF)));
    EXPECT_TRUE(uitest::sameColor(h.pixel(20, 20), Color(0xFF00FF00)));

    inside->setColor(Color(0xFFFFFF00));
    h.pump();
    EXPECT_EQ(inside->paintCount(), 2u);
    EXPECT_EQ(neighbour->paintCount(), 2u);
    EXPECT_TRUE(uitest::sameColor(h.pixel(20, 20), Color(0xFFFFFF00)));
}

TEST(RepaintBoundary, MovingABoundaryRepaintsNothingInsideIt) {
    auto inside = box(20, 20, std::nullopt, Color(0xFF00FF00));
    auto boundary = with<RenderRepaintBoundary>(inside);
    auto align = with<RenderPositionedBox>(boundary, Alignment::topLeft());
    uitest::RenderHarness h(align, {100, 100});
    h.pump();
    align->setAlignment(Alignment::bottomRight());  // same constraints for the boundary, new offset
    h.pump();
    EXPECT_EQ(inside->paintCount(), 1u);
    EXPECT_EQ(boundary->layoutCount(), 1u);
    EXPECT_TRUE(uitest::sameColor(h.pixel(90, 90), Color(0xFF00FF00)));
    EXPECT_EQ(h.pixel(5, 5).alpha(), 0);
}

TEST(Compositing, ABoundaryBelowAClipMakesTheClipPushALayer) {
    auto inside = box(50, 50, std::nullopt, Color(0xFF00FF00));
    auto clip = with<RenderClipRect>(with<RenderRepaintBoundary>(inside));
    uitest::RenderHarness h(topLeft(with<RenderConstrainedBox>(clip, BoxConstraints::tight({30, 30}))),
                            {100, 100});
    h.pump();
    EXPECT_TRUE(clip->needsCompositing());
    EXPECT_NE(h.view->rootLayer()->dump().find("ClipRectLayer"), std::string::npos);
    EXPECT_TRUE(uitest::sameColor(h.pixel(20, 20), Color(0xFF00FF00)));
    EXPECT_EQ(h.pixel(40, 40).alpha(), 0);
}

// A leaf that always composites (a platform view's hole, for example) makes its ancestors composite
// from the frame it is attached in, also when it has no children to report it.
TEST(Compositing, AChildlessLeafThatAlwaysCompositesIsSeenByItsAncestors) {
    struct CompositedLeaf final : uitest::TestBox {
        using TestBox::TestBox;
        bool alwaysNeedsCompositing() const override { return true; }
    };
    auto leaf = std::make_shared<CompositedLeaf>(Size{40, 40});
    auto clip = with<RenderClipRect>(leaf);
    uitest::RenderHarness h(topLeft(with<RenderConstrainedBox>(clip, BoxConstraints::tight({30, 30}))),
                            {100, 100});
    h.pump();
    EXPECT_TRUE(leaf->needsCompositing());
    EXPECT_TRUE(clip->needsCompositing()) << "the clip must push a layer for the composited leaf";
    EXPECT_NE(h.view->rootLayer()->dump().find("ClipRectLayer"), std::string::npos);
}

TEST(TransformLayer, PerspectiveTransformPaintsThroughTheCanvas) {
    auto leaf = box(100, 100, std::nullopt, Color(0xFFFF0000));
    Matrix4 m;
    m.setEntry(3, 2, -1.0 / 260);
    m.multiply(Matrix4::rotationY(0.8));
    auto transform = with<RenderTransform>(leaf, m, std::nullopt, AlignmentGeometry(Alignment::center()));
    uitest::RenderHarness h(topLeft(transform), {200, 200});
    h.pump();
    // The painted right edge is where the transform maps the box's right edge.
    EXPECT_TRUE(uitest::sameColor(h.pixel(50, 50), Color(0xFFFF0000)));
    Offset edge = leaf->localToGlobal({100, 50});
    EXPECT_LT(edge.dx, 90);
    EXPECT_TRUE(uitest::sameColor(h.pixel(edge.dx - 3, 50), Color(0xFFFF0000)));
    EXPECT_EQ(h.pixel(edge.dx + 3, 50).alpha(), 0);
}

class CountingPainter : public CustomPainter {
public:
    CountingPainter(int* counter, Color color, std::shared_ptr<Listenable> repaint = nullptr)
        : CustomPainter(std::move(repaint)), counter_(counter), color_(color) {}
    void paint(Canvas& canvas, Size size) const override {
        ++*counter_;
        Paint p;
        p.color = color_;
        canvas.drawRect(Rect::fromOffsetSize({}, size), p);
    }
    bool shouldRepaint(const CustomPainter& old) const override {
        return static_cast<const CountingPainter&>(old).color_ != color_;
    }

private:
    int* counter_;
    Color color_;
};

TEST(CustomPaint, RepaintsOnlyWhenThePainterSaysSoOrItsListenableNotifies) {
    int paints = 0;
    auto notifier = std::make_shared<ChangeNotifier>();
    auto paint = std::make_shared<RenderCustomPaint>(
        std::make_shared<CountingPainter>(&paints, Color(0xFFFF0000), notifier), nullptr, Size{30, 30});
    uitest::RenderHarness h(topLeft(paint), {50, 50});
    h.pump();
    EXPECT_EQ(paints, 1);
    paint->setPainter(std::make_shared<CountingPainter>(&paints, Color(0xFFFF0000), notifier));
    h.pump();
    EXPECT_EQ(paints, 1);
    paint->setPainter(std::make_shared<CountingPainter>(&paints, Color(0xFF00FF00), notifier));
    h.pump();
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(uitest::sameColor(h.pixel(10, 10), Color(0xFF00FF00)));
    notifier->notifyListeners();
    EXPECT_FALSE(paint->needsLayout());
    h.pump();
    EXPECT_EQ(paints, 3);
}

TEST(DecoratedBox, PaintsTheDecorationBehindTheChild) {
    auto decoration = BoxDecoration::make({.color = Color(0xFF112233)});
    auto decorated = with<RenderDecoratedBox>(
        with<RenderPadding>(box(10, 10, std::nullopt, Color(0xFFFFFFFF)), EdgeInsets::all(10)), decoration);
    uitest::RenderHarness h(topLeft(decorated), {50, 50});
    h.pump();
    EXPECT_TRUE(uitest::sameColor(h.pixel(2, 2), Color(0xFF112233)));
    EXPECT_TRUE(uitest::sameColor(h.pixel(15, 15), Color(0xFFFFFFFF)));
    // An equal decoration object does not repaint.
    std::uint64_t count = decorated->paintCount();
    decorated->setDecoration(BoxDecoration::make({.color = Color(0xFF112233)}));
    h.pump();
    EXPECT_EQ(decorated->paintCount(), count);
}

TEST(LayerTree, OpacityGroupsOverlappingChildrenBeforeBlending) {
    // Two overlapping opaque boxes at 50%: the overlap must not be darker than either alone.
    auto stackLike = std::make_shared<RenderFlex>(Axis::horizontal);
    stackLike->setMainAxisSize(MainAxisSize::min);
    stackLike->setSpacing(-10);
    stackLike->add(box(30, 30, std::nullopt, Color(0xFF000000)));
    stackLike->add(box(30, 30, std::nullopt, Color(0xFF000000)));
    auto opacity = with<RenderOpacity>(stackLike, 0.5);
    uitest::RenderHarness h(topLeft(opacity), {100, 100});
    h.pump();
    EXPECT_NEAR(h.pixel(5, 5).alpha(), 128, 1);
    EXPECT_NEAR(h.pixel(25, 5).alpha(), 128, 1);
}

}  // namespace
