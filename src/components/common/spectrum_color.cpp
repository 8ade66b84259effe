#include "src/components/common/spectrum_color.h"

#include <cmath>
#include <cstdint>

#include "toolkit/core/json.h"

namespace hv {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the first "#" goes; what stands before it stays part of the text.
std::string withoutHash(std::string_view text) {
    std::string rest(text);
    if (const std::size_t hash = rest.find('#'); hash != std::string::npos) rest.erase(hash, 1);
    return rest;
}

double unitOrZero(double v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }  // NaN gives 0

char upperHex(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string channelHex(double channel) {
    // Held to 0..1 first, so the whole number is always 0..255.
    const int byte = static_cast<int>(std::floor(unitOrZero(channel) * 255 + 0.5));
    return {upperHex(byte >> 4), upperHex(byte)};
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

Hsv Hsv::copyWith(std::optional<double> newH, std::optional<double> newS, std::optional<double> newV) const {
    return {newH.value_or(h), newS.value_or(s), newV.value_or(v)};
}

std::string Hsv::toString() const {
    return "Hsv(" + ui::jsNumberToString(h) + ", " + ui::jsNumberToString(s) + ", " + ui::jsNumberToString(v) + ")";
}

double parseHexLikeScript(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0;
    bool any = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + hexDigit(text[i]);
        any = true;
    }
    if (!any) return NAN;
    return negative ? -value : value;
}

std::optional<Hsv> readHsvFromHex(std::string_view text) {
    const std::string digits = withoutHash(text);
    if (digits.size() < 6) return Hsv{};
    const double r = parseHexLikeScript(std::string_view(digits).substr(0, 2)) / 255;
    const double g = parseHexLikeScript(std::string_view(digits).substr(2, 2)) / 255;
    const double b = parseHexLikeScript(std::string_view(digits).substr(4, 2)) / 255;
    if (std::isnan(r) || std::isnan(g) || std::isnan(b)) return std::nullopt;
    const double max = std::fmax(r, std::fmax(g, b));
    const double min = std::fmin(r, std::fmin(g, b));
    const double d = max - min;
    double h = 0;
    if (d != 0) {
        if (max == r) {
            const double q = (g - b) / d;
            h = q - 6 * std::trunc(q / 6);
        } else if (max == g) {
            h = (b - r) / d + 2;
        } else {
            h = (r - g) / d + 4;
        }
        h *= 60;
        if (h < 0) h += 360;
    }
    return Hsv{h, max == 0 ? 0 : d / max, max};
}

Hsv hsvFromHex(std::string_view text) { return readHsvFromHex(text).value_or(Hsv{}); }

std::string hsvToHex(const Hsv& hsv) {
    const double s = unitOrZero(hsv.s);
    const double v = unitOrZero(hsv.v);
    double h = std::isfinite(hsv.h) ? std::fmod(hsv.h, 360.0) : 0;
    if (h < 0) h += 360;
    const double c = s * v;
    const double k = h / 60 - std::trunc(h / 120) * 2;
    const double x = (1 - std::abs(k - 1)) * c;
    const double m = v - c;
    double r = c, g = 0, b = x;
    if (h < 60) {
        r = c, g = x, b = 0;
    } else if (h < 120) {
        r = x, g = c, b = 0;
    } else if (h < 180) {
        r = 0, g = c, b = x;
    } else if (h < 240) {
        r = 0, g = x, b = c;
    } else if (h < 300) {
        r = x, g = 0, b = c;
    }
    return "#" + channelHex(r + m) + channelHex(g + m) + channelHex(b + m);
}

ui::Color colorFromHex(std::string_view text) {
    const std::string digits = withoutHash(text);
    std::uint64_t value = 0;  // only the low 24 bits are used, so wrapping is harmless
    bool ok = !digits.empty();
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            ok = false;
            break;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    const std::uint32_t rgb = ok ? static_cast<std::uint32_t>(value & 0xFFFFFF) : 0;
    return ui::Color(0xFF000000u | rgb);
}

std::optional<PadFractions> padPickFractions(double x, double y, double width, double height, bool strictBounds) {
    if (strictBounds && (x < -10 || x > width + 10 || y < -10 || y > height + 10)) return std::nullopt;
    const double fx = x / (width > 1 ? width : 1);
    const double fy = y / (height > 1 ? height : 1);
    return PadFractions{unitOrZero(fx), unitOrZero(fy)};
}

SpectrumPickerModel::SpectrumPickerModel(std::string_view value) : hsv_(hsvFromHex(value)), lastEmit_(value) {}

void SpectrumPickerModel::takeValue(std::string_view value) {
    if (equalIgnoringCase(value, lastEmit_)) return;
    lastEmit_ = std::string(value);
    if (const std::optional<Hsv> read = readHsvFromHex(value)) hsv_ = *read;
}

std::string SpectrumPickerModel::pickPad(PadFractions at) { return report(hsv_.copyWith(std::nullopt, at.x, 1 - at.y)); }

std::string SpectrumPickerModel::pickHue(double xFraction) { return report(hsv_.copyWith(unitOrZero(xFraction) * 360)); }

std::string SpectrumPickerModel::report(const Hsv& next) {
    hsv_ = next;
    lastEmit_ = hsvToHex(hsv_);
    return lastEmit_;
}

}  // namespace hv
