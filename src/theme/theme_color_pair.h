#pragma once
// Theme colours beside the token constants of colors.h:
// - HvThemeColorPair: a dark and a light colour; used as a colour it is the light one while the light
//   base is in force (and no artwork scope with another token table is active), else the dark one.
// - HvThemeColorAlpha: a colour (plain, a token constant or a pair) at an opacity, resolved when used.
//
//   constexpr HvThemeColorPair kInk{ui::Color(0xFFD8D2CC), ui::Color(0xFF5F6876)};
//   ui::Color ink = kInk;                                  // follows the theme in force
//   HvThemeColorAlpha veil{HvColors::bg, 0.5};             // bg at half opacity, in every theme

#include <variant>

#include "src/theme/colors.h"

namespace hv {

class HvThemeColorPair {
public:
    constexpr HvThemeColorPair(ui::Color dark, ui::Color light) : dark_(dark), light_(light) {}

    constexpr ui::Color dark() const { return dark_; }
    constexpr ui::Color light() const { return light_; }
    // The light colour when `lightBackground`, else the dark one (the context form of the pair: the
    // caller passes whether the page's background is light).
    constexpr ui::Color resolveFor(bool lightBackground) const { return lightBackground ? light_ : dark_; }

    ui::Color resolve() const { return resolveFor(HvThemeTokens::lightBaseInEffect()); }
    operator ui::Color() const { return resolve(); }  // NOLINT: a theme colour is used as a colour
    std::uint32_t value() const { return resolve().value(); }

    constexpr bool operator==(const HvThemeColorPair&) const = default;

private:
    ui::Color dark_;
    ui::Color light_;
};

class HvThemeColorAlpha {
public:
    using Base = std::variant<ui::Color, HvThemeColor, HvThemeColorPair>;

    constexpr HvThemeColorAlpha(Base base, double opacity) : base_(base), opacity_(opacity) {}

    const Base& base() const { return base_; }
    constexpr double opacity() const { return opacity_; }

    // The base colour as resolved now, with its opacity replaced by this one.
    ui::Color resolve() const {
        ui::Color c = std::visit([](const auto& b) { return ui::Color(b); }, base_);
        return c.withOpacity(opacity_);
    }
    operator ui::Color() const { return resolve(); }  // NOLINT: a theme colour is used as a colour
    std::uint32_t value() const { return resolve().value(); }

    bool operator==(const HvThemeColorAlpha&) const = default;

private:
    Base base_;
    double opacity_;
};

}  // namespace hv
