#include "src/components/table/table_sort.h"

#include <charconv>
#include <cmath>

#include "src/components/table/table_collation.h"
#include "src/components/table/table_values.h"
#include "src/utils/localized_team_name.h"
#include "toolkit/core/script_text.h"

namespace hv {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ^[+-]?(?:\d+\.?\d*|\.\d+)$
bool isSortDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t intDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++intDigits;
    std::size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++fracDigits;
    }
    return i == text.size() && (intDigits > 0 || fracDigits > 0);
}

// Drops "%", ",", "$", "€", "£" and white space.
std::string withoutNumericNoise(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        const char32_t c = cp.value;
        if (!(c == U'%' || c == U',' || c == U'$' || c == U'€' || c == U'£' || ui::isScriptWhiteSpace(c))) {
            out.append(text.substr(i, cp.length));
        }
        i += cp.length;
    }
    return out;
}


TableValue firstPresent(const TableValue::Map& map, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (const TableValue* entry = mapEntry(map, key); entry != nullptr && !entry->isNone()) return *entry;
    }
    return TableValue();
}

std::string textOf(const TableValue* entry) {
    if (entry == nullptr || entry->isNone()) return "";
    return tableValueText(*entry);
}

}  // namespace

std::string_view tableSortDirectionName(TableSortDirection direction) {
    return direction == TableSortDirection::asc ? "asc" : "desc";
}

std::optional<TableSort> TableSort::restore(const ListPreferences& preferences, std::string_view listKey,
                                            const std::optional<TableSort>& fallback) {
    if (!preferences.hasSort(listKey)) return fallback;
    const std::optional<std::string> text = preferences.sortOf(listKey);
    if (!text) return std::nullopt;  // the user turned the sort off: that wins over the fallback
    const std::size_t colon = text->find(':');
    if (colon == std::string::npos) return fallback;
    const std::string_view word = std::string_view(*text).substr(0, colon);
    if (word != "asc" && word != "desc") return fallback;
    return TableSort{text->substr(colon + 1), word == "asc" ? TableSortDirection::asc : TableSortDirection::desc};
}

std::optional<std::string> tableSortText(const std::optional<TableSort>& sort) {
    if (!sort) return std::nullopt;
    return std::string(tableSortDirectionName(sort->direction)) + ":" + sort->columnId;
}

bool isEmptySortValue(const TableValue& value) {
    if (value.isNone()) return true;
    const std::string* text = value.get<std::string>();
    return text != nullptr && text->empty();
}

