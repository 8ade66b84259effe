#include "src/theme/color_readers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "src/theme/color_helpers.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {

int hexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

std::string withoutFirstHash(std::string_view text) {
    std::string rest(text);
    if (const auto at = rest.find('#'); at != std::string::npos) rest.erase(at, 1);
    return rest;
}

// One hexadecimal integer, the whole text: optional white space, an optional sign, 1 to 16 digits,
// optional white space. The value wraps to 64 bits as the script's integers do.
std::optional<std::uint64_t> hexInteger(std::string_view text) {
    const std::string_view body = ui::trimScriptWhiteSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    if (i == body.size() || body.size() - i > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < body.size(); ++i) {
        const int digit = hexDigit(static_cast<unsigned char>(body[i]));
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return negative ? ~value + 1 : value;
}

// parseInt(pair, 16): leading white space, an optional sign, the longest run of hexadecimal digits;
// not-a-number without digits.
double parseIntHex(std::u32string_view pair) {
    std::size_t i = 0;
    while (i < pair.size() && ui::isScriptWhiteSpace(pair[i])) ++i;
    double sign = 1;
    if (i < pair.size() && (pair[i] == U'+' || pair[i] == U'-')) sign = pair[i++] == U'-' ? -1 : 1;
    double value = 0;
    bool any = false;
    for (; i < pair.size() && hexDigit(pair[i]) >= 0; ++i) {
        value = value * 16 + hexDigit(pair[i]);
        any = true;
    }
    return any ? sign * value : std::numeric_limits<double>::quiet_NaN();
}

// The text as UTF-16 code units (each unit one element), since the picker counts characters so.
std::u32string utf16Units(std::string_view text) {
    std::u32string units;
    for (std::size_t i = 0; i < text.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        i += cp.length;
        if (cp.value >= 0x10000) {
            const char32_t v = cp.value - 0x10000;
            units.push_back(0xD800 + (v >> 10));
            units.push_back(0xDC00 + (v & 0x3FF));
        } else {
            units.push_back(cp.value);
        }
    }
    return units;
}

ui::Color toneColor(const HexTone& tone, double saturationCap, double lightness) {
    return hexColorOrBlack(HexTone{tone.hue, std::min(tone.saturation, saturationCap), lightness}.toHex());
}

}  // namespace

std::optional<ui::Color> readHexColor(std::string_view text) {
    const auto value = hexInteger(withoutFirstHash(text));
    if (!value) return std::nullopt;
    return ui::Color::fromARGB(255, static_cast<int>((*value >> 16) & 0xFF),
                               static_cast<int>((*value >> 8) & 0xFF), static_cast<int>(*value & 0xFF));
}

ui::Color arenaIdentityColor(std::string_view text) {
    return readHexColor(text).value_or(ui::Color(0xFFEB8E27));
}

ui::Color colorPickerPreviewColor(std::string_view text) {
    return readHexColor(text).value_or(ui::Color::black());
}

ui::Color playerPreviewJerseyColor(std::string_view text) {
    return readHexColor(text).value_or(ui::Color(0xFF888888));
}

Hsv hexToHsv(std::string_view text) {
    const std::u32string units = utf16Units(withoutFirstHash(text));
    if (units.size() < 6) return {0, 0, 0};
    const std::u32string_view view(units);
    const double r = parseIntHex(view.substr(0, 2)) / 255;
    const double g = parseIntHex(view.substr(2, 2)) / 255;
    const double b = parseIntHex(view.substr(4, 2)) / 255;
    if (std::isnan(r) || std::isnan(g) || std::isnan(b)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan};
    }
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    double hue = 0;
    if (delta != 0) {
        if (max == r) {
            hue = std::fmod((g - b) / delta, 6.0);
        } else if (max == g) {
            hue = (b - r) / delta + 2;
        } else {
            hue = (r - g) / delta + 4;
        }
        hue *= 60;
        if (hue < 0) hue += 360;
    }
    return {hue, max == 0 ? 0 : delta / max, max};
}

BoardEnd boardEnd(std::string_view clubColor, bool lightTheme) {
    const HexTone tone = HexTone::parse(clubColor).value_or(HexTone{0, 0, 0.5});
    const ui::Color teamColor = hexColorOrBlack(clubColor);
    const ui::Color darkBase(0xFF101518);
    BoardEnd end{.teamColor = teamColor,
                 .panel = lightTheme ? mixColors(darkBase, teamColor, 0.12) : toneColor(tone, 0.46, 0.22),
                 .accent = toneColor(tone, 0.44, 0.51),
                 .shades = {},
                 .label = textColorOnBackground(clubColor)};
    if (lightTheme) {
        end.shades = {mixColors(darkBase, teamColor, 0.12), mixColors(darkBase, teamColor, 0.08),
                      mixColors(darkBase, teamColor, 0.04), mixColors(darkBase, teamColor, 0.02)};
    } else {
        end.shades = {toneColor(tone, 0.46, 0.22), toneColor(tone, 0.42, 0.175), toneColor(tone, 0.34, 0.132),
                      toneColor(tone, 0.22, 0.098)};
    }
    return end;
}

}  // namespace hv
