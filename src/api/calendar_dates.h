#pragma once
// The date rules shared by the calendar reads ("/team/GetCalendar", "/calendar/GetCalendar"): how a
// date argument becomes a query bound, the default end of a window, the type filter on days, and
// whether a season meets a window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/errors.h"
#include "src/api/models/calendar.g.h"

namespace hv {

// A calendar date argument that cannot be used; its message is the translated text of the key it was
// made with ("other.invalidCalendarDateValue" or "other.invalidCalendarDateStart"), with the offending
// text as the placeholder "value", respectively "start". Nothing is sent when it is thrown.
class InvalidCalendarDateError : public HvError {
public:
    using HvError::HvError;
};

// The bound sent to the server for a date argument: a date-only text ("yyyy-MM-dd", an existing day of
// a year above 99) is local midnight of that day, or local 23:59:59.999 when `isEnd`; any other text
// that reads as an ISO-8601 date-time is that instant. Written in UTC as "yyyy-MM-ddTHH:mm:ss.mmmZ".
// Throws InvalidCalendarDateError ("other.invalidCalendarDateValue") for anything else, also for a
// date-only text that names no real day.
std::string calendarDateParam(std::string_view value, bool isEnd);

// Whether the text has the date-only form (four digits, "-", two digits, "-", two digits).
bool isDateOnlyText(std::string_view value);

// Today's local date, "yyyy-MM-dd", on the scheduler's clock.
std::string todayDateKey();

// The first ten characters of a text (the whole text when shorter).
std::string dateKeyPrefix(std::string_view text);

// The days restricted to the types: without types (or with none) the days unchanged; otherwise each day
// keeps only the events of those types, days left empty are dropped, the order is kept.
std::vector<TeamCalendarDay> filterCalendarDays(const std::vector<TeamCalendarDay>& days,
                                                const std::optional<std::vector<std::string>>& types);

// Whether a season meets the window [rangeStartMs, rangeEndMs] (the window's bounds as sent, from
// calendarDateParam). The season runs from 00:00:00 UTC of the first ten characters of its start to
// 23:59:59.999 UTC of the first ten of its end (no end when the end is missing or empty). When one of
// its dates does not read, texts are compared: the season misses the window when its start sorts after
// the first ten characters of the window's end text, or its end before those of the start text.
struct CalendarWindow {
    std::string startText;
    std::string endText;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};
bool seasonOverlaps(std::string_view seasonStart, const std::optional<std::string>& seasonEnd,
                    const CalendarWindow& window);

}  // namespace hv
