#pragma once
// Color: 32-bit ARGB (8 bits per channel) plus a colour space tag. Equality compares all four channels
// and the colour space. The double accessors a()/r()/g()/b() give channels in 0..1; converting from a
// double rounds to the nearest 1/255 step and treats NaN as 0 (opacity helpers document their own rule).

#include <cstdint>
#include <optional>
#include <string>

class QColor;

namespace ui {

enum class ColorSpace { sRGB, extendedSRGB, displayP3 };

// Channel 0..1 to 0..255, rounded; NaN gives 0, out-of-range values clamp.
int colorChannelToInt(double v);

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(uint32_t argb, ColorSpace space = ColorSpace::sRGB)
        : value_(argb), space_(space) {}

    static constexpr Color fromARGB(int a, int r, int g, int b) {
        return Color((uint32_t(a & 0xff) << 24) | (uint32_t(r & 0xff) << 16) | (uint32_t(g & 0xff) << 8) |
                     uint32_t(b & 0xff));
    }
    // Opacity 0..1 (rounded to 1/255 steps; NaN counts as 0).
    static Color fromRGBO(int r, int g, int b, double opacity) {
        return fromARGB(colorChannelToInt(opacity), r, g, b);
    }
    // Channels 0..1.
    static Color from(double a, double r, double g, double b, ColorSpace space = ColorSpace::sRGB);
    static Color fromQt(const QColor& c);

    static constexpr Color transparent() { return Color(0x00000000); }
    static constexpr Color black() { return Color(0xFF000000); }
    static constexpr Color white() { return Color(0xFFFFFFFF); }

    constexpr uint32_t value() const { return value_; }
    constexpr ColorSpace colorSpace() const { return space_; }
    constexpr int alpha() const { return int((value_ >> 24) & 0xff); }
    constexpr int red() const { return int((value_ >> 16) & 0xff); }
    constexpr int green() const { return int((value_ >> 8) & 0xff); }
    constexpr int blue() const { return int(value_ & 0xff); }
    constexpr double a() const { return alpha() / 255.0; }
    constexpr double r() const { return red() / 255.0; }
    constexpr double g() const { return green() / 255.0; }
    constexpr double b() const { return blue() / 255.0; }
    constexpr double opacity() const { return a(); }
    constexpr bool isOpaque() const { return alpha() == 255; }
    constexpr bool isTransparent() const { return alpha() == 0; }

    constexpr Color withAlpha(int a) const {
        return Color((value_ & 0x00ffffffu) | (uint32_t(a & 0xff) << 24), space_);
    }
    // Replaces the alpha with opacity (0..1, clamped, NaN counts as 0).
    Color withOpacity(double opacity) const { return withAlpha(colorChannelToInt(opacity)); }
    constexpr Color withRed(int r) const {
        return Color((value_ & 0xff00ffffu) | (uint32_t(r & 0xff) << 16), space_);
    }
    constexpr Color withGreen(int g) const {
        return Color((value_ & 0xffff00ffu) | (uint32_t(g & 0xff) << 8), space_);
    }
    constexpr Color withBlue(int b) const {
        return Color((value_ & 0xffffff00u) | uint32_t(b & 0xff), space_);
    }
    // Any channel given (0..1) replaces the current one.
    Color withValues(std::optional<double> alpha = {}, std::optional<double> red = {},
                     std::optional<double> green = {}, std::optional<double> blue = {}) const;
    // The alpha multiplied by factor (clamped to 0..1; a NaN result leaves the colour unchanged).
    Color scaleAlpha(double factor) const;

    // WCAG relative luminance 0..1 of the sRGB colour.
    double computeLuminance() const;

    QColor toQt() const;
    // "#AARRGGBB" (for messages and debugging).
    std::string toHex() const;

    constexpr bool operator==(const Color&) const = default;

    // Per-channel interpolation, rounded; t outside 0..1 extrapolates and clamps.
    static Color lerp(Color a, Color b, double t);
    // An absent end is the other colour fully transparent, so lerp(nullopt, b, t) fades b in.
    static std::optional<Color> lerp(std::optional<Color> a, std::optional<Color> b, double t);
    // Composites foreground over background (straight alpha, source-over).
    static Color alphaBlend(Color foreground, Color background);

private:
    uint32_t value_ = 0;
    ColorSpace space_ = ColorSpace::sRGB;
};

}  // namespace ui
