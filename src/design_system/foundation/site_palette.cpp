#include "src/design_system/foundation/site_palette.h"

#include <cmath>
#include <typeindex>

#include "src/design_system/foundation/color_scheme.h"
#include "src/theme/colors.h"

namespace hv {

const HvSitePalette& HvSitePalette::fallback() {
    static const HvSitePalette palette = [] {
        HvSitePalette p;
        p.theme = SiteTheme::dark;
        p.palette = HvThemeTokens::darkPalette();
        p.artwork = HvThemeTokens::darkPalette();
        return p;
    }();
    return palette;
}

HvSitePalette HvSitePalette::forTheme(SiteTheme theme) {
    const SiteThemeDefinition& def = builtInSiteTheme(theme);
    HvSitePalette p;
    p.theme = theme;
    p.palette = def.palette;
    p.artwork = def.artwork;
    return p;
}

const HvSitePalette& HvSitePalette::of(ui::BuildContext& context) {
    if (const auto* palette = ui::Theme::extensionOf<HvSitePalette>(context)) return *palette;
    return fallback();
}

const SiteThemeDefinition& HvSitePalette::definition() const {
    return definitionOverride ? *definitionOverride : builtInSiteTheme(theme);
}

HvSitePalette HvSitePalette::copyWith(const HvPalette& newPalette, const std::optional<HvPalette>& newArtwork,
                                      const std::optional<SiteThemeDefinitionPtr>& newOverride) const {
    HvSitePalette p = *this;
    p.palette = newPalette;
    if (newArtwork) p.artwork = *newArtwork;
    if (newOverride) p.definitionOverride = *newOverride;
    return p;
}

HvSitePalette HvSitePalette::lerp(const HvSitePalette* other, double t) const {
    if (other && (std::isnan(t) || t >= 0.5)) return *other;
    return *this;
}

bool HvSitePalette::operator==(const HvSitePalette& other) const {
    return theme == other.theme && palette == other.palette && artwork == other.artwork &&
           definitionOverride == other.definitionOverride;
}

SiteBase siteBaseOf(ui::BuildContext& context) {
    return HvSitePalette::of(context).definition().base;
}

ui::ThemeData applySitePalette(const ui::ThemeData& theme, const HvSitePalette& sitePalette,
                               const HvPalette& palette) {
    std::vector<ui::ThemeExtensionPtr> kept;
    for (const ui::ThemeExtensionPtr& e : theme.extensions()) {
        if (e->type() == std::type_index(typeid(HvSitePalette)) ||
            e->type() == std::type_index(typeid(HvColorScheme))) {
            continue;
        }
        kept.push_back(e);
    }
    kept.push_back(std::make_shared<const HvSitePalette>(sitePalette.copyWith(palette)));
    kept.push_back(std::make_shared<const HvColorScheme>(toColorScheme(palette)));
    ui::ThemeData out = theme.copyWith(std::move(kept));
    out.iconTheme.color = palette[HvToken::textPrimary];
    return out;
}

const HvPalette& paletteOf(ui::BuildContext& context) {
    return HvSitePalette::of(context).palette;
}

}  // namespace hv
