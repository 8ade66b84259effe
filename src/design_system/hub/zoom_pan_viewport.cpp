#include "src/design_system/hub/zoom_pan_viewport.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/hub/zoom_controls.h"
#include "toolkit/gestures/scale.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

double HvZoomPanViewport::wheelZoomFactor(double dy) { return std::isfinite(dy) ? std::exp(-dy * 0.006) : 1; }

double HvZoomPanViewport::pinchZoomFactor(double scale) {
    if (!std::isfinite(scale) || !(scale > 0)) return 1;
    const double d = -200 * std::log(scale);
    return std::exp(-d * 0.006);
}

namespace {

// Lays the content out at its design size and paints and hit tests it through the controller's pose.
class RenderZoomPanTransform final : public ui::RenderProxyBox {
public:
    RenderZoomPanTransform(std::shared_ptr<ZoomPanController> controller, ui::Size contentSize)
        : controller_(std::move(controller)), contentSize_(contentSize) {}
    ~RenderZoomPanTransform() override { ui::runAndClear(remove_); }
    void set(std::shared_ptr<ZoomPanController> controller, ui::Size contentSize) {
        if (contentSize != contentSize_) {
            contentSize_ = contentSize;
            markNeedsLayout();
        }
        if (controller != controller_) {
            controller_ = std::move(controller);
            if (attached()) subscribe();
            markNeedsPaint();
        }
    }
    void attach(ui::PipelineOwner& owner) override {
        RenderProxyBox::attach(owner);
        subscribe();
    }
    void detach() override {
        ui::runAndClear(remove_);
        RenderProxyBox::detach();
    }
    bool alwaysNeedsCompositing() const override { return child() != nullptr; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (!child() || !controller_) return;
        layer_ = context.pushTransform(needsCompositing(), offset, controller_->matrix(),
                                       [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, layer_);
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!child() || !controller_) return false;
        if (!controller_->currentPose().isValid()) return false;
        return result.addWithPaintTransform(controller_->matrix(), position,
                                            [this](ui::BoxHitTestResult& r, ui::Offset local) { return child()->hitTest(r, local); });
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        if (controller_) transform = transform * controller_->matrix();
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override { return c.biggest(); }
    void performLayout() override {
        if (child()) child()->layout(ui::BoxConstraints::tight(contentSize_), false);
        setSize(constraints().biggest());
    }

private:
    void subscribe() {
        ui::runAndClear(remove_);
        if (controller_) remove_ = controller_->transformChanged()->addListener([this] {
            markNeedsPaint();
            markNeedsSemanticsUpdate();
        });
    }
    std::shared_ptr<ZoomPanController> controller_;
    ui::Size contentSize_;
    std::shared_ptr<ui::TransformLayer> layer_;
    ui::Remover remove_;
};

struct ZoomPanTransformProps {
    std::shared_ptr<ZoomPanController> controller;
    ui::Size contentSize;
    ui::ViewPtr child;
    ui::Key key = {};
};

class ZoomPanTransform final : public ui::SingleChildRenderObjectView {
public:
    using Props = ZoomPanTransformProps;
    explicit ZoomPanTransform(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderZoomPanTransform>(props_.controller, props_.contentSize);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderZoomPanTransform&>(ro).set(props_.controller, props_.contentSize);
    }

private:
    Props props_;
};

class HvZoomPanViewportState final : public ui::TickerProviderStateMixin<HvZoomPanViewport>, public ZoomPanViewportHost {
public:
    ui::TickerProvider* zoomTickers() override { return this; }
    double zoomStep() const override { return view().props().zoomStep; }
    double readoutBaseScale() const override { return view().props().readoutBaseScale; }

