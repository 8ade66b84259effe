#pragma once
// One language's row of the date presets: its names and one pattern per preset slot. Internal to the
// date presets; the rows of most languages are generated (date_preset_rows.g.cpp).
//
// A pattern is read field by field: runs of the letters below are fields; text in single quotes and
// every other character are literal ("''" is a quote).
//   y full year, yy year modulo 100 (two digits); M/MM month number, MMM/MMMM month name in a date,
//   LLL/LLLL month name standing alone; d/dd day; E/EEE, EEEE, EEEEE weekday short, long, narrow;
//   h/hh 12-hour clock, H/HH 24-hour clock; m/mm minute; s/ss second; a day period.

#include <array>
#include <cstddef>
#include <string_view>

#include "src/components/common/date_presets.h"

namespace hv {

using DateNames12 = std::array<std::string_view, 12>;
using DateNames7 = std::array<std::string_view, 7>;  // Monday first

struct DateRow {
    DateNames12 monthsShort, monthsLong, monthsShortAlone, monthsLongAlone;
    DateNames7 weekdaysShort, weekdaysLong, weekdaysNarrow;
    std::string_view am, pm;
    std::array<std::string_view, kDatePresetSlots> patterns;
};

// The generated row of a formatting locale (by its index in the language table), or null for the rows
// written by hand (English and Italian).
const DateRow* generatedDateRow(std::size_t localeIndex);

}  // namespace hv
