#include "src/utils/js_date.h"

#include <cstdio>
#include <ctime>

namespace hv {
namespace {

constexpr std::int64_t msPerDay = 86'400'000;
constexpr std::int64_t maxInstant = 8'640'000'000'000'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

DateTimeParts partsOf(std::int64_t ms) {
    DateTimeParts p;
    const std::int64_t days = floorDiv(ms, msPerDay);
    std::int64_t rest = ms - days * msPerDay;
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    p.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    p.second = static_cast<int>(rest / 1000);
    p.millisecond = static_cast<int>(rest % 1000);
    return p;
}

std::string yearText(std::int64_t year) {
    char buffer[32];
    if (year >= 0 && year <= 9999) {
        std::snprintf(buffer, sizeof buffer, "%04lld", static_cast<long long>(year));
    } else {
        std::snprintf(buffer, sizeof buffer, "%c%06lld", year < 0 ? '-' : '+',
                      static_cast<long long>(year < 0 ? -year : year));
    }
    return buffer;
}

std::string dateKey(const DateTimeParts& p) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "-%02d-%02d", p.month, p.day);
    return yearText(p.year) + buffer;
}

// A cursor over the text with the small readers the grammar needs.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    char peek() const { return atEnd() ? '\0' : s[i]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    bool digits(int n, std::int64_t& out) {
        if (i + static_cast<std::size_t>(n) > s.size()) return false;
        std::int64_t v = 0;
        for (int k = 0; k < n; ++k) {
            const char c = s[i + static_cast<std::size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        i += static_cast<std::size_t>(n);
        out = v;
        return true;
    }
};

}  // namespace

std::int64_t utcMsFromParts(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                            std::int64_t minute, std::int64_t second, std::int64_t millisecond) {
    const std::int64_t m0 = month - 1;
    const std::int64_t y = year + floorDiv(m0, 12);
    const std::int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    const std::int64_t days = daysFromCivil(y, m, 1) + day - 1;
    return days * msPerDay + hour * 3'600'000 + minute * 60'000 + second * 1000 + millisecond;
}

std::int64_t localOffsetMs(std::int64_t ms) {
    tzset();
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(ms, 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::int64_t localMsFromParts(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                              std::int64_t minute, std::int64_t second, std::int64_t millisecond) {
    const std::int64_t t = utcMsFromParts(year, month, day, hour, minute, second, millisecond);
    // The offsets a day either side cover the clock change that can make the local time ambiguous or
    // skipped.
    const std::int64_t before = localOffsetMs(t - msPerDay);
    const std::int64_t after = localOffsetMs(t + msPerDay);
    const std::int64_t first = t - before;
    const std::int64_t second_ = t - after;
    const bool firstFits = localOffsetMs(first) == before;
    const bool secondFits = localOffsetMs(second_) == after;
    if (firstFits && secondFits) return first < second_ ? first : second_;
    if (firstFits) return first;
    if (secondFits) return second_;
    return t - before;  // skipped by the change: read with the earlier offset
}

DateTimeParts utcParts(std::int64_t ms) {
    return partsOf(ms);
}

DateTimeParts localParts(std::int64_t ms) {
    return partsOf(ms + localOffsetMs(ms));
}

std::string formatIsoUtc(std::int64_t ms) {
    const DateTimeParts p = partsOf(ms);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "T%02d:%02d:%02d.%03dZ", p.hour, p.minute, p.second, p.millisecond);
    return dateKey(p) + buffer;
}

std::string localDateKey(std::int64_t ms) {
    return dateKey(localParts(ms));
}

std::string utcDateKey(std::int64_t ms) {
    return dateKey(partsOf(ms));
}

std::optional<std::int64_t> parseJsDate(std::string_view text) {
    Cursor c{text};
    std::int64_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    bool fraction = false;  // any non-zero digit after the point, also beyond the milliseconds
    if (c.peek() == '+' || c.peek() == '-') {
        const bool negative = c.peek() == '-';
        ++c.i;
        if (!c.digits(6, year)) return std::nullopt;
        if (negative && year == 0) return std::nullopt;
        if (negative) year = -year;
    } else if (!c.digits(4, year)) {
        return std::nullopt;
    }
    if (c.take('-')) {
        if (!c.digits(2, month)) return std::nullopt;
        if (c.take('-') && !c.digits(2, day)) return std::nullopt;
    }
    bool hasTime = false;
    if (c.peek() == 'T' || c.peek() == 't' || c.peek() == ' ') {
        ++c.i;
        hasTime = true;
        if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute)) return std::nullopt;
        if (c.take(':')) {
            if (!c.digits(2, second)) return std::nullopt;
            if (c.take('.')) {
                int count = 0;
                std::int64_t digit = 0;
                while (c.digits(1, digit)) {
                    if (count < 3) millisecond = millisecond * 10 + digit;
                    fraction = fraction || digit != 0;
                    ++count;
                }
                if (count == 0) return std::nullopt;
                for (int k = count; k < 3; ++k) millisecond *= 10;
            }
        }
    }
    bool hasZone = false;
    std::int64_t offsetMinutes = 0;
    if (c.take('Z') || c.take('z')) {
        hasZone = true;
    } else if (c.peek() == '+' || c.peek() == '-') {
        const bool negative = c.peek() == '-';
        ++c.i;
        std::int64_t oh = 0, om = 0;
        if (!c.digits(2, oh)) return std::nullopt;
        c.take(':');
        if (!c.digits(2, om)) return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        hasZone = true;
        offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (!c.atEnd()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour > 24 || minute > 59 || second > 59) return std::nullopt;
    if (hour == 24 && (minute != 0 || second != 0 || fraction)) return std::nullopt;

    std::int64_t ms = 0;
    if (hasTime && !hasZone) {
        ms = localMsFromParts(year, month, day, hour, minute, second, millisecond);
    } else {
        ms = utcMsFromParts(year, month, day, hour, minute, second, millisecond) - offsetMinutes * 60'000;
    }
    if (ms > maxInstant || ms < -maxInstant) return std::nullopt;
    return ms;
}

std::optional<std::string> civilDateToIsoTimestamp(std::string_view text, bool utc) {
    Cursor c{text};
    std::int64_t year = 0, month = 0, day = 0;
    if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') || !c.digits(2, day) ||
        !c.atEnd()) {
        return std::nullopt;
    }
    if (year <= 99) return std::nullopt;
    const std::int64_t ms = utc ? utcMsFromParts(year, month, day) : localMsFromParts(year, month, day);
    const DateTimeParts parts = utc ? utcParts(ms) : localParts(ms);
    if (parts.year != year || parts.month != month || parts.day != day) return std::nullopt;
    return formatIsoUtc(ms);
}

}  // namespace hv