    void initState() override {
        if (view().props().controller) view().props().controller->attachViewport(*this, instant_);
    }
    void didChangeDependencies() override {
        TickerProviderStateMixin::didChangeDependencies();
        const auto* media = ui::MediaQuery::maybeOf(context());
        instant_ = media && media->disableAnimations;
        if (view().props().controller) view().props().controller->setInstant(instant_);
        touchSlop_ = (media ? media->gestureSettings.effectiveTouchSlop() : 18.0) / 2;
    }
    void didUpdateView(const HvZoomPanViewport& old) override {
        if (old.props().controller == view().props().controller) return;
        if (old.props().controller) old.props().controller->detachViewport(*this);
        if (view().props().controller) view().props().controller->attachViewport(*this, instant_);
    }
    void dispose() override {
        alive_.reset();
        if (view().props().controller) view().props().controller->detachViewport(*this);
        if (recognizer_) recognizer_->dispose();
        TickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const HvColorScheme& scheme = HvColorScheme::of(context);
        const double bw = std::max(p.borderWidth, 0.0);
        const ui::Color fill = p.background.value_or(scheme.background);
        const ui::Color border = scheme.border;
        const double innerRadius = std::max(p.radius - bw, 0.0);
        const bool controlsShown = !isNarrowWindow(context);
        return ui::make<ui::LayoutBuilder>({.builder = [this, p, bw, fill, border, innerRadius, controlsShown](
                                                           ui::BuildContext& c, const ui::BoxConstraints& constraints) {
            const ui::Size box = constraints.constrain(
                {std::isfinite(constraints.maxWidth) ? constraints.maxWidth : p.contentSize.width + 2 * bw,
                 std::isfinite(constraints.maxHeight) ? constraints.maxHeight : p.contentSize.height + 2 * bw});
            geometry_ = ZoomPanGeometry{.viewport = box,
                                        .content = p.contentSize,
                                        .minScale = p.minScale,
                                        .maxScale = p.maxScale,
                                        .initialScale = p.initialScale,
                                        .constrained = p.constrained,
                                        .covering = p.covering};
            if (p.controller) p.controller->updateGeometry(geometry_);
            bw_ = bw;
            std::vector<ui::ViewPtr> layers{ui::make<ui::Listener>(
                {.onPointerDown = [this](const ui::PointerDownEvent& e) { recognizer().addPointer(e); },
                 .onPointerPanZoomStart = [this](const ui::PointerPanZoomStartEvent& e) { panZoomStart(e); },
                 .onPointerPanZoomUpdate = [this](const ui::PointerPanZoomUpdateEvent& e) { panZoomUpdate(e); },
                 .onPointerSignal = [this](const ui::PointerSignalEvent& e) { signal(e); },
                 .behavior = ui::HitTestBehavior::opaque,
                 .child = ui::make<ZoomPanTransform>(
                     {.controller = p.controller, .contentSize = p.contentSize, .child = ui::make<ui::RepaintBoundary>({.child = p.child})})})};
            if (p.overlayBuilder) layers.push_back(ui::make<ui::Positioned>({.left = 0, .top = 0, .right = 0, .bottom = 0,
                                                                              .child = p.overlayBuilder(c, p.controller)}));
            if (p.showControls && (controlsShown || p.trailingControl)) {
                std::vector<ui::ViewPtr> row;
                if (controlsShown) row.push_back(ui::make<HvZoomControls>({.controller = p.controller}));
                if (p.trailingControl) row.push_back(p.trailingControl);
                layers.push_back(ui::make<ui::Positioned>(
                    {.top = 12, .right = 12, .child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .spacing = 8, .children = row})}));
            }
            ui::ViewPtr stack = ui::make<ui::Stack>({.fit = ui::StackFit::expand, .clipBehavior = ui::Clip::none, .children = layers});
            stack = innerRadius > 0 ? ui::ViewPtr(ui::make<ui::ClipRRect>({.borderRadius = ui::BorderRadius::circular(innerRadius),
                                                                           .clipBehavior = ui::Clip::antiAlias,
                                                                           .child = stack}))
                                    : ui::ViewPtr(ui::make<ui::ClipRect>({.child = stack}));
            if (bw > 0) stack = ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(bw), .child = stack});
            if (!fill.isTransparent() || (bw > 0 && !border.isTransparent())) {
                stack = ui::make<ui::DecoratedBox>(
                    {.decoration = ui::BoxDecoration::make({.color = fill,
                                                            .border = bw > 0 ? ui::Border::all(border, bw) : nullptr,
                                                            .borderRadius = ui::BorderRadius::circular(p.radius)}),
                     .child = stack});
            }
            return ui::make<ui::SizedBox>({.width = box.width, .height = box.height, .child = stack});
        }});
    }

