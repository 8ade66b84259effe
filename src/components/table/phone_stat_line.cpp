#include "src/components/table/phone_stat_line.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/views/flex.h"

namespace hv {

ui::ViewPtr phoneStatLineView(const std::string& value, const std::string& label, bool labelFirst) {
    return ui::make<ui::Builder>({.builder = [value, label, labelFirst](ui::BuildContext& context) -> ui::ViewPtr {
        const HvColorScheme scheme = HvColorScheme::of(context);
        ui::ViewPtr valueText = ui::make<HvText>({.data = value,
                                                  .style = ui::TextStyle{.color = scheme.textPrimary,
                                                                         .fontFamily = "RedHatDisplay",
                                                                         .fontSize = 12,
                                                                         .fontWeight = ui::FontWeight::w700}});
        ui::ViewPtr labelText = ui::make<ui::Flexible>({.child = ui::make<HvText>({
            .data = label,
            .style = ui::TextStyle{.color = scheme.textSecondary,
                                   .fontFamily = "RedHatDisplay",
                                   .fontSize = 10,
                                   .fontWeight = ui::FontWeight::w400},
            .maxLines = 1,
            .overflow = ui::TextOverflow::ellipsis,
        })});
        return ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                  .spacing = 4,
                                  .children = labelFirst ? std::vector<ui::ViewPtr>{labelText, valueText}
                                                         : std::vector<ui::ViewPtr>{valueText, labelText}});
    }});
}

}  // namespace hv
