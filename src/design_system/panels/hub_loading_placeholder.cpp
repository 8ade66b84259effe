#include "src/design_system/panels/hub_loading_placeholder.h"

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/motion/reveal_hold.h"
#include "toolkit/views/layout.h"

namespace hv {

ui::ViewPtr HubLoadingPlaceholder::build(ui::BuildContext& context) const {
    return ui::make<RevealHold>(
        {.hold = true,
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(24),
              .child = ui::make<ui::Center>({.child = ui::make<HvActivityIndicator>(
                                                 {.sizeClass = HvActivitySize::large, .color = accentColorOf(context)})})})});
}

}  // namespace hv
