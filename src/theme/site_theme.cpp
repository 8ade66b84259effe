#include "src/theme/site_theme.h"

#include <cstdint>
#include <map>

namespace hv {

namespace {

// Page palettes of the built-in themes, ARGB by token slot.
constexpr std::array<std::uint32_t, 43> kDarkPalette = {
    0xFF080A0E, 0xFF1D2125, 0xFF2A2F38, 0xFF101518, 0xFF1A1C1F, 0xFF1E2230, 0xFF13191D, 0xFF191C1F,
    0xFF080A0E, 0xFFFF9508, 0xFF21252B, 0xFF0A0B10, 0xFF13191D, 0xFFFF9508, 0xFFCC7A06, 0xFFFFB858,
    0xFF080A0E, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFA0A0B0, 0xFF808080, 0xFFFF9508, 0xFF4CAF50, 0xFF388E3C,
    0xFF64FF6B, 0xFFFF301F, 0xFF1C64E1, 0xFF1DCFF1, 0xFFF941CE, 0xFFFFFA4D, 0xFFFEE932, 0x1FFF301F,
    0xFF1E1F2C, 0xFF2A2B38, 0xFF1E1F2C, 0xFF494F57, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x80000000, 0x33000000,
};
constexpr std::array<std::uint32_t, 43> kLightPalette = {
    0xFFF2F3F1, 0xFFFFFFFF, 0xFFE9EDF1, 0xFFFFFFFF, 0xFFECEEF0, 0xFFFFF1DC, 0xFFF5F6F7, 0xFFFFFFFF,
    0xFFF2F3F1, 0xFFFF9508, 0xFFF0F2F4, 0xFFF7F4EE, 0xFFFFF5E5, 0xFFFF9508, 0xFFCC7A06, 0xFFFFB858,
    0xFF080A0E, 0xFFFFFFFF, 0xFF202833, 0xFF535E70, 0xFF5F6876, 0xFFA95000, 0xFF187938, 0xFF14652E,
    0xFF16813C, 0xFFC52D24, 0xFF1C64E1, 0xFF08768D, 0xFFA92C87, 0xFF856600, 0xFF8A6500, 0x1FFF301F,
    0xFFE0E4EA, 0xFFD4DAE2, 0xFFE5E8ED, 0xFFA6AFBC, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x59141C28, 0x17141C28,
};
constexpr std::array<std::uint32_t, 43> kRedPalette = {
    0xFF0D090A, 0xFF241A1C, 0xFF352629, 0xFF150F10, 0xFF1D1416, 0xFF321A1E, 0xFF1A1113, 0xFF1C1315,
    0xFF0D090A, 0xFFEE3A43, 0xFF2A1D20, 0xFF0A0607, 0xFF1A1113, 0xFFEE3A43, 0xFFBC2830, 0xFFFF7D82,
    0xFF0D090A, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFBBA7AA, 0xFF948184, 0xFFFF6369, 0xFF4CAF50, 0xFF388E3C,
    0xFF64FF6B, 0xFFFF301F, 0xFF1C64E1, 0xFF1DCFF1, 0xFFF941CE, 0xFFFFFA4D, 0xFFFEE932, 0x1FFF301F,
    0xFF2C1E21, 0xFF3D2B2F, 0xFF2C1E21, 0xFF5E4A4E, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x80000000, 0x33000000,
};
constexpr std::array<std::uint32_t, 43> kBluePalette = {
    0xFF060A13, 0xFF152036, 0xFF203050, 0xFF0C1323, 0xFF101A2D, 0xFF16294A, 0xFF0E1628, 0xFF0F192B,
    0xFF060A13, 0xFF3D8EFF, 0xFF1A2641, 0xFF050810, 0xFF0E1628, 0xFF3D8EFF, 0xFF2A6DD4, 0xFF86B8FF,
    0xFF060A13, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFA4B1C9, 0xFF7F8CA5, 0xFF62A3FF, 0xFF4CAF50, 0xFF388E3C,
    0xFF64FF6B, 0xFFFF301F, 0xFF1C64E1, 0xFF1DCFF1, 0xFFF941CE, 0xFFFFFA4D, 0xFFFEE932, 0x1FFF301F,
    0xFF1B2743, 0xFF27344F, 0xFF1B2743, 0xFF46546F, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x80000000, 0x33000000,
};
constexpr std::array<std::uint32_t, 43> kGreenPalette = {
    0xFF060E09, 0xFF14231A, 0xFF1E3427, 0xFF0B1710, 0xFF101F16, 0xFF163421, 0xFF0D1A12, 0xFF0F1E15,
    0xFF060E09, 0xFF27C96B, 0xFF1A2C21, 0xFF050B07, 0xFF0D1A12, 0xFF27C96B, 0xFF1C9A51, 0xFF78E6A5,
    0xFF060E09, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFA3B9AB, 0xFF7E9486, 0xFF3FD880, 0xFF8BD448, 0xFF6DAE33,
    0xFFB6F26B, 0xFFFF301F, 0xFF1C64E1, 0xFF1DCFF1, 0xFFF941CE, 0xFFFFFA4D, 0xFFFEE932, 0x1FFF301F,
    0xFF1A2C21, 0xFF25392D, 0xFF1A2C21, 0xFF435B4C, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x80000000, 0x33000000,
};
constexpr std::array<std::uint32_t, 43> kBlackPalette = {
    0xFF000000, 0xFF141414, 0xFF232323, 0xFF0A0A0A, 0xFF0F0F0F, 0xFF1F1B10, 0xFF0D0D0D, 0xFF0B0B0B,
    0xFF000000, 0xFFF2B705, 0xFF191919, 0xFF000000, 0xFF0D0D0D, 0xFFF2B705, 0xFFC29204, 0xFFFFD452,
    0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFAAAAAA, 0xFF878787, 0xFFF5C02E, 0xFF4CAF50, 0xFF388E3C,
    0xFF64FF6B, 0xFFFF301F, 0xFF1C64E1, 0xFF1DCFF1, 0xFFF941CE, 0xFFFFF27A, 0xFFFFE89A, 0x1FFF301F,
    0xFF1E1E1E, 0xFF2C2C2C, 0xFF1E1E1E, 0xFF4B4B4B, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x80000000, 0x33000000,
};
constexpr std::array<std::uint32_t, 43> kGrayPalette = {
    0xFFE3E6EA, 0xFFF8F9FA, 0xFFDCE0E5, 0xFFF8F9FA, 0xFFD7DBE1, 0xFFCCD6E3, 0xFFEEF0F3, 0xFFF8F9FA,
    0xFFE3E6EA, 0xFF46688F, 0xFFE9ECEF, 0xFFEEF0F3, 0xFFE3E9F1, 0xFF46688F, 0xFF34506F, 0xFF8FA9C7,
    0xFFFFFFFF, 0xFFFFFFFF, 0xFF1B212D, 0xFF495262, 0xFF555E6E, 0xFF3B5A7D, 0xFF187938, 0xFF14652E,
    0xFF16813C, 0xFFC52D24, 0xFF1C64E1, 0xFF08768D, 0xFFA92C87, 0xFF856600, 0xFF8A6500, 0x1FFF301F,
    0xFFD6DBE1, 0xFFC7CDD5, 0xFFDADFE5, 0xFF98A2AF, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x59141C28, 0x17141C28,
};
constexpr std::array<std::uint32_t, 43> kBeigePalette = {
    0xFFF0E7D6, 0xFFFCF8F0, 0xFFE9DDC7, 0xFFFCF8F0, 0xFFE7DBC5, 0xFFF2DBC0, 0xFFF6EFE2, 0xFFFCF8F0,
    0xFFF0E7D6, 0xFFB4531F, 0xFFF3EBDD, 0xFFF6EFE2, 0xFFF4E3CB, 0xFFB4531F, 0xFF8C3F17, 0xFFDA8C5D,
    0xFFFFFFFF, 0xFFFFFFFF, 0xFF2D2318, 0xFF5C4E3E, 0xFF695A48, 0xFF9E4719, 0xFF187938, 0xFF14652E,
    0xFF16813C, 0xFFC52D24, 0xFF1C64E1, 0xFF08768D, 0xFFA92C87, 0xFF856600, 0xFF8A6500, 0x1FFF301F,
    0xFFE4D8C3, 0xFFD9CAB0, 0xFFE6DAC6, 0xFFA6977D, 0xFF55B8CE, 0xFFC875BE, 0xFFDB7A68, 0xFFD8C965,
    0xFF76C991, 0x59141C28, 0x17141C28,
};

HvPalette paletteFrom(const std::array<std::uint32_t, hvTokenCount>& values) {
    HvPalette::Colors colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = ui::Color(values[i]);
    return HvPalette(colors);
}

// The dark palette with the accent slots of a light theme's artwork replaced.
HvPalette darkArtworkWithAccent(std::uint32_t accent, std::uint32_t accentDark, std::uint32_t accentLight,
                                std::uint32_t textAccent) {
    auto values = kDarkPalette;
    values[slotOf(HvToken::bgTabActive)] = accent;
    values[slotOf(HvToken::orange)] = accent;
    values[slotOf(HvToken::orangeDark)] = accentDark;
    values[slotOf(HvToken::orangeLight)] = accentLight;
    values[slotOf(HvToken::textOrange)] = textAccent;
    return paletteFrom(values);
}

std::map<SiteTheme, SiteThemeDefinition> makeBuiltIns() {
    const HvPalette dark = paletteFrom(kDarkPalette);
    std::map<SiteTheme, SiteThemeDefinition> out;
    out[SiteTheme::dark] = {SiteBase::dark, dark, dark, 0, {255, 149, 8}};
    out[SiteTheme::light] = {SiteBase::light, paletteFrom(kLightPalette), dark, 0, {255, 149, 8}};
    const HvPalette red = paletteFrom(kRedPalette);
    out[SiteTheme::red] = {SiteBase::dark, red, red, -38, {238, 58, 67}};
    const HvPalette blue = paletteFrom(kBluePalette);
    out[SiteTheme::blue] = {SiteBase::dark, blue, blue, 180, {61, 142, 255}};
    const HvPalette green = paletteFrom(kGreenPalette);
    out[SiteTheme::green] = {SiteBase::dark, green, green, 110, {39, 201, 107}};
    const HvPalette black = paletteFrom(kBlackPalette);
    out[SiteTheme::black] = {SiteBase::dark, black, black, 10, {242, 183, 5}};
    out[SiteTheme::gray] = {SiteBase::light,
                            paletteFrom(kGrayPalette),
                            darkArtworkWithAccent(0xFF7FA3CC, 0xFF5C80A8, 0xFFA9C4E2, 0xFF8FB0D6),
                            177,
                            {70, 104, 143}};
    out[SiteTheme::beige] = {SiteBase::light,
                             paletteFrom(kBeigePalette),
                             darkArtworkWithAccent(0xFFE07A3C, 0xFFB45F2B, 0xFFF2A777, 0xFFEC8A4E),
                             -14,
                             {180, 83, 31}};
    return out;
}

}  // namespace

std::string_view siteThemeName(SiteTheme theme) {
    switch (theme) {
        case SiteTheme::dark:
            return "dark";
        case SiteTheme::light:
            return "light";
        case SiteTheme::red:
            return "red";
        case SiteTheme::blue:
            return "blue";
        case SiteTheme::green:
            return "green";
        case SiteTheme::black:
            return "black";
        case SiteTheme::gray:
            return "gray";
        case SiteTheme::beige:
            return "beige";
    }
    return "dark";
}

const SiteThemeDefinition& builtInSiteTheme(SiteTheme theme) {
    static const std::map<SiteTheme, SiteThemeDefinition> builtIns = makeBuiltIns();
    return builtIns.at(theme);
}

}  // namespace hv
