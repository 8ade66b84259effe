#include "src/components/common/date_presets.h"

#include <array>

#include "src/components/common/date_preset_row.h"
#include "src/i18n/app_language.h"
#include "src/i18n/number_format.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

using Names12 = DateNames12;
using Names7 = DateNames7;

constexpr Names12 kEnMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr Names12 kEnMonthsLong = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

constexpr DateRow kEnglish = {
    kEnMonthsShort,
    kEnMonthsLong,
    kEnMonthsShort,
    kEnMonthsLong,
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"M", "T", "W", "T", "F", "S", "S"},
    "AM",
    "PM",
    {
        "M/d/y",                          // 0 dateDefault
        "h:mm:ss a",                      // 1 timeDefault
        "M/d/y, h:mm:ss a",               // 2 dateTimeDefault
        "MMM d",                          // 3 monthShortDay
        "",                               // 4
        "EEEE, MMMM d",                   // 5 weekdayLongMonthLongDay
        "hh:mm a",                        // 6 time2Digit
        "HH:mm",                          // 7 time2DigitH23
        "HH:mm",                          // 8 time2DigitHour12False
        "h:mm a",                         // 9 timeNumeric
        "",                               // 10
        "",                               // 11
        "EEEE",                           // 12 weekdayLong
        "EEE",                            // 13 weekdayShort
        "EEEEE",                          // 14 weekdayNarrow
        "LLLL",                           // 15 monthLong
        "LLL",                            // 16 monthShort
        "MMM d, yy",                      // 17 monthShortDayYear2Digit
        "MMM d, y",                       // 18 monthShortDayYear
        "EEE, MMM d, y",                  // 19 weekdayShortMonthShortDayYear
        "EEEE, MMMM d, y",                // 20 weekdayLongMonthLongDayYear
        "MMM dd, y",                      // 21 day2DigitMonthShortYear
        "MMM dd, y, hh:mm a",             // 22 day2DigitMonthShortYearTime2Digit
        "",                               // 23
        "MMMM y",                         // 24 monthLongYear
        "EEE, MMM d",                     // 25 weekdayShortMonthShortDay
        "EEE, MMM d, HH:mm",              // 26 weekdayShortMonthShortDayTime2DigitH23
        "",                               // 27
        "EEEE, MMMM d, y 'at' h:mm a",    // 28 weekdayLongMonthLongDayYearTimeNumeric
        "MMM d, hh:mm a",                 // 29 monthShortDayTime2Digit
        "MMM d, y, hh:mm a",              // 30 monthShortDayYearTime2Digit
        "",                               // 31
        "MMM dd",                         // 32 day2DigitMonthShort
        "MM/dd/y",                        // 33 date2Digit
        "MM/dd/y, h:mm a",                // 34 dateTimeNumeric
        "MM/dd/y, hh:mm a",               // 35 dateTime2Digit
        "",                               // 36
        "EEE, M/d",                       // 37 weekdayShortMonthNumericDay
    },
};

constexpr Names12 kItMonthsShort = {"gen", "feb", "mar", "apr", "mag", "giu",
                                    "lug", "ago", "set", "ott", "nov", "dic"};
constexpr Names12 kItMonthsLong = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                   "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

