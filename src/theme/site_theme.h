#pragma once
// The built-in site themes: each has a base (light or dark), the page palette that screens are drawn
// in, the artwork palette that artwork scopes use, the hue rotation of recoloured icons and the wash
// colour of the backdrop.
//
//   const SiteThemeDefinition& red = builtInSiteTheme(SiteTheme::red);
//   ui::Color accent = red.palette[HvToken::orange];

#include <array>
#include <string_view>

#include "src/theme/hv_palette.h"

namespace hv {

enum class SiteBase { dark, light };

enum class SiteTheme { dark, light, red, blue, green, black, gray, beige };
inline constexpr std::array<SiteTheme, 8> kSiteThemes = {SiteTheme::dark, SiteTheme::light, SiteTheme::red,
                                                         SiteTheme::blue, SiteTheme::green, SiteTheme::black,
                                                         SiteTheme::gray, SiteTheme::beige};
// "dark", "light" ...
std::string_view siteThemeName(SiteTheme theme);

struct WashRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const WashRgb&, const WashRgb&) = default;
};

struct SiteThemeDefinition {
    SiteBase base = SiteBase::dark;
    HvPalette palette{};
    HvPalette artwork{};
    // Degrees; 0 for none.
    double accentHueRotate = 0;
    WashRgb washRgb{};
    friend bool operator==(const SiteThemeDefinition&, const SiteThemeDefinition&) = default;
};

// The built-in definition of a site theme.
const SiteThemeDefinition& builtInSiteTheme(SiteTheme theme);

}  // namespace hv
