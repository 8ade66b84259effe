#include "src/design_system/motion/cube_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/design_system/animation/ticked_value.h"
#include "src/theme/motion.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

double cubeFitScale(double t, double width) {
    if (!(width > 0)) return 1;
    const double a = t * std::numbers::pi / 2;
    const double h = width / 2;
    const double d = 2.6 * width;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double xs[4] = {h * (c + s), h * (c - s), h * (c + s), h * (c - s)};
    const double zs[4] = {h * (c - s) - h, h * (c + s) - h, h * (s - c) - h, -h * (c + s) - h};
    double e = 0;
    for (int i = 0; i < 4; ++i) e = std::max(e, std::abs(xs[i]) * d / (d - zs[i]));
    return e > h ? h / e : 1;
}

HvFaceStyle cubeFaceStyle(double t, int faceOffset, double width) {
    HvFaceStyle style;
    if (width > 0) {
        const double h = width / 2;
        const double d = 2.6 * width;
        const double scale = cubeFitScale(t, width);
        const double b = (faceOffset - t) * std::numbers::pi / 2;
        ui::Matrix4 m = ui::Matrix4::identity();
        m.setEntry(0, 0, scale);
        m.setEntry(1, 1, scale);
        m.setEntry(3, 2, -1 / d);
        m.translate(0, 0, -h);
        m.rotateY(b);
        m.translate(0, 0, h);
        style.transform = m;
        style.visible = std::cos(b) * (d + h) > h;
        style.opacity = 1;
        return style;
    }
    const double u = std::abs(t);
    style.opacity = faceOffset != 0 ? std::clamp(u, 0.0, 1.0) : std::clamp(std::min((1 - u) / 0.45, 1.0), 0.0, 1.0);
    return style;
}

namespace {

bool isPlainTranslation(const ui::Matrix4& m) {
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9; };
    return near(m.entry(0, 0), 1) && near(m.entry(1, 1), 1) && near(m.entry(3, 3), 1) && near(m.entry(0, 1), 0) &&
           near(m.entry(1, 0), 0) && near(m.entry(3, 0), 0) && near(m.entry(3, 1), 0);
}

class RenderHvFace final : public ui::RenderProxyBox {
public:
    void configure(ui::AnimationPtr<double> animation, int faceOffset) {
        if (animation != animation_) {
            stopListening();
            animation_ = std::move(animation);
            if (attached()) listen();
            turned();
        }
        if (faceOffset != faceOffset_) {
            faceOffset_ = faceOffset;
            turned();
        }
    }
    void attach(ui::PipelineOwner& owner) override {
        ui::RenderProxyBox::attach(owner);
        listen();
    }
    void detach() override {
        stopListening();
        ui::RenderProxyBox::detach();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr) return;
        const HvFaceStyle style = styleNow();
        if (!style.visible || style.opacity <= 0) {
            layer_.reset();
            opacityLayer_.reset();
            return;
        }
        if (!style.transform) {
            layer_.reset();
            if (style.opacity >= 1) {
                opacityLayer_.reset();
                context.paintChild(*child(), offset);
            } else {
                opacityLayer_ = context.pushOpacity(
                    offset, static_cast<int>(std::lround(style.opacity * 255)),
                    [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, opacityLayer_);
            }
            return;
        }
        const ui::Matrix4 m = centred(*style.transform);
        if (isPlainTranslation(m)) {
            layer_.reset();
            context.paintChild(*child(), offset + ui::Offset{m.entry(0, 3), m.entry(1, 3)});
            return;
        }
        const double det = m.determinant();
        if (det == 0 || !std::isfinite(det)) {
            layer_.reset();
            return;
        }
        layer_ = context.pushTransform(
            needsCompositing(), offset, m, [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, layer_);
    }
    bool paintsChild(const ui::RenderObject&) const override {
        const HvFaceStyle style = styleNow();
        if (!style.visible || style.opacity <= 0) return false;
        if (!style.transform) return true;
        const ui::Matrix4 m = centred(*style.transform);
        const double det = m.determinant();
        return isPlainTranslation(m) || (det != 0 && std::isfinite(det));
    }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!hasSize() || child() == nullptr) return false;
        const HvFaceStyle style = styleNow();
        if (!style.visible) return false;
        if (!style.transform) return ui::RenderProxyBox::hitTest(result, position);
        return result.addWithPaintTransform(centred(*style.transform), position,
                                            [this](ui::BoxHitTestResult& r, ui::Offset p) { return child()->hitTest(r, p); });
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        const HvFaceStyle style = styleNow();
        if (style.transform) transform = transform * centred(*style.transform);
    }

