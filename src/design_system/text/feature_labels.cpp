#include "src/design_system/text/feature_labels.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/text/feature_text_styles.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/translate.h"

namespace hv {

ui::ViewPtr ScheduleTodayLabel::build(ui::BuildContext& context) const {
    return ui::make<HvText>({.data = translate("shared.todayUpper"),
                             .style = scheduleTodayLabelStyle(readableOnSurfaces(context, props_.color))});
}

bool HvTableDensityScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const HvTableDensityScope&>(oldView).phone_ != phone_;
}

bool HvTableDensityScope::isPhone(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvTableDensityScope>();
    return scope && scope->phone();
}

ui::ViewPtr TableCellText::build(ui::BuildContext& context) const {
    return ui::make<HvText>(
        {.data = props_.text,
         .style = tableCellTextStyle(HvColorScheme::of(context), props_.numeric, props_.muted,
                                     HvTableDensityScope::isPhone(context), props_.size),
         .maxLines = 2,
         .textAlign = props_.textAlign});
}

}  // namespace hv
