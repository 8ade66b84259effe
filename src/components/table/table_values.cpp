#include "src/components/table/table_values.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "src/components/common/date_presets.h"
#include "src/i18n/number_format.h"
#include "src/utils/js_date.h"
#include "toolkit/core/script_text.h"

namespace hv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t millisecondsOf(TableDateTime t) { return floorDiv(t.microseconds, 1000); }

// "0x1F", "0o17", "0b101": the script's radix literals; digits not valid in the base read as NaN.
std::optional<double> radixNumberOf(std::string_view text) {
    if (text.size() < 3 || text[0] != '0') return std::nullopt;
    int base = 0;
    switch (text[1]) {
        case 'x': case 'X': base = 16; break;
        case 'o': case 'O': base = 8; break;
        case 'b': case 'B': base = 2; break;
        default: return std::nullopt;
    }
    double total = 0;  // a double, as the script accumulates: long literals lose precision, never wrap
    bool valid = true;
    for (char c : text.substr(2)) {
        int digit = 0;
        if (isDigit(c)) digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;  // not a radix literal at all
        if (digit >= base) valid = false;
        total = total * base + digit;
    }
    return valid ? total : kNaN;
}

// [+-]?(\d+\.?\d*|\.\d+) with an optional exponent when `exponent`; the whole text must match.
bool isPlainDecimal(std::string_view text, bool exponent) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t intDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++intDigits;
    std::size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0) return false;
    if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == text.size();
}

// Reads a text that passed isPlainDecimal; out-of-range values become infinities or zeros.
double readDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        const std::size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? 0.0 : kInfinity;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return kNaN;
    }
    return negative ? -value : value;
}

std::string twoDigits(std::int64_t v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    return s.size() < 2 ? "0" + s : s;
}

std::string padded(std::int64_t v, std::size_t width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

std::string localZoneName(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(ms, 1000));
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr || parts.tm_zone == nullptr) return "UTC";
    return parts.tm_zone;
}

std::string dateTimeText(TableDateTime t) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::int64_t ms = millisecondsOf(t);
    const std::int64_t offset = localOffsetMs(ms);
    const DateTimeParts p = localParts(ms);
    // 1970-01-01 was a Thursday.
    const std::int64_t localDays = floorDiv(ms + offset, 86400000);
    const std::int64_t weekday = ((localDays + 4) % 7 + 7) % 7;
    const std::int64_t offsetMinutes = offset / 60000;
    std::string out = std::string(kDays[weekday]) + " " + kMonths[p.month - 1] + " " + twoDigits(p.day) + " ";
    out += (p.year < 0 ? "-" : "") + padded(p.year, 4) + " ";
    out += twoDigits(p.hour) + ":" + twoDigits(p.minute) + ":" + twoDigits(p.second);
    out += " GMT";
    out += offsetMinutes < 0 ? "-" : "+";
    out += twoDigits(std::abs(offsetMinutes) / 60) + twoDigits(std::abs(offsetMinutes) % 60);
    out += " (" + localZoneName(ms) + ")";
    return out;
}

std::string isoText(TableDateTime t) {
    const std::int64_t ms = millisecondsOf(t);
    const std::int64_t micros = t.microseconds - ms * 1000;
    const DateTimeParts p = utcParts(ms);
    std::string out;
    if (p.year >= -9999 && p.year <= 9999) {
        out = (p.year < 0 ? "-" : "") + padded(p.year, 4);
    } else {
        out = (p.year < 0 ? "-" : "+") + padded(p.year, 6);
    }
    out += "-" + twoDigits(p.month) + "-" + twoDigits(p.day) + "T" + twoDigits(p.hour) + ":" + twoDigits(p.minute) +
           ":" + twoDigits(p.second) + "." + padded(p.millisecond, 3);
    if (micros != 0) out += padded(micros, 3);
    return out + "Z";
}

// Reads exactly `count` ASCII digits at `i`.
std::optional<int> digitsAt(std::string_view text, std::size_t& i, std::size_t count) {
    if (i + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!isDigit(text[i + k])) return std::nullopt;
        value = value * 10 + (text[i + k] - '0');
    }
    i += count;
    return value;
}

}  // namespace

double tableNumberOf(const TableValue& value) {
    if (const bool* b = value.get<bool>()) return *b ? 1 : 0;
    if (const std::int64_t* i = value.get<std::int64_t>()) return static_cast<double>(*i);
    if (const double* d = value.get<double>()) return *d;
    if (const TableDateTime* t = value.get<TableDateTime>()) return static_cast<double>(millisecondsOf(*t));
    if (const TableValue::List* list = value.get<TableValue::List>()) {
        if (list->empty()) return 0;
        if (list->size() == 1) return tableNumberOf(TableValue(tableValueText(list->front())));
        return kNaN;
    }
    const std::string* text = value.get<std::string>();
    if (text == nullptr) return kNaN;
    const std::string_view trimmed = ui::trimScriptWhiteSpace(*text);
    if (trimmed.empty()) return 0;
    if (trimmed == "Infinity" || trimmed == "+Infinity") return kInfinity;
    if (trimmed == "-Infinity") return -kInfinity;
    if (std::optional<double> radix = radixNumberOf(trimmed)) return *radix;
    if (!isPlainDecimal(trimmed, /*exponent*/ true)) return kNaN;
    // A point at the end or before the exponent reads as ".0" ("1." and "1.e3").
    std::string normal;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        normal.push_back(trimmed[i]);
        if (trimmed[i] == '.' && (i + 1 == trimmed.size() || trimmed[i + 1] == 'e' || trimmed[i + 1] == 'E')) {
            normal.push_back('0');
        }
    }
    return readDecimal(normal);
}

