#pragma once
// A day without time or time zone: the value of date fields, the date picker and calendar queries.
// Exchanged as an ISO date text ("2025-03-07") and turned into an instant only at midnight UTC, so a day
// never moves when the user's time zone changes.
//
//   auto day = CalendarDate::parseIso("2024-02-29");   // CalendarDate{2024, 1, 29}
//   day->shortLabel();                                 // "Thu, Feb 29, 2024"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

struct CalendarDate {
    int year = 1;
    int month = 0;  // zero-based: 0 = January … 11 = December
    int day = 1;

    // The local day of an instant.
    static CalendarDate fromDateTime(std::int64_t ms);
    // Exactly "dddd-dd-dd" forming a real day; null for anything else (never throws).
    static std::optional<CalendarDate> parseIso(std::string_view text);

    // A year of 1 or more and a day that exists (not 30 February, not 31 April).
    bool isValid() const;
    // Year padded to four digits, month and day to two: 0980-01-05.
    std::string toIso() const;
    // Midnight UTC of the day, in milliseconds since the epoch.
    std::int64_t toUtcDateTime() const;
    std::int64_t epochMilliseconds() const { return toUtcDateTime(); }
    // The local instant at that hour and minute of the day.
    std::int64_t toLocalDateTime(int hour, int minute) const;
    CalendarDate monthStart() const { return {year, month, 1}; }
    // "Fri, Mar 7, 2025" and "Friday, March 7, 2025" in the current language.
    std::string shortLabel() const;
    std::string longLabel() const;
    // For diagnostics: "CalendarDate(2025, 2, 7)".
    std::string toString() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Null or empty text gives null; anything else is read by CalendarDate::parseIso.
std::optional<CalendarDate> parseCalendarDate(const std::optional<std::string>& text);

// The first day of the date's month, or of the minimum's month when that is later.
CalendarDate clampMonthStart(const CalendarDate& date, const std::optional<CalendarDate>& minimum = std::nullopt);

}  // namespace hv
