#pragma once
// Dates read and printed the way the client's original script runtime (a web browser) does it.
// Instants are milliseconds since 1970-01-01T00:00:00Z; local time follows the process time zone
// (TZ), read afresh on every call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

// An ISO-8601 date or date-time text read like a browser's date parser: a year (four digits, or a
// sign and six), optionally "-MM" and "-DD"; optionally a time after "T", "t" or a blank (HH:mm,
// optionally :ss and a fraction of which the first three digits count); optionally a zone ("Z" or
// +HH[:]mm). A date without a time is midnight UTC (or in its zone), a date and time without a zone is
// local time. Null for anything else, out-of-range fields, or an instant beyond 8.64e15 ms.
std::optional<std::int64_t> parseJsDate(std::string_view text);

// A civil date "yyyy-MM-dd" as the ISO timestamp that requests carry: midnight of that date in UTC
// (`utc`) or in local time, written in UTC ("2024-02-29T23:00:00.000Z" for the local midnight of
// 2024-03-01 at UTC+1). None for another form, a year of 99 or less, or a date that does not exist
// (2023-02-30).
std::optional<std::string> civilDateToIsoTimestamp(std::string_view text, bool utc);

// The parts of an instant in UTC or in local time.
struct DateTimeParts {
    std::int64_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
DateTimeParts utcParts(std::int64_t ms);
DateTimeParts localParts(std::int64_t ms);

// The local time zone's offset from UTC at an instant, in milliseconds (east of Greenwich positive).
std::int64_t localOffsetMs(std::int64_t ms);

// Milliseconds since the epoch of a UTC calendar date and time; the fields may overflow their ranges
// (month 13 is January of the next year, day 0 the last day of the previous month).
std::int64_t utcMsFromParts(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0,
                            std::int64_t minute = 0, std::int64_t second = 0, std::int64_t millisecond = 0);
// The instant of a local calendar date and time. A time skipped by a clock change is read with the
// offset in force before the change; a time that occurs twice gives the earlier instant.
std::int64_t localMsFromParts(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0,
                              std::int64_t minute = 0, std::int64_t second = 0, std::int64_t millisecond = 0);

// "yyyy-MM-ddTHH:mm:ss.sssZ" in UTC; years outside 0 to 9999 as a sign and six digits.
std::string formatIsoUtc(std::int64_t ms);
// The local calendar date "yyyy-MM-dd" of an instant.
std::string localDateKey(std::int64_t ms);
// The UTC calendar date "yyyy-MM-dd" of an instant.
std::string utcDateKey(std::int64_t ms);

}  // namespace hv
