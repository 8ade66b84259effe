#pragma once
// Instants as display text in a named preset, in the current language's style. The preset decides which
// fields show and how wide each is; the language's row decides their order, separators, padding, clock,
// names and connector words. No platform formatter is involved, so a language prints the same text on
// every machine.
//
//   formatDateWithPreset(ms, HvDatePreset::day2DigitMonthShortYear);              // "Mar 07, 2025" / "07 mar 2025"
//   formatDateWithPreset(ms, HvDatePreset::monthShortDay, "it", /*utc*/ true);    // "7 mar"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

// Each preset's value is its fixed index in a language row (the gaps belong to no preset).
enum class HvDatePreset : std::uint8_t {
    dateDefault = 0,                              // 3/7/2025
    timeDefault = 1,                              // 3:05:09 PM
    dateTimeDefault = 2,                          // 3/7/2025, 3:05:09 PM
    monthShortDay = 3,                            // Mar 7
    weekdayLongMonthLongDay = 5,                  // Friday, March 7
    time2Digit = 6,                               // 03:05 PM
    time2DigitH23 = 7,                            // 15:05
    time2DigitHour12False = 8,                    // 15:05
    timeNumeric = 9,                              // 3:05 PM
    weekdayLong = 12,                             // Friday
    weekdayShort = 13,                            // Fri
    weekdayNarrow = 14,                           // F
    monthLong = 15,                               // March
    monthShort = 16,                              // Mar
    monthShortDayYear2Digit = 17,                 // Mar 7, 25
    monthShortDayYear = 18,                       // Mar 7, 2025
    weekdayShortMonthShortDayYear = 19,           // Fri, Mar 7, 2025
    weekdayLongMonthLongDayYear = 20,             // Friday, March 7, 2025
    day2DigitMonthShortYear = 21,                 // Mar 07, 2025
    day2DigitMonthShortYearTime2Digit = 22,       // Mar 07, 2025, 03:05 PM
    monthLongYear = 24,                           // March 2025
    weekdayShortMonthShortDay = 25,               // Fri, Mar 7
    weekdayShortMonthShortDayTime2DigitH23 = 26,  // Fri, Mar 7, 15:05
    weekdayLongMonthLongDayYearTimeNumeric = 28,  // Friday, March 7, 2025 at 3:05 PM
    monthShortDayTime2Digit = 29,                 // Mar 7, 03:05 PM
    monthShortDayYearTime2Digit = 30,             // Mar 7, 2025, 03:05 PM
    day2DigitMonthShort = 32,                     // Mar 07
    date2Digit = 33,                              // 03/07/2025
    dateTimeNumeric = 34,                         // 03/07/2025, 3:05 PM
    dateTime2Digit = 35,                          // 03/07/2025, 03:05 PM
    weekdayShortMonthNumericDay = 37,             // Fri, 3/7
};
inline constexpr std::size_t kDatePresetSlots = 38;

// `ms` is an instant (milliseconds since the epoch), shown in local time, or in UTC when `utc` is set
// (calendar dates go through their UTC midnight). Without a locale tag the current formatting tag is
// used; a language code ("it") selects its language's row, and a tag of no known language the English
// one. Never fails.
std::string formatDateWithPreset(std::int64_t ms, HvDatePreset preset,
                                 std::optional<std::string_view> localeTag = std::nullopt, bool utc = false);

}  // namespace hv