std::string tableValueText(const TableValue& value) {
    if (value.isNone()) return "null";
    if (const bool* b = value.get<bool>()) return *b ? "true" : "false";
    if (const std::int64_t* i = value.get<std::int64_t>()) return std::to_string(*i);
    if (const double* d = value.get<double>()) return ui::jsNumberToString(*d);
    if (const std::string* s = value.get<std::string>()) return *s;
    if (const TableDateTime* t = value.get<TableDateTime>()) return dateTimeText(*t);
    if (const TableValue::List* list = value.get<TableValue::List>()) {
        std::string out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i > 0) out += ",";
            if (!(*list)[i].isNone()) out += tableValueText((*list)[i]);
        }
        return out;
    }
    return "[object Object]";
}

bool isTruthyValue(const TableValue& value) {
    if (value.isNone()) return false;
    if (const bool* b = value.get<bool>()) return *b;
    if (const std::int64_t* i = value.get<std::int64_t>()) return *i != 0;
    if (const double* d = value.get<double>()) return *d != 0 && !std::isnan(*d);
    if (const std::string* s = value.get<std::string>()) return !s->empty();
    return true;
}

std::optional<TableValue::Map> valueMapOf(const TableValue& value) {
    if (const TableValue::Map* map = value.get<TableValue::Map>()) return *map;
    if (const TableValue::Object* object = value.get<TableValue::Object>()) {
        std::optional<ui::Json> json;
        try {
            json = (*object)->toJson();
        } catch (...) {
            return std::nullopt;
        }
        if (!json || !json->isObject()) return std::nullopt;
        return valueMapOf(TableValue::fromJson(*json));
    }
    return std::nullopt;
}

const TableValue* mapEntry(const TableValue::Map& map, std::string_view key) {
    for (const auto& [name, entry] : map) {
        if (name == key) return &entry;
    }
    return nullptr;
}

ui::Json tableJsonable(const TableValue& value) {
    if (value.isNone()) return ui::Json();
    if (const bool* b = value.get<bool>()) return ui::Json(*b);
    if (const std::int64_t* i = value.get<std::int64_t>()) return ui::Json(*i);
    if (const double* d = value.get<double>()) return std::isfinite(*d) ? ui::Json(*d) : ui::Json();
    if (const std::string* s = value.get<std::string>()) return ui::Json(*s);
    if (const TableDateTime* t = value.get<TableDateTime>()) return ui::Json(isoText(*t));
    if (const TableValue::List* list = value.get<TableValue::List>()) {
        ui::JsonArray items;
        for (const TableValue& item : *list) items.push_back(tableJsonable(item));
        return ui::Json(std::move(items));
    }
    ui::JsonObject out;
    if (std::optional<TableValue::Map> map = valueMapOf(value)) {
        for (const auto& [key, entry] : *map) {
            if (!entry.isNone()) out.set(key, tableJsonable(entry));
        }
    }
    return ui::Json(std::move(out));
}

std::string tableJsonText(const TableValue& value) {
    try {
        return tableJsonable(value).dump();
    } catch (const std::exception&) {
        return tableValueText(value);
    }
}

