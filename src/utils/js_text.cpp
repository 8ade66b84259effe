#include "src/utils/js_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace hv {

namespace {

// Decodes one UTF-8 character at `at`; returns its length (1 for a malformed byte, read as U+FFFD).
std::size_t decodeAt(std::string_view text, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        out = 0xFFFD;
        return 1;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            out = 0xFFFD;
            return 1;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    out = value;
    return length;
}

}  // namespace

bool isJsWhiteSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::string jsTrim(std::string_view text) {
    std::size_t start = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeAt(text, at, c);
        if (!isJsWhiteSpace(c)) {
            if (start == text.size()) start = at;
            end = at + length;
        }
        at += length;
    }
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

ui::Json parseLeadingInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t c = 0;
        const std::size_t length = decodeAt(text, at, c);
        if (!isJsWhiteSpace(c)) break;
        at += length;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::size_t digitsStart = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == digitsStart) return ui::Json(std::numeric_limits<double>::quiet_NaN());
    const std::string_view digits = text.substr(digitsStart, at - digitsStart);

    std::uint64_t value = 0;
    bool fits = true;
    for (char d : digits) {
        const auto digit = static_cast<std::uint64_t>(d - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            fits = false;
            break;
        }
        value = value * 10 + digit;
    }
    constexpr auto maxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (fits && value <= maxMagnitude) {
        const auto magnitude = static_cast<std::int64_t>(value);
        return ui::Json(negative ? -magnitude : magnitude);
    }
    const double real = std::strtod(std::string(digits).c_str(), nullptr);
    return ui::Json(negative ? -real : real);
}

}  // namespace hv
