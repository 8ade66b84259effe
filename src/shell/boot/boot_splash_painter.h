#pragma once
// The painter of the boot splash (see animated_boot_splash.h).

#include <memory>

#include "toolkit/animation/animation.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

class BootLogoPainter;

// Paints the splash: the backdrop (fading with the flight), the animated logo (cross-faded in) and the
// static logo (cross-faded out), all moved and scaled by the flight.
struct BootSplashPainterProps {
    ui::AnimationPtr<double> cross = nullptr;
    ui::AnimationPtr<double> logo = nullptr;
    ui::AnimationPtr<double> flight = nullptr;
    // Present once the animated logo may be shown.
    std::shared_ptr<BootLogoPainter> logoPainter = nullptr;
    ui::Offset flightOffset = {};
    double flightScale = 1;
    double devicePixelRatio = 1;
};

class BootSplashPainter final : public ui::CustomPainter {
public:
    using Props = BootSplashPainterProps;
    BootSplashPainter(Props props, std::shared_ptr<ui::Listenable> repaint);
    const Props& props() const { return props_; }
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

}  // namespace hv