private:
    ui::ScaleGestureRecognizer& recognizer() {
        if (!recognizer_) {
            recognizer_ = std::make_shared<ui::ScaleGestureRecognizer>();
            recognizer_->dragStartBehavior = ui::DragStartBehavior::start;
            recognizer_->scaleSignals = false;
            recognizer_->onStart = [this](const ui::ScaleStartDetails& d) {
                startFocus_ = d.localFocalPoint;
                needsStartPose_ = true;
            };
            recognizer_->onUpdate = [this](const ui::ScaleUpdateDetails& d) { gestureUpdate(d); };
        }
        // Half the platform touch slop: the gesture takes over sooner than a page scroll would.
        recognizer_->setGestureSettings(ui::DeviceGestureSettings{.touchSlop = touchSlop_});
        return *recognizer_;
    }

    void gestureUpdate(const ui::ScaleUpdateDetails& d) {
        const auto& controller = view().props().controller;
        if (!controller) return;
        if (needsStartPose_) {
            needsStartPose_ = false;
            controller->stop();
            startPose_ = controller->currentPose();
        }
        const ZoomPanPose pose = d.pointerCount < 2 ? geometry_.panBy(startPose_, d.localFocalPoint - startFocus_)
                                                    : geometry_.gesturePose(startPose_, startFocus_, d.localFocalPoint, d.scale);
        controller->moveTo(pose, false);  // no fling: the content stays where the gesture leaves it
    }

    void panZoomStart(const ui::PointerPanZoomStartEvent& e) {
        lastTrackpadScale_ = 1;
        if (view().props().captureScroll) recognizer().addPointerPanZoom(e);
    }

    void panZoomUpdate(const ui::PointerPanZoomUpdateEvent& e) {
        if (view().props().captureScroll) return;
        const double previous = lastTrackpadScale_;
        lastTrackpadScale_ = e.scale();
        if (previous > 0 && e.scale() != previous) zoomAt(e.localPosition(), e.scale() / previous);
    }

    void signal(const ui::PointerSignalEvent& event) {
        auto& resolver = ui::PointerBinding::instance().signalResolver();
        const ui::Offset at = event.localPosition() + ui::Offset{bw_, bw_};
        if (const auto* scale = dynamic_cast<const ui::PointerScaleEvent*>(&event)) {
            const double factor = HvZoomPanViewport::pinchZoomFactor(scale->scale());
            resolver.registerHandler(event, [this, at, factor, alive = std::weak_ptr<bool>(alive_)](const ui::PointerSignalEvent&) {
                if (!alive.expired()) zoomAt(at, factor);
            });
            return;
        }
        const auto* scroll = dynamic_cast<const ui::PointerScrollEvent*>(&event);
        if (!scroll) return;
        if (ui::HardwareKeyboard::instance().isControlPressed()) {
            const double factor = HvZoomPanViewport::wheelZoomFactor(scroll->scrollDelta().dy);
            resolver.registerHandler(event, [this, at, factor, alive = std::weak_ptr<bool>(alive_)](const ui::PointerSignalEvent&) {
                if (!alive.expired()) zoomAt(at, factor);
            });
            return;
        }
        if (!view().props().captureScroll) return;  // left to the enclosing page
        const ui::Offset delta = scroll->scrollDelta();
        resolver.registerHandler(event, [this, delta, alive = std::weak_ptr<bool>(alive_)](const ui::PointerSignalEvent&) {
            if (alive.expired()) return;
            const auto& controller = view().props().controller;
            if (!controller) return;
            controller->stop();
            controller->moveTo(geometry_.panBy(controller->currentPose(), ui::Offset{-delta.dx, -delta.dy}), false);
        });
    }

    void zoomAt(ui::Offset at, double factor) {
        const auto& controller = view().props().controller;
        if (!controller || !std::isfinite(factor) || !(factor > 0)) return;
        controller->stop();
        const ZoomPanPose pose = controller->currentPose();
        if (!pose.isValid()) return;
        controller->moveTo(geometry_.zoomAbout(pose, at, factor), false);
    }

    std::shared_ptr<ui::ScaleGestureRecognizer> recognizer_;
    ZoomPanGeometry geometry_{.constrained = false, .covering = true};
    bool instant_ = false;
    double touchSlop_ = 9;
    ZoomPanPose startPose_{};
    ui::Offset startFocus_{};
    bool needsStartPose_ = false;
    double lastTrackpadScale_ = 1;
    double bw_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Keeps its child at the viewport position of a content point.
