#pragma once
// Instants as display text in a named preset, in the current language's style. This holds the presets
// the data tables print; the full table of presets and languages joins it with the calendar date.
//
//   formatDateWithPreset(ms, HvDatePreset::day2DigitMonthShortYear);  // "Mar 07, 2025" / "07 mar 2025"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

enum class HvDatePreset {
    day2DigitMonthShortYear,            // Mar 07, 2025 | 07 mar 2025
    day2DigitMonthShortYearTime2Digit,  // Mar 07, 2025, 03:05 PM | 07 mar 2025, 15:05
};

// `ms` is an instant (milliseconds since the epoch), shown in local time. Without a locale tag the
// current interface language's formatting tag is used; languages without a row of their own use the
// English one.
std::string formatDateWithPreset(std::int64_t ms, HvDatePreset preset,
                                 std::optional<std::string_view> localeTag = std::nullopt);

}  // namespace hv
