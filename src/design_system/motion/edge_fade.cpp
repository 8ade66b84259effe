#include "src/design_system/motion/edge_fade.h"

#include <algorithm>

#include "src/design_system/motion/edge_fade_ramp.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/views/filters.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_notification.h"

namespace hv {

HvEdgeFadeEdges hvEdgeFadeActiveEdges(const HvEdgeFadeProps& props, double extentBefore, double extentAfter) {
    if (!EdgeFadeRamp::create(props.fadeLength)) return {};
    const bool always = props.mode == HvEdgeFadeMode::always;
    // Content less than a pixel past an edge (rounding of fractional extents) does not fade it.
    return {.start = props.forced.start || (props.start && (always || extentBefore > 1)),
            .end = props.forced.end || (props.end && (always || extentAfter > 1))};
}

HvEdgeFadeEdges HvEdgeFadeState::activeEdges() const {
    return hvEdgeFadeActiveEdges(view().props(), before_, after_);
}

ui::ViewPtr HvEdgeFadeState::build(ui::BuildContext&) {
    const HvEdgeFadeProps& p = view().props();
    const HvEdgeFadeEdges edges = hvEdgeFadeActiveEdges(p, before_, after_);
    // The mask stays in place while no edge fades (fully opaque then), so that the scrollable
    // below keeps its state when edges start or stop fading.
    ui::ViewPtr content = ui::make<ui::ShaderMask>(
        {.shaderCallback =
             [edges, axis = p.axis, length = p.fadeLength](const ui::Rect& bounds) {
                 const double extent = axis == ui::Axis::vertical ? bounds.height() : bounds.width();
                 const double ramp = extent > 0 ? std::min(0.5, length / extent) : 0.5;
                 const ui::Color opaque = ui::Color::black();
                 const ui::Color clear = ui::Color::black().withAlpha(0);
                 const bool vertical = axis == ui::Axis::vertical;
                 return ui::LinearGradient::make(
                            {.begin = vertical ? ui::Alignment::topCenter() : ui::Alignment::centerLeft(),
                             .end = vertical ? ui::Alignment::bottomCenter() : ui::Alignment::centerRight(),
                             .colors = {edges.start ? clear : opaque, opaque, opaque,
                                        edges.end ? clear : opaque},
                             .stops = {0, ramp, 1 - ramp, 1}})
                     ->createShader(bounds);
             },
         .blendMode = ui::BlendMode::dstIn,
         .child = p.child});
    return ui::make<ui::NotificationListener<ui::ViewportNotification>>(
        {.onNotification =
             [this](const ui::ViewportNotification& n) {
                 if (n.depth() != 0) return false;
                 if (const auto* scroll = dynamic_cast<const ui::ScrollNotification*>(&n)) {
                     update(scroll->metrics.extentBefore(), scroll->metrics.extentAfter());
                 } else if (const auto* metrics = dynamic_cast<const ui::ScrollMetricsNotification*>(&n)) {
                     update(metrics->metrics.extentBefore(), metrics->metrics.extentAfter());
                 }
                 return false;
             },
         .child = content});
}

void HvEdgeFadeState::update(double before, double after) {
    const HvEdgeFadeProps& p = view().props();
    if (hvEdgeFadeActiveEdges(p, before, after) == hvEdgeFadeActiveEdges(p, before_, after_)) {
        before_ = before;
        after_ = after;
        return;
    }
    setState([&] {
        before_ = before;
        after_ = after;
    });
}

std::unique_ptr<ui::StateBase> HvEdgeFade::createState() const {
    return std::make_unique<HvEdgeFadeState>();
}

}  // namespace hv
