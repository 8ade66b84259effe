// Number printing in the two styles the client needs: the server runtime's double.toString (used in
// JSON text) and a browser's Number.prototype.toString (used where a script would print a number).
// Both start from the shortest digits that read back to the same double and differ only in the
// final layout.

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "toolkit/core/json.h"

namespace ui {
namespace {

// value == 0.d1d2...dk x 10^n, with the fewest digits k that read back to the same double.
struct ShortestDigits {
    char digits[24];
    int k = 0;
    int n = 0;
    bool negative = false;
};

ShortestDigits shortestDigits(double value) {
    // Scientific form gives the digits and the exponent without guessing at the layout:
    // "[-]d[.ddd]e(+|-)xx".
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    ShortestDigits out;
    const char* p = text;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    out.digits[out.k++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e') out.digits[out.k++] = *p++;
    }
    ++p;  // 'e'
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    while (p < result.ptr) exponent = exponent * 10 + (*p++ - '0');
    out.n = (negativeExponent ? -exponent : exponent) + 1;
    return out;
}

char* writeExponent(char* p, int exponent) {
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    return std::to_chars(p, p + 4, exponent < 0 ? -exponent : exponent).ptr;
}

// The layout of ECMAScript's Number::toString for finite values; `wholeSuffix` adds ".0" to values
// printed without a fraction or exponent, and `signedZero` keeps the sign of -0.0.
std::size_t layout(double value, char* out, bool wholeSuffix, bool signedZero) {
    const ShortestDigits d = shortestDigits(value);
    char* p = out;
    if (d.negative && (signedZero || value != 0.0)) *p++ = '-';
    const int k = d.k;
    const int n = d.n;
    if (k <= n && n <= 21) {
        std::memcpy(p, d.digits, k);
        p += k;
        std::memset(p, '0', n - k);
        p += n - k;
        if (wholeSuffix) {
            *p++ = '.';
            *p++ = '0';
        }
    } else if (0 < n && n <= 21) {
        std::memcpy(p, d.digits, n);
        p += n;
        *p++ = '.';
        std::memcpy(p, d.digits + n, k - n);
        p += k - n;
    } else if (-6 < n && n <= 0) {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', -n);
        p += -n;
        std::memcpy(p, d.digits, k);
        p += k;
    } else {
        *p++ = d.digits[0];
        if (k > 1) {
            *p++ = '.';
            std::memcpy(p, d.digits + 1, k - 1);
            p += k - 1;
        }
        p = writeExponent(p, n - 1);
    }
    return static_cast<std::size_t>(p - out);
}

std::size_t writeNonFinite(double value, char* out) {
    const char* text = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

}  // namespace

namespace json_detail {

std::size_t formatJsonDoubleTo(double value, char* out) noexcept {
    if (!std::isfinite(value)) return writeNonFinite(value, out);
    return layout(value, out, /*wholeSuffix=*/true, /*signedZero=*/true);
}

}  // namespace json_detail

std::string formatJsonDouble(double value) {
    char buffer[32];
    return std::string(buffer, json_detail::formatJsonDoubleTo(value, buffer));
}

std::string jsNumberToString(double value) {
    char buffer[32];
    const std::size_t length = std::isfinite(value)
                                   ? layout(value, buffer, /*wholeSuffix=*/false, /*signedZero=*/false)
                                   : writeNonFinite(value, buffer);
    return std::string(buffer, length);
}

}  // namespace ui
