#include "src/theme/color_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "src/theme/colors.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {

// --- scanning helpers for the colour text forms

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

int hexPair(std::string_view digits, std::size_t at) {
    return hexValue(digits[at]) * 16 + hexValue(digits[at + 1]);
}

bool allHex(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isHexDigit);
}

// "abc" -> "aabbcc".
std::string doubled(std::string_view digits) {
    std::string out;
    for (char c : digits) out.append(2, c);
    return out;
}

// A cursor that understands the script's \s (Unicode white space) between tokens.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    void skipSpace() {
        while (!atEnd()) {
            const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(s, i);
            if (!ui::isScriptWhiteSpace(cp.value)) return;
            i += cp.length;
        }
    }
    bool take(char c) {
        if (atEnd() || s[i] != c) return false;
        ++i;
        return true;
    }
    // "rgb(" or "rgba(", letter case as `ignoreCase` says.
    bool takeFunctionName(bool ignoreCase) {
        const auto lower = [&](char c) {
            return ignoreCase && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        };
        if (s.size() - i < 4) return false;
        if (lower(s[i]) != 'r' || lower(s[i + 1]) != 'g' || lower(s[i + 2]) != 'b') return false;
        i += 3;
        if (!atEnd() && lower(s[i]) == 'a') ++i;
        return take('(');
    }
    // A run of characters of the class [-+0-9.] (at least one).
    std::optional<std::string_view> numberRun() {
        const std::size_t start = i;
        while (!atEnd() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '+' ||
                            s[i] == '.')) {
            ++i;
        }
        if (i == start) return std::nullopt;
        return s.substr(start, i - start);
    }
    // A run of decimal digits (at least one).
    std::optional<std::string_view> digitRun() {
        const std::size_t start = i;
        while (!atEnd() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == start) return std::nullopt;
        return s.substr(start, i - start);
    }
};

