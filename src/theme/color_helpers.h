#pragma once
// Colour texts and readable colours: reading colour texts ("#FFA500", "rgba(0, 0, 0, 50%)"),
// blending two colour texts, WCAG contrast ratios, adjusting a foreground until it reads on given
// backgrounds, the HSL tones of colour texts (lifting a colour to a minimum lightness, pushing two
// teams' colours apart) and the colour-to-text forms the client writes. Pure functions; none throws on
// bad input: an unreadable text gives none or the fallback each function names.
//
//   ui::Color fill = parseCssColor(team.primaryColor).value_or(ui::Color::black());
//   ui::Color label = ensureReadableColor(fill, {HvColors::bgPanel, HvColors::bgCard});
//   std::string accent = ensureMinLightness("#121263", 0.72);   // "#8686E9"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

// Red, green and blue as written in a colour text (an "rgb(" text may hold values above 255).
struct RgbChannels {
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
    friend bool operator==(const RgbChannels&, const RgbChannels&) = default;
};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)" / "rgba(r, g, b, a)" (either prefix with three
// or four components, any letter case; channels rounded and clamped to 0..255; alpha a fraction or a
// percentage, clamped to 0..1) and "transparent", with white space around. None for anything else.
// Alpha is kept to the nearest 1/255 step, as every colour of the client is.
std::optional<ui::Color> parseCssColor(std::string_view text);
std::optional<ui::Color> parseCssColor(const std::optional<std::string>& text);

// The channels of "rgb(" / "rgba(" followed by three whole numbers (as written, anything after the
// third ignored), or of a 3- or 6-digit hexadecimal text with or without "#". None otherwise.
std::optional<RgbChannels> parseRgbChannels(std::string_view text);

// The opaque blend of two colour texts at t (clamped to 0..1), channels rounded half up. When either
// text has no channels: parseCssColor of `a`, else transparent.
ui::Color mixHexColors(std::string_view a, std::string_view b, double t);

// The blend of two colours at t, computed on their "#rrggbb" texts as mixHexColors does (opaque).
ui::Color mixColors(ui::Color a, ui::Color b, double t);

// WCAG 2 contrast ratio, 1 to 21; alpha is ignored and the order does not matter.
double contrastRatio(ui::Color a, ui::Color b);

// The foreground itself when it reaches `minRatio` against every background (composited over each);
// otherwise first made more opaque, then moved towards black or white (whichever reads better),
// keeping its hue and saturation, just far enough to reach the ratio everywhere. Without backgrounds
// the foreground is returned unchanged.
ui::Color ensureReadableColor(ui::Color foreground, std::span<const ui::Color> backgrounds,
                              double minRatio = 4.5);
ui::Color ensureReadableColor(ui::Color foreground, std::initializer_list<ui::Color> backgrounds,
                              double minRatio = 4.5);

// A text colour for a background colour text: the theme's background colour on bright backgrounds and
// white on dark ones when that reads (ratio 4.5), else the theme's ink (or black) or white, whichever
// reads better. White when the text is unreadable. Theme colours resolve at the moment of the call.
ui::Color textColorOnBackground(std::string_view backgroundText);

// One channel (fractions 0..1) mixed at t in gamma 2.2 space; the result in 0..255.
int gammaMixChannel(double a, double b, double t);

// "#rrggbb" in lower case (alpha dropped).
std::string colorToHex(ui::Color color);

// parseCssColor of the text, black when unreadable.
ui::Color hexColorOrBlack(std::string_view text);

// --- HSL tones of colour texts

// Hue as a fraction of a full turn (0 up to below 1), saturation and lightness 0..1.
struct HexTone {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;

    // The tone of a colour text read by parseRgbChannels; none when it has no channels.
    static std::optional<HexTone> parse(std::string_view text);
    // "#RRGGBB" with saturation and lightness clamped to 0..1.
    std::string toHex() const;
};

HexTone rgbToHsl(double red, double green, double blue);
// "#RRGGBB" (upper-case digits) of a hue fraction, saturation and lightness; channels outside 0..255
// are clamped so that the text is always six digits.
std::string hslToHex(double hue, double saturation, double lightness);

// The text unchanged when it is unreadable or already at least `minimum` light; otherwise the same hue
// and saturation at lightness `minimum`, as "#RRGGBB".
std::string ensureMinLightness(std::string_view text, double minimum = 0.4);

// One of two teams' colours pushed away from the other: target 0 darkens (lightness - 0.187, not below
// 0.2, saturation x 0.82), any other target lightens (lightness + 0.187, not above 0.84, saturation x
// 0.6); then lifted to lightness 0.2 (darkening) or 0.4 (lightening). Unreadable texts are returned.
std::string separateSideTone(std::string_view text, int target);

}  // namespace hv
