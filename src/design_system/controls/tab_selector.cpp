#include "src/design_system/controls/tab_selector.h"

#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/text_theme.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/container.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/text.h"

namespace hv {

ui::ViewPtr HvTabSelector::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const ui::Color accent = accentColorOf(context);
    const ui::TextStyle base = HvTextTheme::of(context).base();
    std::vector<ui::ViewPtr> segments;
    for (const std::string& option : props_.options) {
        const bool selected = option == props_.selected;
        const auto label = props_.labels.find(option);
        const std::string text = label != props_.labels.end() ? label->second : option;
        auto onChanged = props_.onChanged;
        segments.push_back(ui::make<HvPressable>(
            {.onTap = [onChanged, option, selected] {
                 if (onChanged && !selected) onChanged(option);
             },
             .role = HvPressRole::tab,
             .selected = selected,
             .semanticsLabel = text,
             .child = ui::make<ui::Container>(
                 {.padding = ui::EdgeInsets::symmetric(12, 6),
                  .decoration = ui::BoxDecoration::make(
                      {.color = selected ? accent : ui::Color(0x00000000),
                       .border = ui::Border::all(selected ? accent : scheme.border, 1)}),
                  .child = ui::make<ui::Text>(
                      {.data = text,
                       .style = base.merge(ui::TextStyle{.color = selected ? readableInkOn(accent) : scheme.textPrimary,
                                                         .fontSize = 12,
                                                         .fontWeight = ui::FontWeight::w700}),
                       .maxLines = 1})})}));
    }
    return ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .children = std::move(segments)});
}

}  // namespace hv