// A decimal number as the script's number parser reads it from a [-+0-9.] run: an optional sign, digits
// with at most one point, at least one digit. "1.2.3", "-" or "+-1" are not numbers.
std::optional<double> decimalNumber(std::string_view run) {
    std::size_t k = 0;
    if (k < run.size() && (run[k] == '+' || run[k] == '-')) ++k;
    bool digits = false;
    bool point = false;
    for (std::size_t j = k; j < run.size(); ++j) {
        const char c = run[j];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return std::strtod(std::string(run).c_str(), nullptr);
}

int roundHalfUp(double x) {
    const double floor = std::floor(x);
    return static_cast<int>(floor) + (x - floor >= 0.5 ? 1 : 0);
}

// A channel value rounded half up and clamped to 0..255 (NaN counts as 0).
int channelByte(double x) {
    if (!(x > 0)) return 0;
    if (x >= 255) return 255;
    return roundHalfUp(x);
}

// 8-bit channels keep only their low eight bits, as colours built from channel values do.
ui::Color opaqueFromChannels(std::int64_t r, std::int64_t g, std::int64_t b) {
    return ui::Color::fromARGB(255, static_cast<int>(r & 0xFF), static_cast<int>(g & 0xFF),
                               static_cast<int>(b & 0xFF));
}

// --- colours with a fractional alpha, for the readable-colour search

struct Rgba {
    double a = 1, r = 0, g = 0, b = 0;
};

Rgba rgbaOf(ui::Color c) {
    return {c.a(), c.r(), c.g(), c.b()};
}

ui::Color colorOf(const Rgba& c) {
    return ui::Color::fromARGB(ui::colorChannelToInt(c.a), ui::colorChannelToInt(c.r),
                               ui::colorChannelToInt(c.g), ui::colorChannelToInt(c.b));
}

double linearised(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgba& c) {
    return 0.2126 * linearised(c.r) + 0.7152 * linearised(c.g) + 0.0722 * linearised(c.b);
}

double ratioOf(const Rgba& x, const Rgba& y) {
    const double lx = luminance(x);
    const double ly = luminance(y);
    return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

// Source-over: `top` composited over `bottom`.
Rgba over(const Rgba& top, const Rgba& bottom) {
    if (top.a <= 0) return bottom;
    if (bottom.a >= 1) {
        return {1, top.r * top.a + bottom.r * (1 - top.a), top.g * top.a + bottom.g * (1 - top.a),
                top.b * top.a + bottom.b * (1 - top.a)};
    }
    const double below = bottom.a * (1 - top.a);
    const double alpha = top.a + below;
    return {alpha, (top.r * top.a + bottom.r * below) / alpha, (top.g * top.a + bottom.g * below) / alpha,
            (top.b * top.a + bottom.b * below) / alpha};
}

// The worst ratio of `c` composited over each background against that background.
double worstRatio(const Rgba& c, const std::vector<Rgba>& backgrounds) {
    double worst = std::numeric_limits<double>::infinity();
    for (const Rgba& bg : backgrounds) worst = std::min(worst, ratioOf(over(c, bg), bg));
    return worst;
}

// The hue (degrees), saturation and lightness of a colour, the usual HSL model.
struct Hsl {
    double hue = 0, saturation = 0, lightness = 0;
};

Hsl hslOf(const Rgba& c) {
    const double max = std::max({c.r, c.g, c.b});
    const double min = std::min({c.r, c.g, c.b});
    const double delta = max - min;
    double hue = 0;
    if (max == 0 || delta == 0) {
        hue = 0;
    } else if (max == c.r) {
        hue = 60 * std::fmod((c.g - c.b) / delta, 6.0);
        if (hue < 0) hue += 360;
    } else if (max == c.g) {
        hue = 60 * ((c.b - c.r) / delta + 2);
    } else {
        hue = 60 * ((c.r - c.g) / delta + 4);
    }
    const double lightness = (max + min) / 2;
    const double saturation =
        lightness == 1.0 ? 0.0 : std::clamp(delta / (1.0 - std::abs(2.0 * lightness - 1.0)), 0.0, 1.0);
    return {hue, std::isnan(saturation) ? 0.0 : saturation, lightness};
}

// The colour of an HSL with its channels rounded to 8 bits, and the given alpha.
Rgba fromHsl(const Hsl& hsl, double alpha) {
    const double chroma = (1.0 - std::abs(2.0 * hsl.lightness - 1.0)) * hsl.saturation;
    const double h = hsl.hue / 60.0;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    const double match = hsl.lightness - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    if (hsl.hue < 60) {
        r = chroma, g = secondary;
    } else if (hsl.hue < 120) {
        r = secondary, g = chroma;
    } else if (hsl.hue < 180) {
        g = chroma, b = secondary;
    } else if (hsl.hue < 240) {
        g = secondary, b = chroma;
    } else if (hsl.hue < 300) {
        r = secondary, b = chroma;
    } else {
        r = chroma, b = secondary;
    }
    const auto byte = [](double v) { return ui::colorChannelToInt(v) / 255.0; };
    return {alpha, byte(r + match), byte(g + match), byte(b + match)};
}

}  // namespace

std::optional<ui::Color> parseCssColor(std::string_view text) {
    const std::string_view trimmed = ui::trimScriptWhiteSpace(text);
    if (ui::asciiLower(trimmed) == "transparent") return ui::Color::transparent();
    if (!trimmed.empty() && trimmed[0] == '#') {
        const std::string_view digits = trimmed.substr(1);
        const std::size_t n = digits.size();
        if (!allHex(digits) || !(n == 3 || n == 4 || n == 6 || n == 8)) return std::nullopt;
        const std::string full = n <= 4 ? doubled(digits) : std::string(digits);
        const int alpha = full.size() == 8 ? hexPair(full, 6) : 255;
        return ui::Color::fromARGB(alpha, hexPair(full, 0), hexPair(full, 2), hexPair(full, 4));
    }
    Scanner scan{trimmed};
    if (!scan.takeFunctionName(/*ignoreCase*/ true)) return std::nullopt;
    int channels[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            scan.skipSpace();
            if (!scan.take(',')) return std::nullopt;
        }
        scan.skipSpace();
        const auto run = scan.numberRun();
        if (!run) return std::nullopt;
        const auto value = decimalNumber(*run);
        if (!value) return std::nullopt;
        channels[k] = static_cast<int>(std::clamp(std::round(*value), 0.0, 255.0));
    }
    scan.skipSpace();
    double alpha = 1;
    if (scan.take(',')) {
        scan.skipSpace();
        const auto run = scan.numberRun();
        if (!run) return std::nullopt;
        const auto value = decimalNumber(*run);
        if (!value) return std::nullopt;
        alpha = scan.take('%') ? *value / 100 : *value;
        alpha = std::clamp(alpha, 0.0, 1.0);
        scan.skipSpace();
    }
    if (!scan.take(')') || !scan.atEnd()) return std::nullopt;
    return ui::Color::fromARGB(ui::colorChannelToInt(alpha), channels[0], channels[1], channels[2]);
}

std::optional<ui::Color> parseCssColor(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return parseCssColor(std::string_view(*text));
}

