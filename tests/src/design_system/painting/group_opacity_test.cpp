// Group opacity under both strategies, the fade's alpha bookkeeping and the paint-offset element.
#include "src/design_system/painting/group_opacity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/painting/render_group_opacity.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

// Counts its paints and can ask for compositing (a layer of its own below).
class CountingPainter final : public ui::CustomPainter {
public:
    explicit CountingPainter(int* paints) : paints_(paints) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        ++*paints_;
        canvas.drawRect(ui::Rect::fromOffsetSize({}, size), ui::Paint{.color = ui::Color(0xFF00FF00)});
    }
    bool shouldRepaint(const ui::CustomPainter&) const override { return false; }

private:
    int* paints_;
};

ui::ViewPtr counted(int* paints, bool composited = false) {
    ui::ViewPtr box =
        ui::make<ui::CustomPaint>({.painter = std::make_shared<CountingPainter>(paints), .size = {40, 40}});
    if (composited) box = ui::make<ui::RepaintBoundary>({.child = box});
    return ui::make<ui::Center>({.child = box});
}

class StrategyGuard {
public:
    explicit StrategyGuard(std::optional<HvGroupOpacityStrategy> s) {
        HvGroupOpacityConfig::debugStrategyOverride = s;
    }
    ~StrategyGuard() { HvGroupOpacityConfig::debugStrategyOverride.reset(); }
};

template <class R>
R& renderOf(ui::ViewTester& tester) {
    return dynamic_cast<R&>(tester.find(ui::byType<HvLayerOpacity>()).renderObject());
}

TEST(GroupOpacity, AlphaFromOpacity) {
    struct Case {
        double opacity;
        int alpha;
    };
    const Case cases[] = {{0.5, 128}, {-1, 0}, {NAN, 255}, {2, 255}, {0.2, 51}, {1, 255}};
    for (const Case& c : cases) EXPECT_EQ(alphaFromOpacity(c.opacity), c.alpha) << c.opacity;
}

TEST(GroupOpacity, WhichAlphasUseALayerUnderEachStrategy) {
    struct Case {
        HvGroupOpacityStrategy strategy;
        double opacity;
        bool usesLayer;
    };
    const Case cases[] = {{HvGroupOpacityStrategy::layer, 1, true},
                          {HvGroupOpacityStrategy::layer, 0.5, true},
                          {HvGroupOpacityStrategy::layer, 0, false},
                          {HvGroupOpacityStrategy::boundedPicture, 1, false},
                          {HvGroupOpacityStrategy::boundedPicture, 0.5, true},
                          {HvGroupOpacityStrategy::boundedPicture, 0, false}};
    for (const Case& c : cases) {
        StrategyGuard guard(c.strategy);
        RenderHvLayerOpacity box(c.opacity);
        box.setChild(std::make_shared<ui::RenderProxyBox>());
        EXPECT_EQ(box.usesLayer(), c.usesLayer) << int(c.strategy) << " at " << c.opacity;
    }
}

TEST(GroupOpacity, LayerStrategyPaintsNoCanvasLayerAndRepaintsNothingOnChange) {
    StrategyGuard guard(HvGroupOpacityStrategy::layer);
    ui::ViewTester tester;
    int paints = 0;
    tester.pump(ui::make<HvLayerOpacity>({.opacity = 0.5, .child = counted(&paints)}));
    EXPECT_TRUE(renderOf<RenderHvLayerOpacity>(tester).isRepaintBoundary());
    EXPECT_FALSE(renderOf<RenderHvLayerOpacity>(tester).hasRetainedLayers());
    auto layer = std::dynamic_pointer_cast<ui::OpacityLayer>(renderOf<RenderHvLayerOpacity>(tester).layer());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->alpha(), 128);
    const int before = paints;
    tester.pump(ui::make<HvLayerOpacity>({.opacity = 0.25, .child = counted(&paints)}));
    EXPECT_EQ(layer->alpha(), 64);
    EXPECT_EQ(paints, before);
}

TEST(GroupOpacity, BoundedPictureSavesOneCanvasLayerOrPushesAnOpacityLayer) {
    StrategyGuard guard(HvGroupOpacityStrategy::boundedPicture);
    ui::ViewTester tester;
    int paints = 0;
    tester.pump(ui::make<HvLayerOpacity>({.opacity = 0.5, .child = counted(&paints)}));
    auto& plain = renderOf<RenderHvLayerOpacity>(tester);
    EXPECT_FALSE(plain.isRepaintBoundary());
    EXPECT_FALSE(plain.hasRetainedLayers());
    // The painted pixels show the alpha: green at half opacity.
    QImage image = tester.renderImage();
    EXPECT_NEAR(qAlpha(image.pixel(400, 300)), 128, 2);

    // A child with a layer of its own: an opacity layer, and no clip without insets.
    tester.pump(ui::make<HvLayerOpacity>({.opacity = 0.5, .child = counted(&paints, true)}));
    EXPECT_TRUE(renderOf<RenderHvLayerOpacity>(tester).hasRetainedLayers());
    tester.pump(ui::make<HvLayerOpacity>(
        {.opacity = 0.5, .insets = ui::EdgeInsets::all(4), .child = counted(&paints, true)}));
    image = tester.renderImage();
    EXPECT_NEAR(qAlpha(image.pixel(400, 300)), 128, 2);
}

