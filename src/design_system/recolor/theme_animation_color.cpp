#include "src/design_system/recolor/theme_animation_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 10> kThemedKeys = {
    "playerCard",           "otherTeamPlayerCard",    "hofCard",
    "hofPlayerBottomInfos", "rolePositionPlayerCard", "leagueOverviewPlayerCard",
    "mvpVotingCard",        "rosterSmartPanel",       "staffCard",
    "staffHallOfFameCard"};

constexpr std::array<std::string_view, 15> kKeptPrefixes = {"face",
                                                            "eyes",
                                                            "eyebrow",
                                                            "nose",
                                                            "mouth",
                                                            "hair",
                                                            "main_playergenerator",
                                                            "teamicon",
                                                            "icon_player",
                                                            "addicon",
                                                            "switchicon",
                                                            "country",
                                                            "flag_country",
                                                            "player_roles",
                                                            "toprolepositionlabel"};

struct Hsl {
    double h = 0, s = 0, l = 0;
};

Hsl toHsl(double r, double g, double b) {
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsl out;
    out.l = (max + min) / 2;
    if (max == min) return out;
    const double d = max - min;
    out.s = out.l > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h;
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    out.h = h * 60;
    return out;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb fromHsl(double h, double s, double l) {
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double x = c * (1 - std::abs(std::fmod(h / 60, 2.0) - 1));
    double r, g, b;
    if (h < 60) {
        r = c, g = x, b = 0;
    } else if (h < 120) {
        r = x, g = c, b = 0;
    } else if (h < 180) {
        r = 0, g = c, b = x;
    } else if (h < 240) {
        r = 0, g = x, b = c;
    } else if (h >= 300) {
        r = c, g = 0, b = x;
    } else {
        r = x, g = 0, b = c;
    }
    const double m = l - c / 2;
    auto channel = [m](double v) { return std::clamp(int(std::floor((v + m) * 255 + 0.5)), 0, 255); };
    return {channel(r), channel(g), channel(b)};
}

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Darkens a colour until it reads on a light base.
Rgb readable(double h, double s, double l) {
    Rgb out = fromHsl(h, s, l);
    while (luminance(out) > 0.18 && l > 0.05) {
        l -= 0.02;
        out = fromHsl(h, s, l);
    }
    return out;
}

int clampRound(double v) {
    return std::clamp(int(std::floor(v + 0.5)), 0, 255);
}

HvThemeColorMapper& mapperFor(SiteTheme theme) {
    static auto* mappers = new std::map<SiteTheme, std::unique_ptr<HvThemeColorMapper>>();
    auto& slot = (*mappers)[theme];
    if (!slot) slot = std::make_unique<HvThemeColorMapper>(builtInSiteTheme(theme));
    return *slot;
}

}  // namespace

HvThemeColorMapper::HvThemeColorMapper(const SiteThemeDefinition& definition)
    : palette_(definition.palette), light_(definition.base == SiteBase::light) {
    const ui::Color orange = palette_[HvToken::orange];
    const Hsl accent = toHsl(orange.r(), orange.g(), orange.b());
    accentHue_ = accent.h;
    accentSaturation_ = accent.s;
    const ui::Color reference(0xFFFF9508);
    lightnessShift_ = accent.l - toHsl(reference.r(), reference.g(), reference.b()).l;
}

ui::Color HvThemeColorMapper::map(ui::Color color) {
    if (auto it = cache_.find(color.value()); it != cache_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->second;
    }
    const Rgb out = mapRgb(color.red(), color.green(), color.blue());
    const ui::Color result = ui::Color::fromARGB(color.alpha(), out.r, out.g, out.b);
    recent_.emplace_front(color.value(), result);
    cache_[color.value()] = recent_.begin();
    if (recent_.size() > kCacheLimit) {
        cache_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return result;
}

HvThemeColorMapper::Rgb HvThemeColorMapper::mapRgb(int r, int g, int b) const {
    const Hsl c = toHsl(r / 255.0, g / 255.0, b / 255.0);
    auto convert = [](const ::hv::Rgb& v) { return Rgb{v.r, v.g, v.b}; };
    if (c.h >= 18 && c.h <= 46 && c.s >= 0.6 && c.l >= 0.3 && c.l <= 0.72) {
        const double l = std::clamp(c.l + lightnessShift_, 0.0, 1.0);
        return convert(light_ ? readable(accentHue_, accentSaturation_, l)
                              : fromHsl(accentHue_, accentSaturation_, l));
    }
    if (c.s >= 0.2 && c.l >= 0.12 && c.l <= 0.8)
        return light_ ? convert(readable(c.h, c.s, c.l)) : Rgb{r, g, b};
    const ui::Color card = palette_[HvToken::bgCard];
    if (light_) {
        const ui::Color text = palette_[HvToken::textPrimary];
        auto mix = [&](int from, int to) { return clampRound(from + (to - from) * c.l); };
        return {mix(card.red(), text.red()), mix(card.green(), text.green()), mix(card.blue(), text.blue())};
    }
    const double v = std::clamp(c.l / 0.6, 0.0, 1.0);
    const ui::Color darkCard(0xFF1D2125);
    auto shift = [&](int channel, int to, int from) { return clampRound(channel + (to - from) * (1 - v)); };
    return {shift(r, card.red(), darkCard.red()), shift(g, card.green(), darkCard.green()),
            shift(b, card.blue(), darkCard.blue())};
}

bool keepsAuthoredColors(std::string_view artboard) {
    const std::string lower = ui::asciiLower(artboard);
    for (std::string_view prefix : kKeptPrefixes)
        if (std::string_view(lower).substr(0, prefix.size()) == prefix) return true;
    return false;
}

ui::Color themeAnimationColor(std::string_view assetKey, SiteTheme theme, ui::Color color,
                              std::string_view artboard) {
    const bool themed = std::find(kThemedKeys.begin(), kThemedKeys.end(), assetKey) != kThemedKeys.end();
    const SiteTheme effective = themed ? theme : SiteTheme::dark;
    if (effective == SiteTheme::dark) return color;
    HvThemeColorMapper& mapper = mapperFor(effective);
    if (keepsAuthoredColors(artboard)) return color;
    return mapper.map(color);
}

}  // namespace hv
