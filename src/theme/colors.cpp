#include "src/theme/colors.h"

#include <stdexcept>
#include <string>

namespace hv {

namespace {

constexpr std::array<HvThemeColor, hvTokenCount> allColors = {
    HvColors::bg,           HvColors::bgCard,        HvColors::bgCardHover,
    HvColors::bgPanel,      HvColors::bgSidebar,     HvColors::bgSidebarActive,
    HvColors::bgInput,      HvColors::bgTopBar,      HvColors::bgTab,
    HvColors::bgTabActive,  HvColors::bgExpanded,    HvColors::bgLogoDark,
    HvColors::bgBalance,    HvColors::orange,        HvColors::orangeDark,
    HvColors::orangeLight,  HvColors::ink,           HvColors::onColor,
    HvColors::textPrimary,  HvColors::textSecondary, HvColors::textMuted,
    HvColors::textOrange,   HvColors::green,         HvColors::greenDark,
    HvColors::hvgreen,      HvColors::red,           HvColors::blue,
    HvColors::hvazure,      HvColors::hvpink,        HvColors::yellow,
    HvColors::gold,         HvColors::injuredBg,     HvColors::skillBarTrack,
    HvColors::border,       HvColors::borderLight,   HvColors::slate,
    HvColors::positionPG,   HvColors::positionSG,    HvColors::positionSF,
    HvColors::positionPF,   HvColors::positionC,     HvColors::overlay,
    HvColors::overlayLight,
};

constexpr bool inSlotOrder() {
    for (int i = 0; i < hvTokenCount; ++i) {
        if (allColors[static_cast<std::size_t>(i)].slot() != i) return false;
    }
    return true;
}
static_assert(inSlotOrder(), "every constant sits at its own slot");

HvPalette makeDarkPalette() {
    HvPalette::Colors colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = allColors[i].darkValue();
    return HvPalette(colors);
}

struct Tables {
    HvPalette pagePalette;
    HvPalette artPalette;
    HvTokenList dark;
    HvTokenList page;
    HvTokenList art;
    HvTokenList active;
    int depth = 0;
    bool lightBase = false;

    Tables() { clear(); }
    void clear() {
        pagePalette = HvThemeTokens::darkPalette();
        artPalette = pagePalette;
        if (!dark) dark = std::make_shared<const HvPalette::Colors>(pagePalette.colors());
        page = dark;
        art = dark;
        active = dark;
        depth = 0;
        lightBase = false;
    }
};

Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

const std::array<HvThemeColor, hvTokenCount>& hvThemeColors() {
    return allColors;
}

const HvPalette& HvThemeTokens::darkPalette() {
    static const HvPalette palette = makeDarkPalette();
    return palette;
}

ui::Color HvThemeTokens::colorAt(int slot) {
    if (slot < 0 || slot >= hvTokenCount) {
        throw std::out_of_range("theme token slot " + std::to_string(slot) + " is outside 0..42");
    }
    return (*tables().active)[static_cast<std::size_t>(slot)];
}

const HvPalette& HvThemeTokens::palette() {
    const Tables& t = tables();
    return t.depth > 0 ? t.artPalette : t.pagePalette;
}

bool HvThemeTokens::install(const HvPalette& page, const HvPalette& artwork, bool lightBase) {
    Tables& t = tables();
    if (page == t.pagePalette && artwork == t.artPalette && lightBase == t.lightBase) return false;
    t.pagePalette = page;
    t.artPalette = artwork;
    t.lightBase = lightBase;
    const HvPalette& dark = darkPalette();
    t.page = page == dark ? t.dark : std::make_shared<const HvPalette::Colors>(page.colors());
    if (artwork == page) {
        t.art = t.page;
    } else if (artwork == dark) {
        t.art = t.dark;
    } else {
        t.art = std::make_shared<const HvPalette::Colors>(artwork.colors());
    }
    t.active = t.depth > 0 ? t.art : t.page;
    return true;
}

bool HvThemeTokens::enterArt() {
    Tables& t = tables();
    if (t.art == t.page) return false;
    ++t.depth;
    t.active = t.art;
    return true;
}

void HvThemeTokens::leaveArt() {
    Tables& t = tables();
    if (t.depth > 0) --t.depth;
    if (t.depth == 0) t.active = t.page;
}

bool HvThemeTokens::lightBaseInEffect() {
    const Tables& t = tables();
    if (t.depth > 0 && t.art != t.page) return false;
    return t.lightBase;
}

int HvThemeTokens::artScopeDepth() {
    return tables().depth;
}

const HvTokenList& HvThemeTokens::activeTokens() {
    return tables().active;
}

const HvTokenList& HvThemeTokens::pageTokens() {
    return tables().page;
}

const HvTokenList& HvThemeTokens::artTokens() {
    return tables().art;
}

const HvTokenList& HvThemeTokens::darkTokens() {
    return tables().dark;
}

void HvThemeTokens::reset() {
    tables().clear();
}

}  // namespace hv
