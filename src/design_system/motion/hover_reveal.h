#pragma once
// HvHoverRevealScope marks a region whose secondary controls (a carousel's arrows, the controls over a
// day cell) stay hidden until the pointer hovers the region or keyboard focus enters it, then fade in
// over 140 ms. Where the pointer cannot hover they are always shown. Controls opt in with
// HvHoverRevealed, which fades its child by the nearest scope (and shows it unchanged without one).
//
//   ui::make<HvHoverRevealScope>({.child = ui::make<ui::Stack>({.children = {pages,
//       ui::make<HvHoverRevealed>({.child = arrows})}})});

#include "toolkit/animation/animation.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvHoverRevealScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHoverRevealScope final : public ui::StatefulView {
public:
    using Props = HvHoverRevealScopeProps;
    explicit HvHoverRevealScope(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;
    // The reveal value (0 hidden, 1 shown) of the nearest scope, with a dependency; none without one.
    static ui::AnimationPtr<double> revealOf(ui::BuildContext& context);

private:
    Props props_;
};

struct HvHoverRevealedProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHoverRevealed final : public ui::StatelessView {
public:
    using Props = HvHoverRevealedProps;
    explicit HvHoverRevealed(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