private:
    HvFaceStyle styleNow() const {
        const double t = animation_ ? animation_->value() : 0;
        return cubeFaceStyle(t, faceOffset_, hasSize() ? size().width : 0);
    }
    ui::Matrix4 centred(const ui::Matrix4& m) const {
        const double cx = size().width / 2;
        const double cy = size().height / 2;
        ui::Matrix4 result = ui::Matrix4::translationValues(cx, cy);
        result = result * m;
        return result * ui::Matrix4::translationValues(-cx, -cy);
    }
    void turned() {
        markNeedsPaint();
        if (animation_ && !animation_->isAnimating()) markNeedsSemanticsUpdate();
    }
    void listen() {
        if (animation_ && !stopListening_) stopListening_ = animation_->addListener([this] { turned(); });
    }
    void stopListening() {
        if (auto stop = std::exchange(stopListening_, nullptr)) stop();
    }

    ui::AnimationPtr<double> animation_;
    int faceOffset_ = 0;
    ui::Remover stopListening_;
    std::shared_ptr<ui::TransformLayer> layer_;
    std::shared_ptr<ui::OpacityLayer> opacityLayer_;
};

class CubeFaceBox final : public ui::SingleChildRenderObjectView {
public:
    CubeFaceBox(ui::AnimationPtr<double> animation, int faceOffset, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), animation_(std::move(animation)), faceOffset_(faceOffset) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto face = std::make_shared<RenderHvFace>();
        face->configure(animation_, faceOffset_);
        return face;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderHvFace&>(renderObject).configure(animation_, faceOffset_);
    }

private:
    ui::AnimationPtr<double> animation_;
    int faceOffset_;
};

class HvTileRevealState final : public ui::SingleTickerProviderStateMixin<HvTileReveal> {
public:
    void initState() override {
        t_ = std::make_shared<TimedValue>(*this, view().props().revealed ? 1.0 : 0.0);
        overlayMounted_ = view().props().revealed;
    }
    void didUpdateView(const HvTileReveal& oldView) override {
        const bool revealed = view().props().revealed;
        if (oldView.props().revealed == revealed) return;
        if (revealed) {
            overlayMounted_ = true;
            t_->animateTo(ui::milliseconds(320), hvInOutCubic, 1.0);
            return;
        }
        t_->animateTo(ui::milliseconds(260), hvInOutCubic, 0.0)
            .orCancel()
            .onComplete([this, token = alive_.token()](const ui::Future<void>& run) {
                if (run.hasError() || !token || !mounted()) return;
                setState([this] { overlayMounted_ = false; });
            });
    }
    void dispose() override {
        alive_.kill();
        t_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        std::vector<ui::ViewPtr> layers{ui::make<ui::IgnorePointer>(
            {.ignoring = p.revealed,
             .child = ui::make<HvCubeFace>(
                 {.animation = t_, .faceOffset = 0, .child = ui::make<ui::RepaintBoundary>({.child = p.front})})})};
        if (overlayMounted_) {
            layers.push_back(ui::Positioned::fill(ui::make<ui::IgnorePointer>(
                {.ignoring = !p.revealed,
                 .child = ui::make<HvCubeFace>(
                     {.animation = t_, .faceOffset = 1, .child = ui::make<ui::RepaintBoundary>({.child = p.overlay})})})));
        }
        return ui::make<ui::Stack>({.fit = ui::StackFit::passthrough, .children = std::move(layers)});
    }

private:
    std::shared_ptr<TimedValue> t_;
    bool overlayMounted_ = false;
    ui::Liveness alive_;
};

}  // namespace

ui::ViewPtr HvCubeFace::build(ui::BuildContext&) const {
    return std::make_shared<CubeFaceBox>(props_.animation, props_.faceOffset,
                                         props_.child ? props_.child : ui::SizedBox::shrink());
}

std::unique_ptr<ui::StateBase> HvTileReveal::createState() const { return std::make_unique<HvTileRevealState>(); }

}  // namespace hv
