#include "toolkit/painting/text_style.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/geometry.h"

namespace ui {

namespace {

int weightIndex(FontWeight w) {
    return std::clamp(static_cast<int>(w) / 100 - 1, 0, 8);
}

FontWeight weightAt(int index) {
    return static_cast<FontWeight>((std::clamp(index, 0, 8) + 1) * 100);
}

template <class T>
const std::optional<T>& pick(const std::optional<T>& base, const std::optional<T>& over) {
    return over ? over : base;
}

template <class T>
std::optional<T> discrete(const std::optional<T>& a, const std::optional<T>& b, double t) {
    return t < 0.5 ? a : b;
}

// Both present or one missing: the missing end takes the other's value, so a one-sided value stays put.
std::optional<double> lerpPresent(std::optional<double> a, std::optional<double> b, double t) {
    if (!a && !b) return std::nullopt;
    return lerpDouble(a ? *a : *b, b ? *b : *a, t);
}

}  // namespace

FontWeight fontWeightFromValue(double value) {
    if (std::isnan(value)) return FontWeight::w400;
    const double clamped = std::clamp(value, 100.0, 900.0);
    return weightAt(static_cast<int>(std::lround(clamped / 100.0)) - 1);
}

std::optional<FontWeight> lerpFontWeight(std::optional<FontWeight> a, std::optional<FontWeight> b, double t) {
    if (!a && !b) return std::nullopt;
    const double ia = weightIndex(a.value_or(FontWeight::w400));
    const double ib = weightIndex(b.value_or(FontWeight::w400));
    const double v = lerpDouble(ia, ib, t);
    if (std::isnan(v)) return weightAt(3);
    // Halves round away from zero, as the design tools do.
    return weightAt(static_cast<int>(std::lround(std::clamp(v, 0.0, 8.0))));
}

TextDecoration TextDecoration::combine(const std::vector<TextDecoration>& decorations) {
    int mask = 0;
    for (const auto& d : decorations) mask |= d.mask_;
    return TextDecoration(mask);
}

TextStyle TextStyle::merge(const std::optional<TextStyle>& other) const {
    if (!other) return *this;
    return merge(*other);
}

TextStyle TextStyle::merge(const TextStyle& other) const {
    if (!other.inherit) return other;
    TextStyle r = *this;
    r.color = pick(color, other.color);
    r.fontFamily = pick(fontFamily, other.fontFamily);
    r.fontFamilyFallback = pick(fontFamilyFallback, other.fontFamilyFallback);
    r.fontSize = pick(fontSize, other.fontSize);
    r.fontWeight = pick(fontWeight, other.fontWeight);
    r.fontStyle = pick(fontStyle, other.fontStyle);
    r.letterSpacing = pick(letterSpacing, other.letterSpacing);
    r.wordSpacing = pick(wordSpacing, other.wordSpacing);
    r.textBaseline = pick(textBaseline, other.textBaseline);
    r.height = pick(height, other.height);
    r.leadingDistribution = pick(leadingDistribution, other.leadingDistribution);
    r.locale = pick(locale, other.locale);
    r.decoration = pick(decoration, other.decoration);
    r.decorationColor = pick(decorationColor, other.decorationColor);
    r.decorationStyle = pick(decorationStyle, other.decorationStyle);
    r.decorationThickness = pick(decorationThickness, other.decorationThickness);
    r.fontFeatures = pick(fontFeatures, other.fontFeatures);
    r.fontVariations = pick(fontVariations, other.fontVariations);
    return r;
}

bool TextStyle::hasTabularFigures() const {
    if (!fontFeatures) return false;
    bool on = false;
    // The last setting of a feature wins, as in a CSS font-feature-settings list.
    for (const auto& f : *fontFeatures) {
        if (f.feature == "tnum") on = f.value != 0;
    }
    return on;
}

std::optional<FontWeight> TextStyle::effectiveFontWeight() const {
    if (fontVariations) {
        for (auto it = fontVariations->rbegin(); it != fontVariations->rend(); ++it) {
            if (it->axis == "wght") return fontWeightFromValue(it->value);
        }
    }
    return fontWeight;
}

RenderComparison TextStyle::compareTo(const TextStyle& o) const {
    if (*this == o) return RenderComparison::identical;
    if (inherit != o.inherit || fontFamily != o.fontFamily || fontSize != o.fontSize ||
        fontWeight != o.fontWeight || fontStyle != o.fontStyle || letterSpacing != o.letterSpacing ||
        wordSpacing != o.wordSpacing || textBaseline != o.textBaseline || height != o.height ||
        leadingDistribution != o.leadingDistribution || locale != o.locale ||
        fontFamilyFallback != o.fontFamilyFallback || fontFeatures != o.fontFeatures ||
        fontVariations != o.fontVariations) {
        return RenderComparison::layout;
    }
    if (color != o.color || decoration != o.decoration || decorationColor != o.decorationColor ||
        decorationStyle != o.decorationStyle || decorationThickness != o.decorationThickness) {
        return RenderComparison::paint;
    }
    return RenderComparison::identical;
}

std::optional<TextStyle> TextStyle::lerp(const std::optional<TextStyle>& a, const std::optional<TextStyle>& b,
                                         double t) {
    if (!a && !b) return std::nullopt;
    if (!a || !b) {
        // One end absent: colours fade in or out, the weight steps from normal, the rest appears (or
        // disappears) at the midpoint.
        const bool fromNothing = !a;
        const TextStyle& s = fromNothing ? *b : *a;
        const bool keep = fromNothing ? t >= 0.5 : t < 0.5;
        TextStyle r;
        r.inherit = s.inherit;
        r.color = fromNothing ? Color::lerp(std::nullopt, s.color, t) : Color::lerp(s.color, std::nullopt, t);
        r.decorationColor = fromNothing ? Color::lerp(std::nullopt, s.decorationColor, t)
                                        : Color::lerp(s.decorationColor, std::nullopt, t);
        r.fontWeight = fromNothing ? lerpFontWeight(std::nullopt, s.fontWeight, t)
                                   : lerpFontWeight(s.fontWeight, std::nullopt, t);
        if (keep) {
            r.fontFamily = s.fontFamily;
            r.fontFamilyFallback = s.fontFamilyFallback;
            r.fontSize = s.fontSize;
            r.fontStyle = s.fontStyle;
            r.letterSpacing = s.letterSpacing;
            r.wordSpacing = s.wordSpacing;
            r.textBaseline = s.textBaseline;
            r.height = s.height;
            r.leadingDistribution = s.leadingDistribution;
            r.locale = s.locale;
            r.decoration = s.decoration;
            r.decorationStyle = s.decorationStyle;
            r.decorationThickness = s.decorationThickness;
            r.fontFeatures = s.fontFeatures;
            r.fontVariations = s.fontVariations;
        }
        return r;
    }
    if (a->inherit != b->inherit) return t < 0.5 ? a : b;
    TextStyle r;
    r.inherit = b->inherit;
    r.color = Color::lerp(a->color, b->color, t);
    r.fontFamily = discrete(a->fontFamily, b->fontFamily, t);
    r.fontFamilyFallback = discrete(a->fontFamilyFallback, b->fontFamilyFallback, t);
    r.fontSize = lerpPresent(a->fontSize, b->fontSize, t);
    r.fontWeight = lerpFontWeight(a->fontWeight, b->fontWeight, t);
    r.fontStyle = discrete(a->fontStyle, b->fontStyle, t);
    r.letterSpacing = lerpPresent(a->letterSpacing, b->letterSpacing, t);
    r.wordSpacing = lerpPresent(a->wordSpacing, b->wordSpacing, t);
    r.textBaseline = discrete(a->textBaseline, b->textBaseline, t);
    r.height = lerpPresent(a->height, b->height, t);
    r.leadingDistribution = discrete(a->leadingDistribution, b->leadingDistribution, t);
    r.locale = discrete(a->locale, b->locale, t);
    r.decoration = discrete(a->decoration, b->decoration, t);
    r.decorationColor = Color::lerp(a->decorationColor, b->decorationColor, t);
    r.decorationStyle = discrete(a->decorationStyle, b->decorationStyle, t);
    r.decorationThickness = lerpPresent(a->decorationThickness, b->decorationThickness, t);
    r.fontFeatures = discrete(a->fontFeatures, b->fontFeatures, t);
    r.fontVariations = discrete(a->fontVariations, b->fontVariations, t);
    return r;
}

}  // namespace ui
