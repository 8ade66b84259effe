#pragma once
// HvStatusDot: a small round status light (online and live markers) with an optional ring. Asked to,
// it breathes: its opacity eases from full to 35 % and back every 1.8 s on the ambient clock, unless
// animations are disabled. The breathing dot fades as one shape, ring included.
//
//   ui::make<HvStatusDot>({.size = 10, .color = scheme.success, .ringColor = scheme.panel, .ringWidth = 2,
//                          .breathes = true});

#include <memory>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvStatusDotProps {
    double size = 7;
    ui::Color color{};
    ui::Color ringColor{};
    // 0: no ring.
    double ringWidth = 0;
    bool breathes = false;
    ui::Key key = {};
};

class HvStatusDot final : public ui::StatefulView {
public:
    using Props = HvStatusDotProps;
    explicit HvStatusDot(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The radial gradient that draws the ring of a breathing dot of a size, or none (no ring, a transparent
// ring, a ring as wide as the radius).
std::shared_ptr<const ui::RadialGradient> statusDotRingGradient(ui::Size size, ui::Color color, ui::Color ringColor,
                                                                double ringWidth, double devicePixelRatio);
// The breathing opacity at a controller value: 1 to 0.35 through the in-out quadratic.
double statusDotOpacity(double t);

}  // namespace hv
