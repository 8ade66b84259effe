#include "src/design_system/foundation/surface_colors.h"

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/theme/color_helpers.h"

namespace hv {

bool HvSurfaceColors::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HvSurfaceColors&>(oldView);
    return !(old.palette_ == palette_) || old.colors_ != colors_;
}

std::optional<std::vector<ui::Color>> HvSurfaceColors::maybeOf(ui::BuildContext& context,
                                                               const HvPalette& palette) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvSurfaceColors>();
    if (!scope || !(scope->palette_ == palette)) return std::nullopt;
    return scope->colors_;
}

std::vector<ui::Color> themeSurfaceColors(ui::BuildContext& context) {
    const HvPalette& palette = paletteOf(context);
    if (auto published = HvSurfaceColors::maybeOf(context, palette)) return *published;
    std::vector<ui::Color> colors = {palette[HvToken::bg],      palette[HvToken::bgPanel],
                                     palette[HvToken::bgCard],  palette[HvToken::bgInput],
                                     palette[HvToken::bgExpanded], palette[HvToken::bgSidebar]};
    if (isClassicInterface(context)) {
        const bool light = siteBaseOf(context) == SiteBase::light;
        colors.push_back(kClassicPanelFill.resolveFor(light));
        colors.push_back(kClassicHeaderFill.resolveFor(light));
        colors.push_back(kClassicFrameLine.resolveFor(light));
    }
    return colors;
}

ui::Color readableOnSurfaces(ui::BuildContext& context, ui::Color color, std::optional<ui::Color> background) {
    std::vector<ui::Color> surfaces = themeSurfaceColors(context);
    if (background) {
        for (ui::Color& s : surfaces) s = ui::Color::alphaBlend(*background, s);
    }
    return ensureReadableColor(color, std::span<const ui::Color>(surfaces));
}

bool hasLightBackground(ui::BuildContext& context) {
    return paletteOf(context)[HvToken::bg].computeLuminance() > 0.18;
}

ui::Color resolvePair(ui::BuildContext& context, const HvThemeColorPair& pair) {
    return pair.resolveFor(hasLightBackground(context));
}

}  // namespace hv
