#pragma once
// HvTextTheme: the fourteen text styles of the design system, the first of which (`base`) is where every
// HvText starts. It rides in the toolkit theme as an extension; without one the built-in theme applies.
// Also the whole-pixel line metrics of the two application fonts.
//
//   const HvTextTheme theme = HvTextTheme::of(context);
//   ui::TextStyle title = theme.style(3).merge(ui::TextStyle{.fontStyle = ui::FontStyle::italic});
//   ui::TextStyle fitted = applyFontLineHeight(style, "Roster");   // height 18/14 for 14 px

#include <array>
#include <cstddef>
#include <string_view>

#include "toolkit/painting/text_style.h"
#include "toolkit/views/theme.h"

namespace hv {

class HvTextTheme final : public ui::ThemeExtensionOf<HvTextTheme> {
public:
    static constexpr std::size_t kStyleCount = 14;
    using Styles = std::array<ui::TextStyle, kStyleCount>;

    HvTextTheme() = default;
    explicit HvTextTheme(Styles styles) : styles_(std::move(styles)) {}

    const Styles& styles() const { return styles_; }
    // The style at a position counted from 1, as the panels name them ("the fourth style").
    const ui::TextStyle& style(std::size_t position) const { return styles_.at(position - 1); }
    const ui::TextStyle& base() const { return styles_[0]; }
    // The badge label style (position 10).
    const ui::TextStyle& badge() const { return styles_[9]; }

    // The built-in theme; its token colours are read from the theme tokens in force when it is made.
    static HvTextTheme builtIn();
    // The extension of the context's theme, else builtIn().
    static HvTextTheme of(ui::BuildContext& context);

    // A copy whose base style is replaced.
    HvTextTheme copyWithBase(const ui::TextStyle& base) const;

    // Style by style: interpolated when both ends agree on `inherit`, else the first below t = 0.5 and
    // the second from it.
    HvTextTheme lerp(const HvTextTheme* other, double t) const;
    bool operator==(const HvTextTheme& other) const { return styles_ == other.styles_; }

private:
    Styles styles_{};
};

// Ascent, descent and line gap of a font as fractions of its size.
struct FontLineMetrics {
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;
};

struct HvFontMetrics {
    static constexpr FontLineMetrics redHatDisplay{1.018, 0.305, 0};
    static constexpr FontLineMetrics bigShoulders{0.9855, 0.2145, 0};
    // The metrics of "RedHatDisplay" or "BigShoulders", none for other families.
    static const FontLineMetrics* forFamily(std::string_view family);
    // Ascent, descent and line gap times the size, each rounded half up to a whole pixel, added.
    static double lineHeight(const FontLineMetrics& metrics, double size);
};

// Rounds half up (2.5 to 3, -2.5 to -2).
double roundHalfUp(double value);

// Whether the application fonts cover every code point of the text (Latin up to Extended-A, general
// punctuation, the euro and trade mark signs, arrows and mathematical operators, box drawing and
// geometric shapes, check marks and the object replacement character). The empty text is covered.
bool fontMetricsCover(std::string_view text);

// The style with the whole-pixel line height of its application font (height = lineHeight / size and
// an even leading distribution), unless it has a height of its own, another family, a text the fonts
// do not cover or a size not above 0 (14 when absent).
ui::TextStyle applyFontLineHeight(const ui::TextStyle& style, std::string_view text);

}  // namespace hv