class RenderZoomPanAnchor final : public ui::RenderProxyBox {
public:
    explicit RenderZoomPanAnchor(HvZoomPanAnchorProps p) : p_(std::move(p)) {}
    ~RenderZoomPanAnchor() override { ui::runAndClear(remove_); }
    void set(HvZoomPanAnchorProps p) {
        const bool moved = p.controller != p_.controller;
        p_ = std::move(p);
        if (moved && attached()) subscribe();
        sync();
    }
    void attach(ui::PipelineOwner& owner) override {
        RenderProxyBox::attach(owner);
        subscribe();
        sync();
    }
    void detach() override {
        ui::runAndClear(remove_);
        RenderProxyBox::detach();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child()) context.paintChild(*child(), offset + position_);
    }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!child()) return false;
        const bool hit = result.addWithPaintOffset(position_, position, [this](ui::BoxHitTestResult& r, ui::Offset q) {
            return child()->hitTest(r, q);
        });
        if (hit) result.add(ui::HitTestEntry(*this, position));
        return hit;
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        transform.translate(position_.dx, position_.dy);
    }
    ui::Offset position() const { return position_; }

private:
    void subscribe() {
        ui::runAndClear(remove_);
        if (p_.controller) remove_ = p_.controller->transformChanged()->addListener([this] { sync(); });
    }
    void sync() {
        if (!p_.controller) return;
        ui::Offset at = p_.controller->currentPose().toViewport(p_.point) + p_.offset;
        if (p_.clampRect) {
            const ui::Rect r = *p_.clampRect;
            // An inverted rectangle is normalised first.
            at = {std::clamp(at.dx, std::min(r.left, r.right), std::max(r.left, r.right)),
                  std::clamp(at.dy, std::min(r.top, r.bottom), std::max(r.top, r.bottom))};
        }
        if (at == position_) return;
        position_ = at;
        markNeedsPaint();
        markNeedsSemanticsUpdate();
    }
    HvZoomPanAnchorProps p_;
    ui::Offset position_{};
    ui::Remover remove_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvZoomPanViewport::createState() const { return std::make_unique<HvZoomPanViewportState>(); }

std::shared_ptr<ui::RenderObject> HvZoomPanAnchor::createRenderObject(ui::BuildContext&) const {
    auto p = props_;
    p.child = nullptr;
    return std::make_shared<RenderZoomPanAnchor>(std::move(p));
}

void HvZoomPanAnchor::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    auto p = props_;
    p.child = nullptr;
    static_cast<RenderZoomPanAnchor&>(ro).set(std::move(p));
}

}  // namespace hv
