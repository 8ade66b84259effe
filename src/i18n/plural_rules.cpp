#include "src/i18n/plural_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "src/utils/unicode/code_points.h"

namespace hv {

namespace {

using L = AppLanguage;

constexpr std::string_view kZero = "zero", kOne = "one", kTwo = "two", kFew = "few", kMany = "many",
                           kOther = "other";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An optionally signed run of decimal digits, or "0x" and hexadecimal digits.
bool parseInteger(std::string_view text, double& out) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    int base = 10;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        base = 16;
        body.remove_prefix(2);
    }
    if (body.empty()) return false;
    for (const char c : body) {
        if (base == 10 ? !isDigit(c) : !isHexDigit(c)) return false;
    }
    double value = 0;
    for (const char c : body) {
        const int digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + digit;
    }
    out = negative ? -value : value;
    return true;
}

// A decimal floating-point text: digits with an optional point and exponent, "Infinity" or "NaN".
bool parseDecimal(std::string_view text, double& out) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (body == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    std::size_t i = 0, digits = 0;
    while (i < body.size() && isDigit(body[i])) ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && isDigit(body[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < body.size() && isDigit(body[i])) ++i;
        if (i == start) return false;
    }
    if (i != body.size()) return false;
    const std::string copy(text);
    out = std::strtod(copy.c_str(), nullptr);
    return true;
}

// The visible fraction digits of a non-integer, without trailing zeros, as an integer.
long long fractionDigits(double a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12f", a);
    std::string text(buffer);
    const auto point = text.find('.');
    if (point == std::string::npos) return 0;
    std::string fraction = text.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? 0 : std::stoll(fraction);
}

bool between(long long value, long long low, long long high) {
    return value >= low && value <= high;
}

}  // namespace

bool isFalsyValue(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return true;
        case ui::Json::Kind::boolean:
            return !value.asBool();
        case ui::Json::Kind::integer:
            return value.asInt() == 0;
        case ui::Json::Kind::number:
            return value.asDouble() == 0 || std::isnan(value.asDouble());
        case ui::Json::Kind::string:
            return value.asString().empty();
        default:
            return false;
    }
}

double toNumberValue(const ui::Json& value) {
    if (isFalsyValue(value)) return 0;
    if (value.isNumber()) return value.asDouble();
    if (value.isBool()) return 1;
    if (value.isString()) {
        const std::string_view text = trimScriptWhiteSpace(value.asString());
        double out = 0;
        if (parseInteger(text, out) || parseDecimal(text, out)) return out;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

std::string_view pluralCategory(AppLanguage language, double count) {
    if (!std::isfinite(count)) return kOther;
    const double a = std::fabs(count);
    const double floorA = std::floor(a);
    const bool integer = a == floorA;
    // The digit tests take the remainders of the double itself: fmod is exact, so counts past the
    // range of a 64-bit integer keep their real last digits. i is only compared with small values.
    const double i = floorA;
    const long long i10 = static_cast<long long>(std::fmod(floorA, 10));
    const long long i100 = static_cast<long long>(std::fmod(floorA, 100));
    switch (language) {
        case L::es:
        case L::de:
        case L::tr:
        case L::el:
        case L::et:
        case L::bg:
        case L::hu:
        case L::nl:
        case L::fi:
        case L::sv:
        case L::sq:
        case L::ca:
        case L::deAt:
        case L::enGb:
        case L::eu:
        case L::gl:
        case L::nlBe:
        case L::enBoston:
        case L::az:
        case L::en:
        case L::it:
            return a == 1 ? kOne : kOther;
        case L::zh:
        case L::zhHant:
        case L::ja:
        case L::id:
        case L::ms:
        case L::ko:
            return kOther;
        case L::fr:
        case L::pt:
            return i == 0 || i == 1 ? kOne : kOther;
        case L::da:
            if (a == 1) return kOne;
            if (integer) return kOther;
            return i == 0 || i == 1 ? kOne : kOther;
        case L::esLatam:
        case L::ptPt:
            if (integer && a != 0 && std::fmod(a, 1000000) == 0) return kMany;
            return a == 1 ? kOne : kOther;
        case L::fa:
        case L::hi:
            return i == 0 || a == 1 ? kOne : kOther;
        case L::ru:
        case L::uk:
            if (!integer) return kOther;
            if (i10 == 1 && i100 != 11) return kOne;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return kFew;
            return kMany;
        case L::sr:
        case L::hr:
        case L::bs:
            if (!integer) return kOther;
            if (i10 == 1 && i100 != 11) return kOne;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return kFew;
            return kOther;
        case L::cnr: {
            const long long v = integer ? 0 : fractionDigits(a);
            const long long v10 = integer ? i10 : v % 10, v100 = integer ? i100 : v % 100;
            if (v10 == 1 && v100 != 11) return kOne;
            if (between(v10, 2, 4) && !between(v100, 12, 14)) return kFew;
            return kOther;
        }
        case L::mk:
            if (!integer) return kOther;
            return i10 == 1 && i100 != 11 ? kOne : kOther;
        case L::isIcelandic: {
            const long long v = integer ? 0 : fractionDigits(a);
            const long long v10 = integer ? i10 : v % 10, v100 = integer ? i100 : v % 100;
            return v10 == 1 && v100 != 11 ? kOne : kOther;
        }
        case L::fil:
            if (!integer) return kOther;
            return i <= 3 || (i10 != 4 && i10 != 6 && i10 != 9) ? kOne : kOther;
        case L::sl:
            if (!integer) return kFew;
            if (i100 == 1) return kOne;
            if (i100 == 2) return kTwo;
            if (i100 == 3 || i100 == 4) return kFew;
            return kOther;
        case L::lt:
            if (!integer) return kMany;
            if (i10 == 1 && !between(i100, 11, 19)) return kOne;
            if (i10 >= 2 && !between(i100, 11, 19)) return kFew;
            return kOther;
        case L::lv:
            if (!integer) return kOther;
            if (i10 == 0 || between(i100, 11, 19)) return kZero;
            if (i10 == 1 && i100 != 11) return kOne;
            return kOther;
        case L::pl:
            if (!integer) return kOther;
            if (i == 1) return kOne;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return kFew;
            return kMany;
        case L::he:
            if (!integer) return kOther;
            if (i == 1) return kOne;
            if (i == 2) return kTwo;
            return kOther;
        case L::ro:
            if (!integer) return kFew;
            if (i == 1) return kOne;
            if (i == 0 || between(i100, 1, 19)) return kFew;
            return kOther;
        case L::cs:
        case L::sk:
            if (!integer) return kMany;
            if (i == 1) return kOne;
            if (i >= 2 && i <= 4) return kFew;
            return kOther;
        case L::ar:
            if (a == 0) return kZero;
            if (a == 1) return kOne;
            if (a == 2) return kTwo;
            if (integer && between(i100, 3, 10)) return kFew;
            if (integer && between(i100, 11, 99)) return kMany;
            return kOther;
        case L::mt:
            if (a == 1) return kOne;
            if (a == 2) return kTwo;
            if (integer && (a == 0 || between(i100, 3, 10))) return kFew;
            if (integer && between(i100, 11, 19)) return kMany;
            return kOther;
    }
    return kOther;
}

std::vector<std::string_view> pluralCategoriesFor(AppLanguage language, double count) {
    if (language == L::en || language == L::it) {
        if (count == 0) return {kZero, kOther};
        if (count == 1) return {kOne};
        return {kOther};
    }
    return {pluralCategory(language, count), kOther};
}

}  // namespace hv
