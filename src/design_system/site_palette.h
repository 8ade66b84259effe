#pragma once
// The site palette (43 named colours) and the eight built-in site themes.
//
// A palette is indexed by token slot; `HvPalette::tokenNames()` gives the names in slot order
// ("bg" ... "overlayLight"), which are also the keys of a palette in the UI customisation file.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

class HvPalette {
public:
    static constexpr std::size_t kSize = 43;

    HvPalette() = default;
    explicit HvPalette(std::array<ui::Color, kSize> colors) : colors_(colors) {}

    static const std::array<std::string_view, kSize>& tokenNames();
    // The slot of a token name, or nullopt.
    static std::optional<std::size_t> slotOf(std::string_view name);

    const ui::Color& operator[](std::size_t slot) const { return colors_[slot]; }
    const ui::Color& color(std::string_view name) const;  // throws std::out_of_range for an unknown name
    const std::array<ui::Color, kSize>& colors() const { return colors_; }

    friend bool operator==(const HvPalette&, const HvPalette&) = default;

private:
    std::array<ui::Color, kSize> colors_{};
};

enum class SiteBase { dark, light };

enum class SiteTheme { dark, light, red, blue, green, black, gray, beige };
inline constexpr std::array<SiteTheme, 8> kSiteThemes = {SiteTheme::dark,  SiteTheme::light, SiteTheme::red,
                                                         SiteTheme::blue,  SiteTheme::green, SiteTheme::black,
                                                         SiteTheme::gray,  SiteTheme::beige};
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
    double accentHueRotate = 0;
    WashRgb washRgb{};
    friend bool operator==(const SiteThemeDefinition&, const SiteThemeDefinition&) = default;
};

// The built-in definition of a site theme.
const SiteThemeDefinition& builtInSiteTheme(SiteTheme theme);

}  // namespace hv
