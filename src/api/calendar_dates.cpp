#include "src/api/calendar_dates.h"

#include <algorithm>
#include <cctype>

#include "src/i18n/translate.h"
#include "src/utils/js_date.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return days[month - 1];
}

[[noreturn]] void throwInvalidValue(std::string_view value) {
    throw InvalidCalendarDateError(
        translate("other.invalidCalendarDateValue", {{"value", std::string(value)}}));
}

}  // namespace

bool isDateOnlyText(std::string_view value) {
    if (value.size() != 10 || value[4] != '-' || value[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(value[i])) return false;
    }
    return true;
}

std::string calendarDateParam(std::string_view value, bool isEnd) {
    if (isDateOnlyText(value)) {
        const int year = digitsValue(value.substr(0, 4));
        const int month = digitsValue(value.substr(5, 2));
        const int day = digitsValue(value.substr(8, 2));
        if (year <= 99 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
            throwInvalidValue(value);
        }
        const std::int64_t ms =
            isEnd ? localMsFromParts(year, month, day, 23, 59, 59, 999) : localMsFromParts(year, month, day);
        return formatIsoUtc(ms);
    }
    if (const auto ms = parseJsDate(value)) return formatIsoUtc(*ms);
    throwInvalidValue(value);
}

std::string todayDateKey() {
    return localDateKey(ui::nowMs());
}

std::string dateKeyPrefix(std::string_view text) {
    // The prefix is cut on a character boundary: ten characters, not ten bytes.
    std::size_t bytes = 0;
    for (int characters = 0; characters < 10 && bytes < text.size(); ++characters) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return std::string(text.substr(0, bytes));
}

std::vector<TeamCalendarDay> filterCalendarDays(const std::vector<TeamCalendarDay>& days,
                                                const std::optional<std::vector<std::string>>& types) {
    if (!types || types->empty()) return days;
    std::vector<TeamCalendarDay> kept;
    for (const TeamCalendarDay& day : days) {
        std::vector<TeamCalendarEvent> events;
        for (const TeamCalendarEvent& event : day.events()) {
            if (std::find(types->begin(), types->end(), event.type()) != types->end())
                events.push_back(event);
        }
        if (!events.empty())
            kept.push_back(TeamCalendarDay({.date = day.date(), .events = std::move(events)}));
    }
    return kept;
}

bool seasonOverlaps(std::string_view seasonStart, const std::optional<std::string>& seasonEnd,
                    const CalendarWindow& window) {
    const std::optional<std::string> end =
        seasonEnd && !seasonEnd->empty() ? seasonEnd : std::optional<std::string>();
    const auto startMs = parseJsDate(dateKeyPrefix(seasonStart) + "T00:00:00Z");
    const auto endMs = end ? parseJsDate(dateKeyPrefix(*end) + "T23:59:59.999Z") : std::nullopt;
    if (startMs && (!end || endMs)) {
        if (*startMs > window.endMs) return false;
        return !endMs || *endMs >= window.startMs;
    }
    if (std::string(seasonStart) > dateKeyPrefix(window.endText)) return false;
    if (end && *end < dateKeyPrefix(window.startText)) return false;
    return true;
}

}  // namespace hv
