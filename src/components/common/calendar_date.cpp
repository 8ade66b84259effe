#include "src/components/common/calendar_date.h"

#include <cstdio>

#include "src/components/common/date_presets.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

// The last year whose every day is an instant a date value can hold (±8.64e15 ms around the epoch).
constexpr int kLastYear = 275759;

bool digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

int numberAt(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

CalendarDate CalendarDate::fromDateTime(std::int64_t ms) {
    const DateTimeParts p = localParts(ms);
    return {static_cast<int>(p.year), p.month - 1, p.day};
}

std::optional<CalendarDate> CalendarDate::parseIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!digitsAt(text, 0, 4) || !digitsAt(text, 5, 2) || !digitsAt(text, 8, 2)) return std::nullopt;
    const CalendarDate date{numberAt(text, 0, 4), numberAt(text, 5, 2) - 1, numberAt(text, 8, 2)};
    if (!date.isValid()) return std::nullopt;
    return date;
}

bool CalendarDate::isValid() const {
    // The bounds keep the instant arithmetic below far from overflow.
    if (year < 1 || year > kLastYear || month < 0 || month > 11 || day < 1 || day > 31) return false;
    const DateTimeParts p = utcParts(toUtcDateTime());
    return p.year == year && p.month == month + 1 && p.day == day;
}

std::string CalendarDate::toIso() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month + 1, day);
    return buffer;
}

std::int64_t CalendarDate::toUtcDateTime() const {
    // A year far outside the valid range is held at a bound so that the arithmetic cannot overflow.
    const std::int64_t safeYear = year < -kLastYear - 1 ? -kLastYear - 1 : year > kLastYear + 1 ? kLastYear + 1 : year;
    return utcMsFromParts(safeYear, std::int64_t{month} + 1, day);
}

std::int64_t CalendarDate::toLocalDateTime(int hour, int minute) const {
    return localMsFromParts(year, std::int64_t{month} + 1, day, hour, minute);
}

std::string CalendarDate::shortLabel() const {
    return formatDateWithPreset(toUtcDateTime(), HvDatePreset::weekdayShortMonthShortDayYear, std::nullopt, true);
}

std::string CalendarDate::longLabel() const {
    return formatDateWithPreset(toUtcDateTime(), HvDatePreset::weekdayLongMonthLongDayYear, std::nullopt, true);
}

std::string CalendarDate::toString() const {
    return "CalendarDate(" + std::to_string(year) + ", " + std::to_string(month) + ", " + std::to_string(day) + ")";
}

std::optional<CalendarDate> parseCalendarDate(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return CalendarDate::parseIso(*text);
}

CalendarDate clampMonthStart(const CalendarDate& date, const std::optional<CalendarDate>& minimum) {
    const CalendarDate start = date.monthStart();
    if (minimum) {
        const CalendarDate minimumStart = minimum->monthStart();
        if (minimumStart.epochMilliseconds() > start.epochMilliseconds()) return minimumStart;
    }
    return start;
}

}  // namespace hv
