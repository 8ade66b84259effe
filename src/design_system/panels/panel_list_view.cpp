#include "src/design_system/panels/panel_list_view.h"

#include "src/design_system/motion/edge_fade.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_view.h"

namespace hv {

ui::ViewPtr PanelListView::build(ui::BuildContext& context) const {
    const ui::ScrollBehaviorPtr ambient = ui::ScrollConfiguration::of(context);
    auto keepAmbient = [ambient](const std::function<ui::ViewPtr(ui::BuildContext&, int)>& builder)
        -> std::function<ui::ViewPtr(ui::BuildContext&, int)> {
        if (!builder) return nullptr;
        return [ambient, builder](ui::BuildContext&, int index) -> ui::ViewPtr {
            return ui::make<ui::ScrollConfiguration>(
                {.behavior = ambient,
                 .child = ui::make<ui::Builder>(
                     {.builder = [builder, index](ui::BuildContext& c) { return builder(c, index); }})});
        };
    };
    std::optional<ui::EdgeInsetsGeometry> padding;
    if (props_.padding) padding = ui::EdgeInsetsGeometry(*props_.padding);
    return ui::make<HvEdgeFade>(
        {.mode = EdgeFadeMode::scroll,
         .axis = ui::Axis::vertical,
         .size = kPanelListFadeLength,
         .child = ui::make<ui::ScrollConfiguration>(
             {.behavior = ambient->copyWith({.scrollbars = true}),
              .child = ui::make<ui::ListView>({.scrollDirection = ui::Axis::vertical,
                                               .controller = props_.controller,
                                               .shrinkWrap = props_.shrinkWrap,
                                               .padding = padding,
                                               .itemBuilder = keepAmbient(props_.itemBuilder),
                                               .itemCount = props_.itemCount,
                                               .separatorBuilder = props_.separatorBuilder})})});
}

}  // namespace hv
