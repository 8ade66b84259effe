#include "src/design_system/decor/hud_plate.h"

#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {

ui::ViewPtr HudPlate::build(ui::BuildContext&) const {
    ui::ViewPtr content;
    if (props_.child) {
        content = ui::make<ui::Stack>(
            {.clipBehavior = ui::Clip::none,
             .children = {ui::make<ui::Positioned>({.left = 0, .top = 0, .right = 0, .child = props_.child})}});
    }
    return ui::make<ui::SizedBox>(
        {.width = props_.width,
         .height = props_.height,
         .child = ui::make<ui::DecoratedBox>(
             {.decoration = HudPlateDecoration::make(
                  {.color = props_.color, .glow = props_.glow, .brackets = props_.brackets, .halftone = props_.halftone}),
              .child = content})});
}

}  // namespace hv
