#pragma once
// HvEdgeFade: fades the content of a scrollable out towards its chosen edges over a fade length. In
// scroll mode an edge fades only while content is scrolled past it (so a list at its top shows its
// first row crisply); in always mode the chosen edges always fade; a forced edge fades in either mode.
//
//   ui::make<HvEdgeFade>({.axis = ui::Axis::vertical, .fadeLength = 32, .child = list});

#include "toolkit/painting/direction.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvEdgeFadeMode { always, scroll };

struct HvEdgeFadeEdges {
    bool start = false;
    bool end = false;
    bool operator==(const HvEdgeFadeEdges&) const = default;
};

struct HvEdgeFadeProps {
    ui::Axis axis = ui::Axis::vertical;
    double fadeLength = 24;
    bool start = true;
    bool end = true;
    HvEdgeFadeMode mode = HvEdgeFadeMode::scroll;
    HvEdgeFadeEdges forced{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The edges that fade, given how much content lies before and after the visible part (scroll mode
// fades an edge only while something lies past it; a fade length that makes no ramp fades nothing).
HvEdgeFadeEdges hvEdgeFadeActiveEdges(const HvEdgeFadeProps& props, double extentBefore, double extentAfter);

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
    HvEdgeFadeEdges activeEdges() const;
    ui::ViewPtr build(ui::BuildContext& context) override;

private:
    void update(double before, double after);

    double before_ = 0;
    double after_ = 0;
};

}  // namespace hv
