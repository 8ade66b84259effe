#pragma once
// HvSitePalette: the site theme in force (dark, light, red ...), the page palette that screens are
// drawn with, the artwork palette that artwork is painted with, and an optional theme definition read
// from the UI customisation file that replaces the built-in one. It rides in the toolkit theme beside
// HvColorScheme; applySitePalette installs both for a palette.
//
//   const SiteThemeDefinition& def = HvSitePalette::of(context).definition();
//   if (siteBaseOf(context) == SiteBase::light) ...
//   ui::ThemeData themed = applySitePalette(theme, HvSitePalette::forTheme(SiteTheme::red), palette);

#include <memory>
#include <optional>

#include "src/theme/site_theme.h"
#include "toolkit/views/theme.h"

namespace hv {

using SiteThemeDefinitionPtr = std::shared_ptr<const SiteThemeDefinition>;

class HvSitePalette final : public ui::ThemeExtensionOf<HvSitePalette> {
public:
    SiteTheme theme = SiteTheme::dark;
    HvPalette palette{};
    HvPalette artwork{};
    SiteThemeDefinitionPtr definitionOverride = nullptr;

    // The dark theme with the built-in dark palette as page and artwork palette, no override.
    static const HvSitePalette& fallback();
    // The built-in definition's palettes for a theme, no override.
    static HvSitePalette forTheme(SiteTheme theme);
    // The extension of the context's theme, else the fallback.
    static const HvSitePalette& of(ui::BuildContext& context);

    // The override when present, else the built-in definition of the theme.
    const SiteThemeDefinition& definition() const;

    // Same theme; `palette` replaced; artwork and override replaced when given.
    HvSitePalette copyWith(const HvPalette& newPalette, const std::optional<HvPalette>& newArtwork = std::nullopt,
                           const std::optional<SiteThemeDefinitionPtr>& newOverride = std::nullopt) const;

    // No blending: the other palette from t = 0.5 on (and for a t that is not a number).
    HvSitePalette lerp(const HvSitePalette* other, double t) const;
    // Same theme, equal palettes and the same override object (or none on both sides).
    bool operator==(const HvSitePalette& other) const;
};

// The base (light or dark) of the site palette's definition in the context.
SiteBase siteBaseOf(ui::BuildContext& context);

// A copy of `theme` without any HvSitePalette and HvColorScheme, with the site palette (copied with
// `palette`) and the scheme of `palette` appended, and the icon colour set to the palette's text colour.
ui::ThemeData applySitePalette(const ui::ThemeData& theme, const HvSitePalette& sitePalette,
                               const HvPalette& palette);

// The page palette of the site palette in scope (the dark palette without one).
const HvPalette& paletteOf(ui::BuildContext& context);

}  // namespace hv