std::optional<RgbChannels> parseRgbChannels(std::string_view text) {
    Scanner scan{text};
    if (scan.takeFunctionName(/*ignoreCase*/ false)) {
        std::int64_t values[3] = {0, 0, 0};
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            if (k > 0) {
                // "[, ]+\s*": at least one comma or space, then any white space.
                const std::size_t before = scan.i;
                while (!scan.atEnd() && (scan.s[scan.i] == ',' || scan.s[scan.i] == ' ')) ++scan.i;
                if (scan.i == before) ok = false;
            }
            scan.skipSpace();
            const auto digits = scan.digitRun();
            // Channels beyond 15 digits would not be exact; such texts are not colours.
            if (!ok || !digits || digits->size() > 15) {
                ok = false;
                break;
            }
            values[k] = std::stoll(std::string(*digits));
        }
        if (ok) return RgbChannels{values[0], values[1], values[2]};
    }
    std::string_view trimmed = ui::trimScriptWhiteSpace(text);
    if (!trimmed.empty() && trimmed[0] == '#') trimmed.remove_prefix(1);
    if (!allHex(trimmed) || (trimmed.size() != 3 && trimmed.size() != 6)) return std::nullopt;
    const std::string full = trimmed.size() == 3 ? doubled(trimmed) : std::string(trimmed);
    return RgbChannels{hexPair(full, 0), hexPair(full, 2), hexPair(full, 4)};
}

ui::Color mixHexColors(std::string_view a, std::string_view b, double t) {
    const auto first = parseRgbChannels(a);
    const auto second = parseRgbChannels(b);
    if (!first || !second) return parseCssColor(a).value_or(ui::Color::transparent());
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    const auto mix = [t](std::int64_t x, std::int64_t y) -> std::int64_t {
        const double v = static_cast<double>(x) * (1 - t) + static_cast<double>(y) * t;
        const double floor = std::floor(v);
        return static_cast<std::int64_t>(floor) + (v - floor >= 0.5 ? 1 : 0);
    };
    return opaqueFromChannels(mix(first->red, second->red), mix(first->green, second->green),
                              mix(first->blue, second->blue));
}

ui::Color mixColors(ui::Color a, ui::Color b, double t) {
    return mixHexColors(colorToHex(a), colorToHex(b), t);
}

double contrastRatio(ui::Color a, ui::Color b) {
    return ratioOf(rgbaOf(a), rgbaOf(b));
}

ui::Color ensureReadableColor(ui::Color foreground, std::span<const ui::Color> backgrounds, double minRatio) {
    if (backgrounds.empty()) return foreground;
    std::vector<Rgba> surfaces;
    surfaces.reserve(backgrounds.size());
    for (ui::Color bg : backgrounds) surfaces.push_back(rgbaOf(bg));
    const Rgba fg = rgbaOf(foreground);
    if (worstRatio(fg, surfaces) >= minRatio) return foreground;

    const Hsl hsl = hslOf({1, fg.r, fg.g, fg.b});
    const Rgba black = fromHsl({hsl.hue, hsl.saturation, 0}, 1);
    const Rgba white = fromHsl({hsl.hue, hsl.saturation, 1}, 1);
    const bool toWhite = worstRatio(white, surfaces) > worstRatio(black, surfaces);
    const Rgba extreme = toWhite ? white : black;
    const double extremeLightness = toWhite ? 1.0 : 0.0;
    const auto reads = [&](const Rgba& c) {
        const double worst = worstRatio(c, surfaces);
        return !std::isnan(worst) && worst >= minRatio;
    };

    // First as little more opacity as the extreme needs, then as little lightness change as needed.
    double alpha = fg.a;
    if (!reads({alpha, extreme.r, extreme.g, extreme.b})) {
        double low = fg.a;
        double high = 1;
        for (int k = 0; k < 12; ++k) {
            const double mid = (low + high) / 2;
            if (reads({mid, extreme.r, extreme.g, extreme.b})) {
                high = mid;
            } else {
                low = mid;
            }
        }
        alpha = high;
    }
    const auto candidate = [&](double u) {
        return fromHsl({hsl.hue, hsl.saturation, hsl.lightness + (extremeLightness - hsl.lightness) * u},
                       alpha);
    };
    double low = 0;
    double high = 1;
    for (int k = 0; k < 12; ++k) {
        const double mid = (low + high) / 2;
        if (reads(candidate(mid))) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return colorOf(candidate(high));
}

ui::Color ensureReadableColor(ui::Color foreground, std::initializer_list<ui::Color> backgrounds,
                              double minRatio) {
    return ensureReadableColor(foreground,
                               std::span<const ui::Color>(backgrounds.begin(), backgrounds.size()), minRatio);
}

ui::Color textColorOnBackground(std::string_view backgroundText) {
    const auto channels = parseRgbChannels(backgroundText);
    if (!channels) return ui::Color::white();
    const ui::Color background = opaqueFromChannels(channels->red, channels->green, channels->blue);
    const double brightness =
        (0.299 * static_cast<double>(channels->red) + 0.587 * static_cast<double>(channels->green) +
         0.114 * static_cast<double>(channels->blue)) /
        255;
    const ui::Color first = brightness > 0.6 ? ui::Color(HvColors::bg) : ui::Color::white();
    if (contrastRatio(first, background) >= 4.5) return first;
    const ui::Color ink = HvColors::ink;
    const ui::Color dark = contrastRatio(ink, background) >= 4.5 ? ink : ui::Color::black();
    return contrastRatio(dark, background) >= contrastRatio(ui::Color::white(), background)
               ? dark
               : ui::Color::white();
}

int gammaMixChannel(double a, double b, double t) {
    const auto byte = [](double v) { return std::clamp(std::round(v * 255), 0.0, 255.0); };
    const double fa = std::pow(byte(a) / 255, 2.2);
    const double fb = std::pow(byte(b) / 255, 2.2);
    double f = fa;
    if (t >= 1) {
        f = fb;
    } else if (t > 0) {
        f = fa + t * (fb - fa);
    }
    return channelByte(std::pow(f, 1 / 2.2) * 255);
}

std::string colorToHex(ui::Color color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.red(), color.green(), color.blue());
    return buffer;
}

