#include "src/design_system/motion/edge_fade.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/core/scheduler.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/rendering/filter_box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_notification.h"

namespace hv {

EdgeFadeEdges edgeFadeEdgesOf(double pixels, double minScrollExtent, double maxScrollExtent, double viewportExtent,
                              bool reversed) {
    if (!(viewportExtent > 0) || !(maxScrollExtent - minScrollExtent > 1)) return EdgeFadeEdges::none;
    bool leading = pixels - minScrollExtent > 1;
    bool trailing = pixels < maxScrollExtent - 1;
    if (reversed) std::swap(leading, trailing);
    if (leading && trailing) return EdgeFadeEdges::both;
    if (leading) return EdgeFadeEdges::leading;
    return trailing ? EdgeFadeEdges::trailing : EdgeFadeEdges::none;
}

EdgeFadeEdges edgeFadeEdgesShown(const HvEdgeFadeProps& props, EdgeFadeEdges reported) {
    if (props.mode == EdgeFadeMode::fixed) return props.edges;
    if (!props.enabled) return EdgeFadeEdges::none;
    if (!props.fadeLeading) {
        if (reported == EdgeFadeEdges::both) return EdgeFadeEdges::trailing;
        if (reported == EdgeFadeEdges::leading) return EdgeFadeEdges::none;
    }
    return reported;
}

std::vector<EdgeFadeStop> edgeFadeMaskStops(double extent, const std::optional<EdgeFadeRamp>& leading,
                                            const std::optional<EdgeFadeRamp>& trailing) {
    if (!(extent > 0) || (!leading && !trailing)) return {};
    struct Point {
        double position;
        double opacity;
    };
    std::vector<Point> points;
    if (leading) {
        points.push_back({0, 0});
        points.push_back({leading->length(), 1});
    } else {
        points.push_back({0, 1});
    }
    if (trailing) {
        points.push_back({extent - trailing->length(), 1});
        points.push_back({extent, 0});
    } else {
        points.push_back({extent, 1});
    }
    std::vector<EdgeFadeStop> stops;
    double previousPosition = -std::numeric_limits<double>::infinity();
    double previousOpacity = 0;
    for (const Point& point : points) {
        const double position = std::max(point.position, previousPosition);
        if (position <= extent) {
            stops.push_back({position / extent, point.opacity});
            previousPosition = position;
            previousOpacity = point.opacity;
            continue;
        }
        const double span = position - previousPosition;
        const double t = span > 0 ? (extent - previousPosition) / span : 1;
        stops.push_back({1.0, previousOpacity + (point.opacity - previousOpacity) * t});
        break;
    }
    return stops;
}

namespace {

ui::Color maskColor(double opacity) {
    if (opacity <= 0) return ui::Color(0x00000000);
    if (opacity >= 1) return ui::Color(0xFF000000);
    return ui::Color(0xFF000000).withOpacity(opacity);
}

// Paints its child through a destination-in gradient mask while a ramp is set.
class RenderEdgeFade final : public ui::RenderProxyBox {
public:
    void configure(ui::Axis axis, std::optional<EdgeFadeRamp> leading, std::optional<EdgeFadeRamp> trailing) {
        if (axis == axis_ && leading == leading_ && trailing == trailing_) return;
        const bool hadFade = hasFade();
        axis_ = axis;
        leading_ = leading;
        trailing_ = trailing;
        shader_.reset();
        if (hadFade != hasFade()) markNeedsCompositingBitsUpdate();
        markNeedsPaint();
    }
    bool hasFade() const { return leading_.has_value() || trailing_.has_value(); }
    bool alwaysNeedsCompositing() const override { return child() != nullptr && hasFade(); }

    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr) {
            maskLayer_.reset();
            return;
        }
        const ui::ShaderPtr shader = hasFade() ? shaderFor(size()) : nullptr;
        if (!shader) {
            maskLayer_.reset();
            context.paintChild(*child(), offset);
            return;
        }
        if (!maskLayer_) maskLayer_ = std::make_shared<ui::ShaderMaskLayer>();
        const ui::Rect maskRect = ui::Rect::fromOffsetSize(offset, size());
        maskLayer_->setShader(shader);
        maskLayer_->setMaskRect(maskRect);
        maskLayer_->setBlendMode(ui::BlendMode::dstIn);
        context.pushLayer(
            maskLayer_, [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, offset, maskRect);
    }

private:
    ui::ShaderPtr shaderFor(ui::Size size) {
        if (shader_ && shaderSize_ == size) return shader_;
        shaderSize_ = size;
        const bool vertical = axis_ == ui::Axis::vertical;
        const auto stops = edgeFadeMaskStops(vertical ? size.height : size.width, leading_, trailing_);
        if (stops.empty()) {
            shader_.reset();
            return nullptr;
        }
        std::vector<ui::Color> colors;
        std::vector<double> positions;
        for (const EdgeFadeStop& s : stops) {
            colors.push_back(maskColor(s.opacity));
            positions.push_back(s.stop);
        }
        shader_ = ui::LinearGradient::make({.begin = vertical ? ui::Alignment::topCenter() : ui::Alignment::centerLeft(),
                                            .end = vertical ? ui::Alignment::bottomCenter() : ui::Alignment::centerRight(),
                                            .colors = std::move(colors),
                                            .stops = std::move(positions)})
                      ->createShader(ui::Rect::fromLTWH(0, 0, size.width, size.height));
        return shader_;
    }