std::optional<TableDateTime> parseTableDate(std::string_view input) {
    const std::string_view text = ui::trimScriptWhiteSpace(input);
    std::size_t i = 0;
    std::int64_t year = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        const bool negative = text[0] == '-';
        ++i;
        std::optional<int> hi = digitsAt(text, i, 3);
        std::optional<int> lo = hi ? digitsAt(text, i, 3) : std::nullopt;
        if (!lo) return std::nullopt;
        year = (std::int64_t{*hi} * 1000 + *lo) * (negative ? -1 : 1);
    } else {
        std::optional<int> y = digitsAt(text, i, 4);
        if (!y) return std::nullopt;
        year = *y;
    }
    int month = 1;
    int day = 1;
    if (i < text.size() && text[i] == '-') {
        ++i;
        std::optional<int> m = digitsAt(text, i, 2);
        if (!m) return std::nullopt;
        month = *m;
        if (i < text.size() && text[i] == '-') {
            ++i;
            std::optional<int> d = digitsAt(text, i, 2);
            if (!d) return std::nullopt;
            day = *d;
        }
    }
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    std::int64_t micros = 0;
    bool fractionZero = true;
    std::optional<std::int64_t> zoneOffsetMinutes;
    if (i < text.size()) {
        if (text[i] != 'T' && text[i] != 't' && text[i] != ' ') return std::nullopt;
        ++i;
        hasTime = true;
        std::optional<int> h = digitsAt(text, i, 2);
        if (!h || i >= text.size() || text[i] != ':') return std::nullopt;
        ++i;
        std::optional<int> mi = digitsAt(text, i, 2);
        if (!mi) return std::nullopt;
        hour = *h;
        minute = *mi;
        if (i < text.size() && text[i] == ':') {
            ++i;
            std::optional<int> s = digitsAt(text, i, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (i < text.size() && text[i] == '.') {
                ++i;
                const std::size_t start = i;
                while (i < text.size() && isDigit(text[i])) ++i;
                if (i == start) return std::nullopt;
                std::string digits(text.substr(start, i - start));
                for (char c : digits) fractionZero = fractionZero && c == '0';
                digits = digits.substr(0, 6);
                digits.append(6 - digits.size(), '0');
                micros = std::stoll(digits);
            }
        }
        if (i < text.size()) {
            if (text[i] == 'Z' || text[i] == 'z') {
                ++i;
                zoneOffsetMinutes = 0;
            } else if (text[i] == '+' || text[i] == '-') {
                const int sign = text[i] == '-' ? -1 : 1;
                ++i;
                std::optional<int> zh = digitsAt(text, i, 2);
                if (!zh) return std::nullopt;
                if (i < text.size() && text[i] == ':') ++i;
                std::optional<int> zm = digitsAt(text, i, 2);
                if (!zm) return std::nullopt;
                zoneOffsetMinutes = sign * (std::int64_t{*zh} * 60 + *zm);
            } else {
                return std::nullopt;
            }
        }
        if (i != text.size()) return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hasTime) {
        if (minute > 59 || second > 59 || hour > 24) return std::nullopt;
        if (hour == 24 && (minute != 0 || second != 0 || !fractionZero)) return std::nullopt;
    }
    std::int64_t ms = 0;
    if (!zoneOffsetMinutes) {
        ms = localMsFromParts(year, month, day, hour, minute, second);
    } else {
        ms = utcMsFromParts(year, month, day, hour, minute, second) - *zoneOffsetMinutes * 60000;
    }
    return TableDateTime{ms * 1000 + micros};
}

std::string formatTableCellText(const TableValue& value, TableColumnType type, std::optional<int> fractionDigits) {
    if (value.isNone()) return std::string(kTableEmptyMarker);
    if (const std::string* s = value.get<std::string>(); s != nullptr && s->empty()) {
        return std::string(kTableEmptyMarker);
    }
    switch (type) {
        case TableColumnType::integer:
            return formatDecimal(tableNumberOf(value), 0, 0);
        case TableColumnType::number:
            return formatDecimal(tableNumberOf(value), fractionDigits.value_or(1), fractionDigits.value_or(0));
        case TableColumnType::percentage: {
            const double n = tableNumberOf(value);
            return std::isfinite(n) ? formatPercentOrDash(n, fractionDigits.value_or(1)) : tableValueText(value);
        }
        case TableColumnType::currency: {
            const double n = tableNumberOf(value);
            const int digits = fractionDigits.value_or(0);
            return std::isfinite(n) ? formatUsd(n, digits, digits) : tableValueText(value);
        }
        case TableColumnType::date:
        case TableColumnType::datetime: {
            std::optional<TableDateTime> when;
            if (const TableDateTime* t = value.get<TableDateTime>()) when = *t;
            else when = parseTableDate(tableValueText(value));
            if (!when) return tableValueText(value);
            return formatDateWithPreset(millisecondsOf(*when), type == TableColumnType::date
                                                                 ? HvDatePreset::day2DigitMonthShortYear
                                                                 : HvDatePreset::day2DigitMonthShortYearTime2Digit);
        }
        default:
            return tableValueText(value);
    }
}

std::string humanizeLabel(std::string_view text) {
    // Runs of "_" and "-" become one space.
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_' || text[i] == '-') {
            while (i + 1 < text.size() && (text[i + 1] == '_' || text[i + 1] == '-')) ++i;
            spaced.push_back(' ');
        } else {
            spaced.push_back(text[i]);
        }
    }
    // A space between a lower-case letter or digit and a capital.
    std::string split;
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        split.push_back(spaced[i]);
        const char c = spaced[i];
        if (i + 1 < spaced.size() && ((c >= 'a' && c <= 'z') || isDigit(c)) && spaced[i + 1] >= 'A' &&
            spaced[i + 1] <= 'Z') {
            split.push_back(' ');
        }
    }
    std::string out(ui::trimScriptWhiteSpace(split));
    // Upper-case a lower-case ASCII letter at the start of a word (after a non-word character).
    auto isWord = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] >= 'a' && out[i] <= 'z' && (i == 0 || !isWord(out[i - 1]))) out[i] = static_cast<char>(out[i] - 32);
    }
    return out;
}

}  // namespace hv