ui::Color hexColorOrBlack(std::string_view text) {
    return parseCssColor(text).value_or(ui::Color::black());
}

// --- HSL tones

HexTone rgbToHsl(double red, double green, double blue) {
    const double r = red / 255, g = green / 255, b = blue / 255;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double lightness = (max + min) / 2;
    if (max == min) return {0, 0, lightness};
    const double d = max - min;
    const double saturation = lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
    double hue = 0;
    if (max == r) {
        hue = (g - b) / d + (g < b ? 6 : 0);
    } else if (max == g) {
        hue = (b - r) / d + 2;
    } else {
        hue = (r - g) / d + 4;
    }
    return {hue / 6, saturation, lightness};
}

std::string hslToHex(double hue, double saturation, double lightness) {
    double r = lightness, g = lightness, b = lightness;
    if (saturation != 0) {
        const double q =
            lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
        const double p = 2 * lightness - q;
        const auto channel = [p, q](double t) {
            if (t < 0) t += 1;
            if (t > 1) t -= 1;
            if (t < 1.0 / 6) return p + (q - p) * 6 * t;
            if (t < 1.0 / 2) return q;
            if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
            return p;
        };
        r = channel(hue + 1.0 / 3);
        g = channel(hue);
        b = channel(hue - 1.0 / 3);
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channelByte(r * 255), channelByte(g * 255),
                  channelByte(b * 255));
    return buffer;
}

std::optional<HexTone> HexTone::parse(std::string_view text) {
    const auto channels = parseRgbChannels(text);
    if (!channels) return std::nullopt;
    return rgbToHsl(static_cast<double>(channels->red), static_cast<double>(channels->green),
                    static_cast<double>(channels->blue));
}

std::string HexTone::toHex() const {
    return hslToHex(hue, std::clamp(saturation, 0.0, 1.0), std::clamp(lightness, 0.0, 1.0));
}

std::string ensureMinLightness(std::string_view text, double minimum) {
    const auto tone = HexTone::parse(text);
    if (!tone || tone->lightness >= minimum) return std::string(text);
    return hslToHex(tone->hue, tone->saturation, minimum);
}

std::string separateSideTone(std::string_view text, int target) {
    const auto tone = HexTone::parse(text);
    if (!tone) return std::string(text);
    HexTone moved = *tone;
    if (target == 0) {
        moved.lightness = std::max(tone->lightness - 0.17 * 1.1, 0.2);
        moved.saturation = tone->saturation * 0.82;
        return ensureMinLightness(moved.toHex(), 0.2);
    }
    moved.lightness = std::min(tone->lightness + 0.17 * 1.1, 0.84);
    moved.saturation = tone->saturation * 0.6;
    return ensureMinLightness(moved.toHex(), 0.4);
}

}  // namespace hv
