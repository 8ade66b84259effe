#pragma once
// The rules of the table's own state: row keys made unique, the header-press sort cycle and the first
// direction of a column type.
//
//   deduplicateRowKeys({"a", "a", "b", "a"});   // a, a#1, b, a#2
//   nextTableSort(current, initialSort, "ovr", TableSortDirection::desc);

#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "src/components/table/table_column_type.h"
#include "src/components/table/table_sort.h"

namespace hv {

// The first row with a key keeps it; the n-th repeat gets the key, "#" and n.
std::vector<std::string> deduplicateRowKeys(const std::vector<std::string>& keys);

// Descending for numbers, integers, percentages, shooting, currency and skills; else ascending.
TableSortDirection defaultFirstSortDirection(TableColumnType type);

// The sort after a press on `columnId` (first direction `first`) from `current`, with `reset` the
// table's default sort: first direction, other direction, then back to the default.
std::optional<TableSort> nextTableSort(const std::optional<TableSort>& current, const std::optional<TableSort>& reset,
                                       const std::string& columnId, TableSortDirection first);

}  // namespace hv

namespace hv {

// The phone list's sort select: "default", or the direction name, ":" and a column id.
std::string tableSortSelectValue(const std::optional<TableSort>& sort, const std::vector<std::string>& sortableIds);
// None for "default" (or anything without a ":"), else the column after the first ":", ascending
// exactly when the value starts with "asc:".
std::optional<TableSort> tableSortFromSelectValue(std::string_view value);

}  // namespace hv
