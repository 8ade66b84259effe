#pragma once
// The division level of a league named like "Serie III.2": a Roman numeral I to XII and a group number,
// standing as a word of the name.
//
//   std::optional<int> level = leagueDivisionOfName(league.name);   // 3

#include <optional>
#include <string_view>

namespace hv {

// The level (I is 1, XII is 12) of the first Roman division and group in the name, in any letter case;
// none without one or for another numeral.
std::optional<int> leagueDivisionOfName(std::string_view name);

}  // namespace hv
