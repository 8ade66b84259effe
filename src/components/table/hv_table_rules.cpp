#include "src/components/table/hv_table_rules.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace hv {

std::vector<std::string> deduplicateRowKeys(const std::vector<std::string>& keys) {
    std::unordered_map<std::string, int> repeats;
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const std::string& key : keys) {
        const int n = repeats[key]++;
        out.push_back(n == 0 ? key : key + "#" + std::to_string(n));
    }
    return out;
}

TableSortDirection defaultFirstSortDirection(TableColumnType type) {
    switch (type) {
        case TableColumnType::number:
        case TableColumnType::integer:
        case TableColumnType::percentage:
        case TableColumnType::shooting:
        case TableColumnType::currency:
        case TableColumnType::skill: return TableSortDirection::desc;
        default: return TableSortDirection::asc;
    }
}

std::optional<TableSort> nextTableSort(const std::optional<TableSort>& current, const std::optional<TableSort>& reset,
                                       const std::string& columnId, TableSortDirection first) {
    const TableSortDirection other = first == TableSortDirection::asc ? TableSortDirection::desc : TableSortDirection::asc;
    if (!current || current->columnId != columnId) return TableSort{columnId, first};
    if (current->direction == first) return TableSort{columnId, other};
    if (!reset || reset->columnId != columnId) return reset;
    if (reset->direction == current->direction) return TableSort{columnId, first};
    return reset;
}

}  // namespace hv

namespace hv {

std::string tableSortSelectValue(const std::optional<TableSort>& sort, const std::vector<std::string>& sortableIds) {
    if (!sort || std::find(sortableIds.begin(), sortableIds.end(), sort->columnId) == sortableIds.end()) {
        return "default";
    }
    return *tableSortText(sort);
}

std::optional<TableSort> tableSortFromSelectValue(std::string_view value) {
    const std::size_t colon = value.find(':');
    if (value == "default" || colon == std::string_view::npos) return std::nullopt;
    const bool asc = value.substr(0, 4) == "asc:";
    return TableSort{std::string(value.substr(colon + 1)), asc ? TableSortDirection::asc : TableSortDirection::desc};
}

}  // namespace hv
