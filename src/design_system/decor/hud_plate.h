#pragma once
// HudPlate: a fixed-size plate drawn by the HUD plate decoration, with optional content pinned to its
// left, top and right edges at its own height (taller content overflows the plate without clipping).
//
//   ui::make<HudPlate>({.width = 52, .height = 42, .color = accent, .child = value});

#include "src/design_system/painting/hud_plate_decoration.h"
#include "toolkit/views/view.h"

namespace hv {

struct HudPlateProps {
    double width = 0;
    double height = 0;
    ui::Color color{};
    bool glow = false;
    bool brackets = false;
    HudHalftone halftone = HudHalftone::none;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HudPlate final : public ui::StatelessView {
public:
    using Props = HudPlateProps;
    explicit HudPlate(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
