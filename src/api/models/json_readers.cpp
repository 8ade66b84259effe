#include "src/api/models/json_readers.h"

#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace hv {
namespace {

const ui::JsonObject& emptyObject() {
    static const ui::JsonObject empty;
    return empty;
}

// Length of the white-space character at the start of `s` (ASCII and the Unicode spaces the server
// runtime's trim removes), or 0.
std::size_t leadingSpace(std::string_view s) noexcept {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    auto starts = [&](std::string_view p) { return s.substr(0, p.size()) == p; };
    if (starts("\xC2\x85") || starts("\xC2\xA0")) return 2;
    static constexpr std::string_view three[] = {"\xE1\x9A\x80", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                                 "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
                                                 "\xEF\xBB\xBF"};
    for (std::string_view p : three)
        if (starts(p)) return 3;
    // U+2000 to U+200A
    if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80 &&
        static_cast<unsigned char>(s[2]) >= 0x80 && static_cast<unsigned char>(s[2]) <= 0x8A)
        return 3;
    return 0;
}

std::size_t trailingSpace(std::string_view s) noexcept {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s.back());
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    for (std::size_t n : {std::size_t{2}, std::size_t{3}}) {
        if (s.size() >= n && leadingSpace(s.substr(s.size() - n)) == n) return n;
    }
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        if (s.size() > 16) return std::nullopt;
        std::uint64_t v = 0;
        for (char c : s) {
            const int h = hexValue(c);
            if (h < 0) return std::nullopt;
            v = v * 16 + static_cast<std::uint64_t>(h);
        }
        // Hexadecimal literals cover the whole 64-bit pattern, as in the server runtime.
        const std::uint64_t r = negative ? (~v + 1) : v;
        return static_cast<std::int64_t>(r);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    const std::uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (v > (limit - d) / 10) return std::nullopt;  // too large for an integer: try as a double
        v = v * 10 + d;
    }
    if (negative) return v == 9223372036854775808ULL ? INT64_MIN : -static_cast<std::int64_t>(v);
    return static_cast<std::int64_t>(v);
}

// Sign? ( "NaN" | "Infinity" | Digits ("." Digits?)? Exponent? | "." Digits Exponent? )
bool isDoubleLiteral(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::string_view rest = s.substr(i);
    if (rest == "NaN" || rest == "Infinity") return true;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// strtod in the "C" locale: the process locale may use a decimal comma.
double parseDoubleC(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

}  // namespace

std::string_view trimUnicodeSpace(std::string_view s) noexcept {
    while (std::size_t n = leadingSpace(s)) s.remove_prefix(n);
    while (std::size_t n = trailingSpace(s)) s.remove_suffix(n);
    return s;
}

const ui::JsonObject& jsonMap(const ui::Json& value) noexcept {
    return value.isObject() ? value.asObject() : emptyObject();
}

std::optional<std::string> jsonStringOrNull(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::formatJsonDouble(value.asDouble());
        case ui::Json::Kind::boolean:
            return std::string(value.asBool() ? "true" : "false");
        default:
            return std::nullopt;
    }
}

std::string jsonString(const ui::Json& value, std::string_view fallback) {
    // The common case without the optional of jsonStringOrNull: every text field comes through here.
    if (value.isString()) return value.asString();
    if (auto s = jsonStringOrNull(value)) return std::move(*s);
    return std::string(fallback);
}

bool jsonBool(const ui::Json& value, bool fallback) noexcept {
    return value.isBool() ? value.asBool() : fallback;
}

std::optional<bool> jsonBoolOrNull(const ui::Json& value) noexcept {
    if (value.isBool()) return value.asBool();
    return std::nullopt;
}

std::optional<JsNum> parseJsNumber(std::string_view text) noexcept {
    const std::string_view s = trimUnicodeSpace(text);
    if (s.empty()) return std::nullopt;
    if (auto i = parseInteger(s)) return JsNum(*i);
    if (!isDoubleLiteral(s)) return std::nullopt;
    std::size_t signLength = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const bool negative = s[0] == '-';
    const std::string_view body = s.substr(signLength);
    if (body == "NaN") return JsNum(std::numeric_limits<double>::quiet_NaN());
    if (body == "Infinity") {
        const double inf = std::numeric_limits<double>::infinity();
        return JsNum(negative ? -inf : inf);
    }
    try {
        return JsNum(parseDoubleC(std::string(s)));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> jsonIntOrNull(const ui::Json& value) noexcept {
    const std::optional<JsNum> n = jsonNumOrNull(value);
    if (!n || !n->isFinite()) return std::nullopt;
    return n->toInt();
}

std::int64_t jsonInt(const ui::Json& value, std::int64_t fallback) noexcept {
    if (auto i = jsonIntOrNull(value)) return *i;
    return fallback;
}

ui::JsonObject withoutNullValues(const ui::JsonObject& map) {
    ui::JsonObject out;
    out.reserve(map.size());
    for (const auto& [key, value] : map)
        if (!value.isNull()) out.set(key, value);
    return out;
}

}  // namespace hv