std::optional<double> sortNumberOf(const TableValue& value) {
    if (const std::int64_t* i = value.get<std::int64_t>()) return static_cast<double>(*i);
    if (const double* d = value.get<double>()) return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
    if (value.is<TableDateTime>()) return tableNumberOf(value);
    const std::string* text = value.get<std::string>();
    if (text == nullptr) return std::nullopt;
    std::string cleaned = withoutNumericNoise(ui::trimScriptWhiteSpace(*text));
    if (cleaned.empty() || !isSortDecimal(cleaned)) return std::nullopt;
    if (cleaned.back() == '.') cleaned += "0";
    const double number = tableNumberOf(TableValue(cleaned));
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

int compareTableValues(const TableValue& a, const TableValue& b) {
    const std::optional<double> x = sortNumberOf(a);
    const std::optional<double> y = sortNumberOf(b);
    if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return collationCompare(tableValueText(a), tableValueText(b));
}

TableValue sortablePrimitiveOf(const TableValue& value) {
    if (value.is<std::string>() || value.is<std::int64_t>() || value.is<double>() || value.is<bool>()) return value;
    if (value.is<TableDateTime>()) return TableValue(static_cast<std::int64_t>(tableNumberOf(value)));
    if (std::optional<TableValue::Map> map = valueMapOf(value)) {
        const TableValue* sortValue = mapEntry(*map, "sortValue");
        const TableValue* teamType = mapEntry(*map, "teamType");
        if ((sortValue == nullptr || sortValue->isNone()) && teamType != nullptr) {
            const std::string* type = teamType->get<std::string>();
            if (type != nullptr && (*type == "SeniorNationalTeam" || *type == "JuniorNationalTeam")) {
                return TableValue(localizedTeamName(textOf(mapEntry(*map, "countryId")), textOf(mapEntry(*map, "name")),
                                                    *type));
            }
        }
        TableValue named =
            firstPresent(*map, {"sortValue", "value", "name", "label", "playerName", "teamName", "title"});
        if (!named.isNone()) return named;
        if (const TableValue* player = mapEntry(*map, "player")) {
            if (std::optional<TableValue::Map> p = valueMapOf(*player)) {
                if (const TableValue* name = mapEntry(*p, "name"); name != nullptr && !name->isNone()) return *name;
                std::string full = textOf(mapEntry(*p, "firstName")) + " " + textOf(mapEntry(*p, "lastName"));
                return TableValue(std::string(ui::trimScriptWhiteSpace(full)));
            }
        }
        if (const TableValue* manager = mapEntry(*map, "manager")) {
            if (std::optional<TableValue::Map> m = valueMapOf(*manager)) {
                const TableValue* name = mapEntry(*m, "name");
                return name != nullptr ? *name : TableValue();
            }
        }
    }
    return TableValue(tableJsonText(value));
}

std::optional<TableValue> shootingSortValueOf(const TableValue& value) {
    std::optional<std::pair<double, double>> parts;
    if (const TableValue::Object* object = value.get<TableValue::Object>()) {
        parts = (*object)->shootingParts();
    } else if (const TableValue::Map* map = value.get<TableValue::Map>()) {
        const TableValue* made = mapEntry(*map, "made");
        const TableValue* attempted = mapEntry(*map, "attempted");
        auto number = [](const TableValue* v) -> std::optional<double> {
            if (v == nullptr) return std::nullopt;
            if (const std::int64_t* i = v->get<std::int64_t>()) return static_cast<double>(*i);
            if (const double* d = v->get<double>()) return *d;
            return std::nullopt;
        };
        if (auto m = number(made), a = number(attempted); m && a) parts = std::make_pair(*m, *a);
    }
    if (!parts || !std::isfinite(parts->first) || !std::isfinite(parts->second)) return std::nullopt;
    if (parts->second > 0) return TableValue(parts->first / parts->second);
    return TableValue();  // no attempts: sorts with the empty values
}

std::pair<std::string, std::string> marketSortOf(const std::optional<TableSort>& sort) {
    static const std::pair<std::string_view, std::string_view> kOrder[] = {
        {"endsIn", "AuctionTime"},   {"currentBid", "CurrentBid"}, {"age", "Age"},
        {"height", "Height"},        {"salary", "Salary"},         {"ovr", "Overall"},
        {"dmi", "Dmi"},              {"gameShape", "GameShape"},   {"potential", "Potential"},
        {"jumpShot", "JumpShot"},    {"jumpRange", "JumpRange"},   {"outsideDef", "OutsideDefense"},
        {"handling", "Handling"},    {"driving", "Driving"},       {"passing", "Passing"},
        {"insideShot", "InsideShot"}, {"insideDef", "InsideDefense"}, {"rebounding", "Rebound"},
        {"shotBlock", "ShotBlock"},  {"stamina", "Stamina"},       {"freeThrow", "FreeThrow"},
        {"experience", "Experience"}, {"tsp", "TotalSkillsPoints"},
    };
    if (sort) {
        for (const auto& [column, orderBy] : kOrder) {
            if (column == sort->columnId) {
                return {std::string(orderBy), sort->direction == TableSortDirection::desc ? "Desc" : "Asc"};
            }
        }
    }
    return {"AuctionTime", "Asc"};
}

}  // namespace hv