    ui::Axis axis_ = ui::Axis::vertical;
    std::optional<EdgeFadeRamp> leading_;
    std::optional<EdgeFadeRamp> trailing_;
    ui::ShaderPtr shader_;
    std::optional<ui::Size> shaderSize_;
    std::shared_ptr<ui::ShaderMaskLayer> maskLayer_;
};

class EdgeFadeMask final : public ui::SingleChildRenderObjectView {
public:
    EdgeFadeMask(ui::Axis axis, std::optional<EdgeFadeRamp> leading, std::optional<EdgeFadeRamp> trailing,
                 ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), axis_(axis), leading_(leading), trailing_(trailing) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderEdgeFade>();
        box->configure(axis_, leading_, trailing_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderEdgeFade&>(renderObject).configure(axis_, leading_, trailing_);
    }

private:
    ui::Axis axis_;
    std::optional<EdgeFadeRamp> leading_;
    std::optional<EdgeFadeRamp> trailing_;
};

}  // namespace

ui::ViewPtr HvEdgeFadeState::build(ui::BuildContext&) {
    const HvEdgeFadeProps& p = view().props();
    const EdgeFadeEdges edges = activeEdges();
    const bool lead = edges == EdgeFadeEdges::leading || edges == EdgeFadeEdges::both;
    const bool trail = edges == EdgeFadeEdges::trailing || edges == EdgeFadeEdges::both;
    const std::optional<EdgeFadeRamp> none;
    auto content = std::make_shared<EdgeFadeMask>(p.axis, lead ? EdgeFadeRamp::create(p.size) : none,
                                                  trail ? EdgeFadeRamp::create(p.size) : none, p.child);
    return ui::make<ui::NotificationListener<ui::ViewportNotification>>(
        {.onNotification =
             [this](const ui::ViewportNotification& n) {
                 if (n.depth() != 0 || view().props().mode != EdgeFadeMode::scroll) return false;
                 const ui::ScrollMetrics* metrics = nullptr;
                 if (const auto* scroll = dynamic_cast<const ui::ScrollNotification*>(&n)) {
                     metrics = &scroll->metrics;
                 } else if (const auto* changed = dynamic_cast<const ui::ScrollMetricsNotification*>(&n)) {
                     metrics = &changed->metrics;
                 }
                 if (metrics == nullptr || metrics->axis() != view().props().axis) return false;
                 const auto direction = metrics->axisDirection();
                 report(edgeFadeEdgesOf(metrics->pixels(), metrics->minScrollExtent(), metrics->maxScrollExtent(),
                                        metrics->viewportDimension(),
                                        direction == ui::AxisDirection::left || direction == ui::AxisDirection::up));
                 return false;
             },
         .child = content});
}

void HvEdgeFadeState::report(EdgeFadeEdges edges) {
    if (edges == reported_) return;
    if (ui::Scheduler::instance().phase() == ui::SchedulerPhase::persistentCallbacks) {
        // Reported during layout or paint: applied after the frame.
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_, edges](ui::Duration) {
            if (!*alive || !mounted() || edges == reported_) return;
            setState([&] { reported_ = edges; });
        });
        return;
    }
    setState([&] { reported_ = edges; });
}

std::unique_ptr<ui::StateBase> HvEdgeFade::createState() const { return std::make_unique<HvEdgeFadeState>(); }

}  // namespace hv
