#pragma once
// HvHoverTilt makes a card react to the mouse: while the pointer moves over it the card turns slightly
// in perspective towards the pointer and lifts; when the pointer leaves it settles back. Poses animate
// with the rules of CSS transitions (an interrupted transition that reverses takes proportionally less
// time). Off when disabled and under reduced motion.
//
//   ui::make<HvHoverTilt>({.intensity = 1, .lift = 4, .child = card});

#include <optional>

#include "src/design_system/animation/ticked_value.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/views/view.h"

namespace hv {

struct TiltPose {
    double rotateX = 0;  // degrees
    double rotateY = 0;  // degrees
    double translateY = 0;
    double scale = 1;
    bool operator==(const TiltPose&) const = default;
    static TiltPose lerp(const TiltPose& a, const TiltPose& b, double t);
};

// The pose for a pointer at `position` over a box of `size` (no pose without a size).
std::optional<TiltPose> tiltPoseFor(ui::Offset position, ui::Size size, double intensity, double lift);
// The perspective matrix of a pose (the identity at rest).
ui::Matrix4 tiltMatrix(const TiltPose& pose);

enum class CssTransitionAction { none, land, run };

struct CssTransitionStep {
    CssTransitionAction action = CssTransitionAction::none;
    ui::Duration duration{0};
    TiltPose reversingAdjustedStart{};
    double reversingShorteningFactor = 1;
    bool operator==(const CssTransitionStep&) const = default;
};

// What a running transition (if any) has when a new target arrives.
struct CssRunningTransition {
    TiltPose reversingAdjustedStart{};
    TiltPose to{};
    double reversingShorteningFactor = 1;
    double outputProgress = 0;
};

CssTransitionStep planCssTransition(const std::optional<CssRunningTransition>& running, bool instant,
                                    const TiltPose& target, ui::Duration duration, const TiltPose& current);

struct HvHoverTiltProps {
    bool enabled = true;
    bool tracksInstantly = false;
    double intensity = 1;
    double lift = 4;
    bool clip = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHoverTilt final : public ui::StatefulView {
public:
    using Props = HvHoverTiltProps;
    explicit HvHoverTilt(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
