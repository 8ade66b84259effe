#pragma once
// HvLowEffectsMotion turns the graphics performance state into motion policy for everything below it
// (the root application view places it once around all content): on the low tier every ambient ticker
// is held to one tick per 250 ms and views below see animations as disabled, exactly as if the user had
// asked for reduced motion; while the interface renders in software, ambient motion is frozen.
//
//   ui::make<HvLowEffectsMotion>({.child = app});

#include "toolkit/views/view.h"

namespace hv {

struct HvLowEffectsMotionProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvLowEffectsMotion final : public ui::StatefulView {
public:
    using Props = HvLowEffectsMotionProps;
    explicit HvLowEffectsMotion(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
