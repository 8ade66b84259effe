#include "src/nav/nav_support.h"

#include <algorithm>

namespace hv::nav_detail {

namespace {

// Decodes one character of well-formed UTF-8 at `at`; returns 0 when the bytes there are ill-formed.
std::size_t decodeWellFormed(std::string_view bytes, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(at + i);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (c < min || c > max) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    out = value;
    return length;
}

}  // namespace

int compareCodeUnits(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = 0;
        char32_t cb = 0;
        const std::size_t la = decodeWellFormed(a, i, ca);
        const std::size_t lb = decodeWellFormed(b, j, cb);
        if (la == 0) ca = static_cast<unsigned char>(a[i]);
        if (lb == 0) cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) {
            // Characters beyond the basic plane are compared by their leading surrogate.
            const auto unit = [](char32_t c) { return c >= 0x10000 ? 0xD800 + ((c - 0x10000) >> 10) : c; };
            const char32_t ua = unit(ca);
            const char32_t ub = unit(cb);
            if (ua != ub) return ua < ub ? -1 : 1;
            const auto trail = [](char32_t c) { return 0xDC00 + ((c - 0x10000) & 0x3FF); };
            return trail(ca) < trail(cb) ? -1 : 1;
        }
        i += la == 0 ? 1 : la;
        j += lb == 0 ? 1 : lb;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::size_t validUtf8PrefixLength(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        char32_t c = 0;
        const std::size_t length = decodeWellFormed(bytes, at, c);
        if (length == 0) break;
        at += length;
    }
    return at;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace hv::nav_detail
