#pragma once
// Shared fixtures for render tests: a leaf box with a natural size (and optional baseline) that paints
// a solid colour, and a harness that runs the pipeline phases over a RenderView.

#include <QColor>
#include <QImage>
#include <memory>
#include <optional>

#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/render_view.h"

namespace uitest {

using namespace ui;

// A leaf that wants `natural` (within its constraints), reports it as its intrinsic size, may have a
// baseline, and fills itself with `color`.
class TestBox : public RenderBox {
public:
    explicit TestBox(Size natural = {}, std::optional<double> baseline = std::nullopt,
                     Color color = Color(0xFFFF0000))
        : natural_(natural), baseline_(baseline), color_(color) {}

    void setNatural(Size s) {
        if (natural_ == s) return;
        natural_ = s;
        markNeedsLayout();
    }
    void setColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        markNeedsPaint();
    }
    bool hitTestSelf(Offset) override { return true; }
    void paint(PaintingContext& context, Offset offset) override {
        Paint p;
        p.color = color_;
        context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), p);
    }

protected:
    double computeMinIntrinsicWidth(double) override { return natural_.width; }
    double computeMaxIntrinsicWidth(double) override { return natural_.width; }
    double computeMinIntrinsicHeight(double) override { return natural_.height; }
    double computeMaxIntrinsicHeight(double) override { return natural_.height; }
    Size computeDryLayout(const BoxConstraints& c) override { return c.constrain(natural_); }
    std::optional<double> computeDryBaseline(const BoxConstraints&, TextBaseline) override {
        return baseline_;
    }
    std::optional<double> computeDistanceToActualBaseline(TextBaseline) override { return baseline_; }
    void performLayout() override { setSize(constraints().constrain(natural_)); }

private:
    Size natural_;
    std::optional<double> baseline_;
    Color color_;
};

inline std::shared_ptr<TestBox> box(double w, double h, std::optional<double> baseline = std::nullopt,
                                    Color color = Color(0xFFFF0000)) {
    return std::make_shared<TestBox>(Size{w, h}, baseline, color);
}

// A RenderView of `size` with `child`, and the frame phases.
struct RenderHarness {
    PipelineOwner owner;
    std::shared_ptr<RenderView> view;

    explicit RenderHarness(std::shared_ptr<RenderBox> child, Size size = {400, 300}, double dpr = 1.0) {
        view = std::make_shared<RenderView>(ViewConfiguration{size, dpr});
        owner.setRootNode(view.get());
        view->prepareInitialFrame();
        view->setChild(std::move(child));
    }
    ~RenderHarness() { owner.setRootNode(nullptr); }

    void pump() {
        owner.flushLayout();
        owner.flushCompositingBits();
        owner.flushPaint();
        owner.flushSemantics();
    }
    QImage image() const { return view->toImage(); }
    QColor pixel(double x, double y) const {
        QImage img = image();
        return img.pixelColor(static_cast<int>(x), static_cast<int>(y));
    }
};

inline bool sameColor(const QColor& a, Color b) {
    return a.rgba() == b.value();
}

}  // namespace uitest
