#include "src/design_system/hub/panel_scroll_view.h"

#include "src/design_system/hub/scroll_offset_memory.h"
#include "src/design_system/motion/edge_fade.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_view.h"

namespace hv {

ui::ViewPtr PanelScrollView::build(ui::BuildContext& context) const {
    const auto& p = props_;
    const ui::ScrollBehaviorPtr ambient = ui::ScrollConfiguration::of(context);
    ui::ViewPtr scroll = ui::make<ui::SingleChildScrollView>(
        {.scrollDirection = p.scrollDirection,
         .padding = p.padding ? std::optional<ui::EdgeInsetsGeometry>(*p.padding) : std::nullopt,
         .physics = p.physics,
         .controller = p.controller,
         .child = ui::make<ui::ScrollConfiguration>({.behavior = ambient, .child = p.child}),
         .clipBehavior = p.clipBehavior});
    if (p.rememberOffset)
        scroll = ui::make<ScrollOffsetMemory>({.child = scroll, .enabled = p.scrollDirection == ui::Axis::vertical});
    scroll = ui::make<ui::ScrollConfiguration>(
        {.behavior = p.scrollbars ? ambient : ambient->copyWith({.scrollbars = false}), .child = scroll});
    if (!p.fade) return scroll;
    return ui::make<HvEdgeFade>({.mode = EdgeFadeMode::scroll,
                                 .axis = p.scrollDirection,
                                 .size = p.fadeExtent,
                                 .fadeLeading = p.fadeLeadingEdge,
                                 .child = scroll});
}

}  // namespace hv
