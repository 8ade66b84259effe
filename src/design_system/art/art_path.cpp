#include "src/design_system/art/art_path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numbers>

namespace hv {

namespace {

std::string describe(const std::string& message, const std::string& source,
                     std::optional<std::size_t> offset) {
    std::string out = message;
    if (offset) out += " at offset " + std::to_string(*offset);
    out += " in \"" + (source.size() > 80 ? source.substr(0, 80) + "..." : source) + "\"";
    return out;
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int operandCount(char verb) {
    switch (verb) {
        case 'M':
        case 'L':
            return 2;
        case 'C':
            return 6;
        case 'Q':
            return 4;
        case 'A':
            return 7;
        case 'O':
        case 'R':
            return 4;
        case 'U':
            return 6;
        case 'Z':
            return 0;
        default:
            return -1;
    }
}

// Sign, digits with an optional fraction (a leading point allowed), an optional exponent with "e".
bool isDecimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && t[i] == 'e') {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

// The power of ten of the first significant digit of a valid unsigned decimal ("0.001" is -3, "12e5"
// is 6); only its sign matters, so a long exponent saturates.
long long decimalMagnitude(std::string_view t) {
    const std::size_t e = t.find('e');
    const std::string_view mantissa = t.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = t.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // A digit before the point at index i stands for 10^(point - 1 - i), one after it for 10^(point - i).
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0') continue;
        const auto index = static_cast<long long>(i);
        return exponent + point - index - (index < point ? 1 : 0);
    }
    return exponent;  // all zeros: never out of range
}

double toDouble(std::string_view token) {
    if (!isDecimal(token)) throw ArtPathFormatError("Invalid double", std::string(token), std::nullopt);
    std::string_view t = token;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Out-of-range magnitudes become infinity or zero, as a decimal conversion gives them.
    if (ec == std::errc::result_out_of_range) {
        value = decimalMagnitude(t) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != t.data() + t.size()) {
        throw ArtPathFormatError("Invalid double", std::string(token), std::nullopt);
    }
    return negative ? -value : value;
}

}  // namespace

ArtPathFormatError::ArtPathFormatError(std::string message, std::string source,
                                       std::optional<std::size_t> offset)
    : ui::FormatError(describe(message, source, offset)),
      message_(std::move(message)),
      source_(std::move(source)),
      offset_(offset) {}

ui::Path parseArtPath(std::string_view text) {
    ui::Path path;
    path.setFillType(ui::PathFillType::nonZero);
    std::array<double, 7> v{};
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char verb = text[i];
        if (verb == ' ') {
            ++i;
            continue;
        }
        const int count = operandCount(verb);
        if (count < 0) throw ArtPathFormatError("Unknown art path verb", std::string(text), i);
        ++i;
        for (int k = 0; k < count; ++k) {
            while (i < n && text[i] == ' ') ++i;
            const std::size_t start = i;
            while (i < n && text[i] != ' ' && !isUpper(text[i])) ++i;
            if (i == start) throw ArtPathFormatError("Missing art path number", std::string(text), start);
            v[std::size_t(k)] = toDouble(text.substr(start, i - start));
        }
        switch (verb) {
            case 'M':
                path.moveTo(v[0], v[1]);
                break;
            case 'L':
                path.lineTo(v[0], v[1]);
                break;
            case 'C':
                path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case 'Q':
                path.quadraticBezierTo(v[0], v[1], v[2], v[3]);
                break;
            case 'A':
                path.arcToPoint({v[5], v[6]}, ui::Radius{v[0], v[1]}, v[2] * std::numbers::pi / 180.0,
                                v[3] != 0, v[4] != 0);
                break;
            case 'O':
                path.addOval(ui::Rect::fromLTRB(v[0], v[1], v[2], v[3]));
                break;
            case 'R':
                path.addRect(ui::Rect::fromLTRB(v[0], v[1], v[2], v[3]));
                break;
            case 'U':
                path.addRRect(ui::RRect::fromLTRBXY(v[0], v[1], v[2], v[3], v[4], v[5]));
                break;
            case 'Z':
                path.close();
                break;
        }
    }
    return path;
}

}  // namespace hv
