#pragma once
// The card animations are authored once, in the dark site theme's colours. Under any other theme their
// colours are remapped at paint time, colour by colour: oranges follow the theme's accent, saturated
// colours stay (and are darkened until readable on light themes), neutrals follow the theme's card and
// text colours. Artboards showing faces, flags, icons and role labels keep their authored colours.
//
//   ui::Color fill = themeAnimationColor("mvpVotingCard", SiteTheme::light, ui::Color(0xFFFF9508),
//   "MVPvoting");
//
// Each theme's mapper and its cache of mapped colours are made on first use and kept for the process.

#include <cstdint>
#include <list>
#include <string_view>
#include <unordered_map>

#include "src/theme/site_theme.h"
#include "toolkit/painting/color.h"

namespace hv {

// One site theme's mapping of animation colours, with its cache of mapped colours. Animated colours
// would grow the cache without end, so it keeps the most recently used kCacheLimit colours.
class HvThemeColorMapper {
public:
    static constexpr std::size_t kCacheLimit = 1024;

    explicit HvThemeColorMapper(const SiteThemeDefinition& definition);
    ui::Color map(ui::Color color);
    std::size_t debugCacheSize() const { return cache_.size(); }

private:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    Rgb mapRgb(int r, int g, int b) const;

    HvPalette palette_;
    bool light_;
    double accentHue_ = 0;
    double accentSaturation_ = 0;
    double lightnessShift_ = 0;
    // Most recently used first.
    std::list<std::pair<std::uint32_t, ui::Color>> recent_;
    std::unordered_map<std::uint32_t, std::list<std::pair<std::uint32_t, ui::Color>>::iterator> cache_;
};

ui::Color themeAnimationColor(std::string_view assetKey, SiteTheme theme, ui::Color color,
                              std::string_view artboard);

// Whether an artboard keeps its authored colours (faces, flags, icons, role labels; case-insensitive
// prefix match).
bool keepsAuthoredColors(std::string_view artboard);

}  // namespace hv
