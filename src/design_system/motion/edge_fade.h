#pragma once
// HvEdgeFade softens the ends of a strip of content along one axis with a mask on the content's pixels
// (nothing is drawn over it, so it works over any background). In scroll mode it watches the nearest
// scrollable below it and fades only the edges behind which content is hidden (more than 1 px of it);
// in fixed mode the named edges always fade. Edges are physical: leading is the left or top edge.
//
//   ui::make<HvEdgeFade>({.axis = ui::Axis::horizontal, .size = 48, .child = rail});
//   ui::make<HvEdgeFade>({.mode = EdgeFadeMode::fixed, .size = 24, .edges = EdgeFadeEdges::both, .child = art});
//
// A view without fades adds no layer; faded content stays interactive.

#include <optional>
#include <vector>

#include "src/design_system/motion/edge_fade_ramp.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/view.h"

namespace hv {

enum class EdgeFadeEdges { none, leading, trailing, both };
enum class EdgeFadeMode { scroll, fixed };

struct HvEdgeFadeProps {
    EdgeFadeMode mode = EdgeFadeMode::scroll;
    ui::Axis axis = ui::Axis::vertical;
    // The ramp length on every fading edge, in logical pixels.
    double size = 32;
    // Scroll mode: false turns every fade off.
    bool enabled = true;
    // Scroll mode: false never fades the leading edge.
    bool fadeLeading = true;
    // Fixed mode: the edges that fade.
    EdgeFadeEdges edges = EdgeFadeEdges::none;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The edges a scroll position leaves content behind (more than 1 px), as physical edges: a scrollable
// running left or up swaps them.
EdgeFadeEdges edgeFadeEdgesOf(double pixels, double minScrollExtent, double maxScrollExtent, double viewportExtent,
                              bool reversed);
// The edges that fade for the view's settings and the last scroll report.
EdgeFadeEdges edgeFadeEdgesShown(const HvEdgeFadeProps& props, EdgeFadeEdges reported);

// One stop of the mask gradient: where along the extent (0..1) and the content's opacity there.
struct EdgeFadeStop {
    double stop = 0;
    double opacity = 0;
    bool operator==(const EdgeFadeStop&) const = default;
};
// The mask over an extent: the leading ramp keeps its full length; an overlapping trailing ramp is
// compressed into what is left. Empty without a positive extent or without a ramp.
std::vector<EdgeFadeStop> edgeFadeMaskStops(double extent, const std::optional<EdgeFadeRamp>& leading,
                                            const std::optional<EdgeFadeRamp>& trailing);

class HvEdgeFade final : public ui::StatefulView {
public:
    using Props = HvEdgeFadeProps;
    explicit HvEdgeFade(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class HvEdgeFadeState final : public ui::State<HvEdgeFade> {
public:
    // The edges fading at the last build.
    EdgeFadeEdges activeEdges() const { return edgeFadeEdgesShown(view().props(), reported_); }
    ui::ViewPtr build(ui::BuildContext& context) override;

private:
    void report(EdgeFadeEdges edges);

    EdgeFadeEdges reported_ = EdgeFadeEdges::none;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~HvEdgeFadeState() override { *alive_ = false; }
};

}  // namespace hv
