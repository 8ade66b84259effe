#include "src/api/models/economy_support.h"

#include <algorithm>
#include <cctype>

#include "src/api/models/economy.g.h"

namespace hv {

// The elements of "income" and then of "expenses"; each names its category in "category" (first letter
// in either case: "Tickets" and "tickets" are the same) and its amount in "amount" (0 when not a
// number). An unknown category is skipped; a later element of a category replaces an earlier one.
SeasonFinanceAmounts readSeasonFinanceCategories(const ui::JsonObject& map) {
    SeasonFinanceAmounts out;
    for (const char* side : {"income", "expenses"}) {
        const ui::Json& list = map[side];
        if (!list.isArray()) continue;
        for (const ui::Json& element : list.asArray()) {
            const ui::JsonObject& entry = jsonMap(element);
            const ui::Json& category = entry["category"];
            if (!category.isString() || category.asString().empty()) continue;
            std::string name = category.asString();
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            const std::optional<SeasonFinanceCategory> member = tryParseSeasonFinanceCategory(ui::Json(name));
            if (!member) continue;
            out.set(*member, jsonNumOrNull(entry["amount"]).value_or(JsNum(0)));
        }
    }
    return out;
}

std::optional<JsNum> SeasonFinance::amountOf(SeasonFinanceCategory category) const {
    for (const auto& [member, amount] : f_.categories)
        if (member == category) return amount;
    return std::nullopt;
}

}  // namespace hv
