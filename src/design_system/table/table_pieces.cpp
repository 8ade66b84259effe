#include "src/design_system/table/table_pieces.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/panels/panel_scopes.h"

namespace hv {

ui::ViewPtr HvPanelTotalBand::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const HvPanelScope* scope = HvPanelScope::maybeOf(context);
    const bool embedded = scope && scope->embedded();
    return ui::make<HvPanelHeader>({.title = props_.text,
                                    .align = HvPanelHeaderAlign::end,
                                    .tabEdge = HvTabEdge::bottom,
                                    .prominent = props_.prominent,
                                    .titleColor = embedded ? scheme.textPrimary : scheme.background,
                                    .background = accentColorOf(context),
                                    .padding = ui::EdgeInsets{}});
}

ui::Json TableBadgeValue::toJson() const {
    ui::JsonObject o;
    o.set("label", label);
    o.set("level", static_cast<std::int64_t>(level));
    o.set("color", color);
    return ui::Json(std::move(o));
}

ui::Json TableShootingValue::toJson() const {
    ui::JsonObject o;
    o.set("made", static_cast<std::int64_t>(made));
    o.set("attempted", static_cast<std::int64_t>(attempted));
    return ui::Json(std::move(o));
}

}  // namespace hv