TEST(HvFadeTransition, TranslucentChangesUpdateTheLayerWithoutRepainting) {
    StrategyGuard guard(HvGroupOpacityStrategy::boundedPicture);
    ui::ViewTester tester;
    int paints = 0;
    auto controller = std::make_shared<ui::AnimationController>(ui::AnimationControllerOptions{.value = 0.3});
    tester.pump(ui::make<HvFadeTransition>({.opacity = controller, .child = counted(&paints)}));
    auto& fade =
        dynamic_cast<RenderHvFadeTransition&>(tester.find(ui::byType<HvFadeTransition>()).renderObject());
    EXPECT_EQ(fade.alpha(), 77);
    auto layer = fade.opacityLayer();
    ASSERT_TRUE(layer);
    const int before = paints;
    controller->setValue(0.6);
    tester.pump();
    EXPECT_EQ(fade.alpha(), 153);
    EXPECT_EQ(fade.opacityLayer(), layer);
    EXPECT_EQ(layer->alpha(), 153);
    EXPECT_EQ(paints, before);
    // Reaching 1 repaints and drops the layer; the next translucent paint builds a new one.
    controller->setValue(1.0);
    tester.pump();
    EXPECT_FALSE(fade.opacityLayer());
    controller->setValue(0.8);
    tester.pump();
    ASSERT_TRUE(fade.opacityLayer());
    EXPECT_NE(fade.opacityLayer(), layer);
    controller->setValue(0);
    tester.pump();
    EXPECT_FALSE(fade.opacityLayer());
    controller->dispose();
}

TEST(HvPaintOffset, PaintsTheChildShiftedAndRecordsTheShift) {
    ui::ViewTester tester;
    auto trigger = std::make_shared<ui::ChangeNotifier>();
    ui::Offset shift{0, 12};
    int paints = 0;
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<HvPaintOffset>(
             {.trigger = trigger,
              .offsetOf = [&] { return shift; },
              .child = ui::make<ui::CustomPaint>(
                  {.painter = std::make_shared<CountingPainter>(&paints), .size = {10, 10}})})}));
    auto& box = dynamic_cast<RenderHvPaintOffset&>(tester.find(ui::byType<HvPaintOffset>()).renderObject());
    EXPECT_EQ(box.lastOffset(), (ui::Offset{0, 12}));
    EXPECT_EQ(qAlpha(tester.renderImage().pixel(5, 15)), 255);
    EXPECT_EQ(qAlpha(tester.renderImage().pixel(5, 5)), 0);
    shift = {3, 0};
    trigger->notifyListeners();
    tester.pump();
    EXPECT_EQ(box.lastOffset(), (ui::Offset{3, 0}));
}

class FakeImage final : public PainterImageSource {
public:
    ui::Remover addListener(std::function<void()> listener) override {
        return notifier.addListener(std::move(listener));
    }
    const ui::Image* image() const override { return nullptr; }
    double imageScale() const override { return 1; }
    int frameCount() const override { return frames; }
    ui::ChangeNotifier notifier;
    int frames = 0;
};

TEST(PainterImageBoundary, AnimatedImagesMakeItALayerAndEqualListsChangeNothing) {
    ui::ViewTester tester;
    auto image = std::make_shared<FakeImage>();
    int paints = 0;
    std::vector<PainterImagePtr> images{image};
    tester.pump(ui::make<PainterImageBoundary>({.images = images, .child = counted(&paints)}));
    auto& boundary = dynamic_cast<RenderPainterImageBoundary&>(
        tester.find(ui::byType<PainterImageBoundary>()).renderObject());
    EXPECT_FALSE(boundary.live());
    image->frames = 2;
    image->notifier.notifyListeners();
    EXPECT_TRUE(boundary.live());
    EXPECT_TRUE(boundary.isRepaintBoundary());
    // Rebuilding with an equal list keeps the same single listener.
    tester.pump(ui::make<PainterImageBoundary>({.images = images, .child = counted(&paints)}));
    EXPECT_TRUE(image->notifier.hasListeners());
    tester.pump(ui::make<PainterImageBoundary>({.images = {}, .child = counted(&paints)}));
    EXPECT_FALSE(image->notifier.hasListeners());
    EXPECT_FALSE(boundary.live());
}

}  // namespace
}  // namespace hv
