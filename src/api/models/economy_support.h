#pragma once
// Hand-written pieces of the economy records (economy.g.h): the amounts of a season per category.

#include <utility>
#include <vector>

#include "src/api/models/js_num.h"
#include "src/api/models/ordered_map.h"

namespace hv {

enum class SeasonFinanceCategory;

// The amount of each category a season names, in the order the reply first names them.
using SeasonFinanceAmounts = InsertionOrderedMap<SeasonFinanceCategory, JsNum>;

}  // namespace hv
