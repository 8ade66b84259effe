#include "src/design_system/foundation/text_theme.h"

#include <cmath>

#include "src/theme/colors.h"
#include "src/utils/unicode/code_points.h"

namespace hv {

namespace {

ui::TextStyle rhd(std::optional<double> size, ui::FontWeight weight, double spacing,
                  std::optional<ui::Color> color = std::nullopt) {
    return ui::TextStyle{.color = color,
                         .fontFamily = "RedHatDisplay",
                         .fontSize = size,
                         .fontWeight = weight,
                         .letterSpacing = spacing};
}

}  // namespace

HvTextTheme HvTextTheme::builtIn() {
    using W = ui::FontWeight;
    ui::TextStyle base{.inherit = false,
                       .color = ui::Color::black(),
                       .fontFamily = "RedHatDisplay",
                       .fontFamilyFallback = std::vector<std::string>{"HvSymbols"},
                       .fontSize = 14,
                       .fontWeight = W::w400,
                       .fontStyle = ui::FontStyle::normal,
                       .letterSpacing = 0,
                       .textBaseline = ui::TextBaseline::alphabetic,
                       .leadingDistribution = ui::TextLeadingDistribution::even,
                       .decoration = ui::TextDecoration::none()};
    const ui::Color secondary = HvColors::textSecondary;
    const ui::Color bg = HvColors::bg;
    ui::TextStyle display{.fontFamily = "BigShoulders", .fontWeight = W::w900};
    return HvTextTheme(Styles{
        base,
        rhd(11, W::w500, 0.3, ui::Color::white()),
        rhd(16, W::w800, 0.3),
        rhd(10, W::w700, 1, secondary),
        rhd(10, W::w800, 1, bg),
        rhd(16, W::w800, 0.5, bg),
        rhd(10, W::w800, 1),
        rhd(11, W::w500, 0.3),
        rhd(std::nullopt, W::w700, 0.6),
        rhd(std::nullopt, W::w700, 0.3),
        rhd(10, W::w700, 0.5),
        rhd(10, W::w600, 0.3),
        rhd(10, W::w700, 1, secondary),
        display,
    });
}

HvTextTheme HvTextTheme::of(ui::BuildContext& context) {
    if (const auto* theme = ui::Theme::extensionOf<HvTextTheme>(context)) return *theme;
    return builtIn();
}

HvTextTheme HvTextTheme::copyWithBase(const ui::TextStyle& newBase) const {
    Styles s = styles_;
    s[0] = newBase;
    return HvTextTheme(std::move(s));
}

HvTextTheme HvTextTheme::lerp(const HvTextTheme* other, double t) const {
    if (!other || other == this) return *this;
    Styles out{};
    for (std::size_t i = 0; i < kStyleCount; ++i) {
        const ui::TextStyle& a = styles_[i];
        const ui::TextStyle& b = other->styles_[i];
        if (a.inherit == b.inherit) {
            out[i] = ui::TextStyle::lerp(a, b, t).value_or(ui::TextStyle{});
        } else {
            out[i] = t < 0.5 ? a : b;
        }
    }
    return HvTextTheme(std::move(out));
}

const FontLineMetrics* HvFontMetrics::forFamily(std::string_view family) {
    if (family == "RedHatDisplay") return &redHatDisplay;
    if (family == "BigShoulders") return &bigShoulders;
    return nullptr;
}

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

double HvFontMetrics::lineHeight(const FontLineMetrics& m, double size) {
    return roundHalfUp(m.ascent * size) + roundHalfUp(m.descent * size) + roundHalfUp(m.lineGap * size);
}

bool fontMetricsCover(std::string_view text) {
    for (char32_t cp : toCodePoints(text)) {
        const bool covered = cp <= 0x017F || (cp >= 0x2000 && cp <= 0x206F) || cp == 0x20AC || cp == 0x2122 ||
                             (cp >= 0x2190 && cp <= 0x22FF) || (cp >= 0x2500 && cp <= 0x25FC) ||
                             cp == 0x25FF || (cp >= 0x2713 && cp <= 0x2718) || cp == 0xFFFC;
        if (!covered) return false;
    }
    return true;
}

ui::TextStyle applyFontLineHeight(const ui::TextStyle& style, std::string_view text) {
    if (style.height) return style;
    if (!style.fontFamily) return style;
    const FontLineMetrics* metrics = HvFontMetrics::forFamily(*style.fontFamily);
    if (!metrics || !fontMetricsCover(text)) return style;
    const double size = style.fontSize.value_or(14);
    if (!(size > 0)) return style;
    ui::TextStyle out = style;
    out.height = HvFontMetrics::lineHeight(*metrics, size) / size;
    out.leadingDistribution = ui::TextLeadingDistribution::even;
    return out;
}

}  // namespace hv