constexpr DateRow kItalian = {
    kItMonthsShort,
    kItMonthsLong,
    kItMonthsShort,
    kItMonthsLong,
    {"lun", "mar", "mer", "gio", "ven", "sab", "dom"},
    {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"},
    {"L", "M", "M", "G", "V", "S", "D"},
    "AM",
    "PM",
    {
        "dd/MM/y",                            // 0
        "HH:mm:ss",                           // 1
        "dd/MM/y, HH:mm:ss",                  // 2
        "d MMM",                              // 3
        "",                                   // 4
        "EEEE d MMMM",                        // 5
        "HH:mm",                              // 6
        "HH:mm",                              // 7
        "HH:mm",                              // 8
        "H:mm",                               // 9
        "",                                   // 10
        "",                                   // 11
        "EEEE",                               // 12
        "EEE",                                // 13
        "EEEEE",                              // 14
        "LLLL",                               // 15
        "LLL",                                // 16
        "d MMM yy",                           // 17
        "d MMM y",                            // 18
        "EEE d MMM y",                        // 19
        "EEEE d MMMM y",                      // 20
        "dd MMM y",                           // 21
        "dd MMM y, HH:mm",                    // 22
        "",                                   // 23
        "MMMM y",                             // 24
        "EEE d MMM",                          // 25
        "EEE d MMM, HH:mm",                   // 26
        "",                                   // 27
        "EEEE d MMMM y 'alle ore' H:mm",      // 28
        "d MMM, HH:mm",                       // 29
        "d MMM y, HH:mm",                     // 30
        "",                                   // 31
        "dd MMM",                             // 32
        "dd/MM/y",                            // 33
        "dd/MM/y, H:mm",                      // 34
        "dd/MM/y, HH:mm",                     // 35
        "",                                   // 36
        "EEE dd/MM",                          // 37
    },
};

// The row of each formatting locale, in the order of the language table: English and Italian are
// written here, the others generated from the CLDR data.
const DateRow& rowAt(std::size_t localeIndex) {
    if (localeIndex == static_cast<std::size_t>(AppLanguage::it)) return kItalian;
    if (const DateRow* generated = generatedDateRow(localeIndex)) return *generated;
    return kEnglish;
}

struct Fields {
    std::int64_t year;
    int month;    // 1 to 12
    int day;      // 1 to 31
    int weekday;  // 1 = Monday to 7 = Sunday
    int hour, minute, second;
};

Fields fieldsOf(std::int64_t ms, bool utc) {
    const DateTimeParts p = utc ? utcParts(ms) : localParts(ms);
    const std::int64_t dayNumber = utcMsFromParts(p.year, p.month, p.day) / 86'400'000;
    // 1970-01-01 was a Thursday; dayNumber is exact (midnight), so the remainder is taken on whole days.
    const int weekday = static_cast<int>(((dayNumber % 7) + 7 + 3) % 7) + 1;
    return {p.year, p.month, p.day, weekday, p.hour, p.minute, p.second};
}

void appendNumber(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

void appendField(std::string& out, char letter, std::size_t count, const Fields& f, const DateRow& row) {
    const std::size_t month = static_cast<std::size_t>(f.month - 1);
    const std::size_t weekday = static_cast<std::size_t>(f.weekday - 1);
    const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
    switch (letter) {
        case 'y':
            if (count == 2) {
                appendNumber(out, ((f.year % 100) + 100) % 100, 2);
            } else {
                out += std::to_string(f.year);
            }
            break;
        case 'M':
            if (count >= 4) {
                out += row.monthsLong[month];
            } else if (count == 3) {
                out += row.monthsShort[month];
            } else {
                appendNumber(out, f.month, count);
            }
            break;
        case 'L':
            out += count >= 4 ? row.monthsLongAlone[month] : row.monthsShortAlone[month];
            break;
        case 'd': appendNumber(out, f.day, count); break;
        case 'E':
            out += count == 4 ? row.weekdaysLong[weekday]
                               : count >= 5 ? row.weekdaysNarrow[weekday] : row.weekdaysShort[weekday];
            break;
        case 'h': appendNumber(out, hour12, count); break;
        case 'H': appendNumber(out, f.hour, count); break;
        case 'm': appendNumber(out, f.minute, count); break;
        case 's': appendNumber(out, f.second, count); break;
        case 'a': out += f.hour < 12 ? row.am : row.pm; break;
        default: out.append(count, letter); break;
    }
}

bool isFieldLetter(char c) {
    switch (c) {
        case 'y': case 'M': case 'L': case 'd': case 'E': case 'h': case 'H': case 'm': case 's': case 'a':
            return true;
        default: return false;
    }
}

}  // namespace

std::string formatDateWithPreset(std::int64_t ms, HvDatePreset preset, std::optional<std::string_view> localeTag,
                                 bool utc) {
    const DateRow& row = rowAt(localeIndexFor(localeTag));
    const std::size_t slot = static_cast<std::size_t>(preset);
    const std::string_view pattern = slot < kDatePresetSlots ? row.patterns[slot] : std::string_view();
    const Fields fields = fieldsOf(ms, utc);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Quoted text up to the closing quote; a doubled quote inside stands for one.
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
        } else if (isFieldLetter(c)) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            appendField(out, c, j - i, fields, row);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace hv
