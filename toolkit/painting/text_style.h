#pragma once
// TextStyle: how a run of text looks. Every field is optional; an absent field takes its value from the
// style it is merged onto (the enclosing span, the ambient default style), and finally from the engine's
// defaults (black, 14 logical pixels, weight 400, upright, the registry's default family).
//
// Merging: `a.merge(b)` overlays b's present fields on a. When b does not inherit, b replaces the whole
// result: its absent fields fall back to the defaults, not to a. This is the rule that lets a theme's base
// style (which does not inherit) stand on its own.
//
// Font families are the names the client uses ("RedHatDisplay", "BigShoulders", ...); FontRegistry maps
// them to the families registered from the bundled files.
//
// Font features: "tnum" (tabular figures) is honoured by giving every digit the same advance (the widest
// digit of the font) and centring each glyph in that cell, because Qt 6.4's QFont has no OpenType feature
// setter. Other features are kept in the style (they compare and interpolate) but not applied. The
// variable axis "wght" is honoured as the font weight: the bundled families ship a static file per weight.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_baseline.h"

namespace ui {

// 100 (thin) to 900 (black). normal is w400, bold is w700.
enum class FontWeight {
    w100 = 100,
    w200 = 200,
    w300 = 300,
    w400 = 400,
    w500 = 500,
    w600 = 600,
    w700 = 700,
    w800 = 800,
    w900 = 900,
    normal = 400,
    bold = 700,
};

// The nearest of the nine weights to a number (e.g. a "wght" axis value); NaN gives w400.
FontWeight fontWeightFromValue(double value);
// Steps through the nine weights; an absent end counts as w400; both absent stay absent.
std::optional<FontWeight> lerpFontWeight(std::optional<FontWeight> a, std::optional<FontWeight> b, double t);

enum class FontStyle { normal, italic };

enum class TextDecorationStyle { solid, double_, dotted, dashed, wavy };

// How the extra space of a line height is shared above and below the glyphs: in proportion to the font's
// ascent and descent, or evenly.
enum class TextLeadingDistribution { proportional, even };

// A set of lines drawn with the text.
class TextDecoration {
public:
    constexpr TextDecoration() = default;
    static constexpr TextDecoration none() { return TextDecoration(0); }
    static constexpr TextDecoration underline() { return TextDecoration(1); }
    static constexpr TextDecoration overline() { return TextDecoration(2); }
    static constexpr TextDecoration lineThrough() { return TextDecoration(4); }
    static TextDecoration combine(const std::vector<TextDecoration>& decorations);

    constexpr bool contains(TextDecoration other) const { return (mask_ & other.mask_) == other.mask_; }
    constexpr bool isNone() const { return mask_ == 0; }
    constexpr int mask() const { return mask_; }
    constexpr TextDecoration operator|(TextDecoration o) const { return TextDecoration(mask_ | o.mask_); }
    constexpr bool operator==(const TextDecoration&) const = default;

private:
    constexpr explicit TextDecoration(int mask) : mask_(mask) {}
    int mask_ = 0;
};

// An OpenType feature such as "tnum" with its value (1 on, 0 off).
struct FontFeature {
    std::string feature;
    int value = 1;

    static FontFeature tabularFigures() { return {"tnum", 1}; }
    static FontFeature enable(std::string feature) { return {std::move(feature), 1}; }
    static FontFeature disable(std::string feature) { return {std::move(feature), 0}; }
    bool operator==(const FontFeature&) const = default;
};

// A variable-font axis setting such as "wght" 900.
struct FontVariation {
    std::string axis;
    double value = 0;

    static FontVariation weight(double value) { return {"wght", value}; }
    bool operator==(const FontVariation&) const = default;
};

// How far apart two spans or styles are, from "nothing changed" to "the text must be laid out again".
enum class RenderComparison { identical, metadata, paint, layout };

struct TextStyle {
    bool inherit = true;
    std::optional<Color> color;
    std::optional<std::string> fontFamily;
    std::optional<std::vector<std::string>> fontFamilyFallback;
    std::optional<double> fontSize;
    std::optional<FontWeight> fontWeight;
    std::optional<FontStyle> fontStyle;
    std::optional<double> letterSpacing;
    std::optional<double> wordSpacing;
    std::optional<TextBaseline> textBaseline;
    // Line height as a multiple of the font size.
    std::optional<double> height;
    std::optional<TextLeadingDistribution> leadingDistribution;
    // A language tag ("en-GB", "tr").
    std::optional<std::string> locale;
    std::optional<TextDecoration> decoration;
    std::optional<Color> decorationColor;
    std::optional<TextDecorationStyle> decorationStyle;
    // A multiple of the font's own line thickness.
    std::optional<double> decorationThickness;
    std::optional<std::vector<FontFeature>> fontFeatures;
    std::optional<std::vector<FontVariation>> fontVariations;

    // `other` overlaid on this style; an absent other changes nothing; an other that does not inherit is
    // the result.
    TextStyle merge(const std::optional<TextStyle>& other) const;
    TextStyle merge(const TextStyle& other) const;

    // Whether the features ask for tabular figures ("tnum" with a value other than 0).
    bool hasTabularFigures() const;
    // The weight to lay out with: a "wght" variation wins over fontWeight.
    std::optional<FontWeight> effectiveFontWeight() const;

    // What a change from this style to `other` requires.
    RenderComparison compareTo(const TextStyle& other) const;

    bool operator==(const TextStyle&) const = default;

    // Interpolation: colours fade (an absent end fades the alpha), sizes and spacings interpolate where
    // either end has a value, weights step through the nine weights, everything else switches at t = 0.5.
    // When only one end is present the other counts as a style with no values; when the ends disagree on
    // `inherit` the whole style switches at t = 0.5.
    static std::optional<TextStyle> lerp(const std::optional<TextStyle>& a, const std::optional<TextStyle>& b,
                                         double t);
};

}  // namespace ui
