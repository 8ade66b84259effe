#pragma once
// Hand-written pieces of the economy records (economy.g.h): the amounts of a season per category.

#include <utility>
#include <vector>

#include "src/api/models/js_num.h"

namespace hv {

enum class SeasonFinanceCategory;

// The amount of each category a season names, in the categories' order.
using SeasonFinanceAmounts = std::vector<std::pair<SeasonFinanceCategory, JsNum>>;

}  // namespace hv
