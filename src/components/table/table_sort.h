#pragma once
// The sort of a table: one column in one direction, its saved text form ("desc:ovr"), its restore from
// the list preferences, and the client-side ordering of rows. Empty values always go last, numbers
// compare as numbers, everything else by the table collation, and ties keep the given order.
//
//   std::optional<TableSort> sort = TableSort::restore(prefs, "roster.managed", TableSort{"ovr", desc});
//   std::vector<Player> shown = applyTableSort(sort, columns, players);
//
// A column is any type with `id` (text), `type` (TableColumnType) and the optional functions `value` and
// `sortValue` of (row, index) to TableValue; the table view's columns are such types.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/components/table/table_column_type.h"
#include "src/components/table/table_value.h"
#include "src/utils/list_preferences.h"
#include "toolkit/core/json.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {

enum class TableSortDirection { asc, desc };

std::string_view tableSortDirectionName(TableSortDirection direction);

struct TableSort {
    std::string columnId;
    TableSortDirection direction = TableSortDirection::asc;
    friend bool operator==(const TableSort&, const TableSort&) = default;

    // The sort saved for a list: the fallback when the list never saved one or its text is malformed,
    // none when the user turned the sort off.
    static std::optional<TableSort> restore(const ListPreferences& preferences, std::string_view listKey,
                                            const std::optional<TableSort>& fallback = std::nullopt);
};

// "asc:" or "desc:" and the column id; none for no sort.
std::optional<std::string> tableSortText(const std::optional<TableSort>& sort);

// True for none and the empty text.
bool isEmptySortValue(const TableValue& value);
// A finite number, an instant's milliseconds, or a plain decimal text once "%", ",", "$", "€", "£" and
// white space are removed ("1,234" is 1234, "1e3" none).
std::optional<double> sortNumberOf(const TableValue& value);
// -1, 0 or 1 for two non-empty sort values: by number when both read as numbers, else by collated text.
int compareTableValues(const TableValue& a, const TableValue& b);
// A cell value reduced to what it sorts by (texts, numbers and booleans unchanged, instants as
// milliseconds, records by their name or label, anything else by its JSON text).
TableValue sortablePrimitiveOf(const TableValue& value);
// The sort value of a shooting cell: made / attempted, none without attempts; `std::nullopt` when the
// value does not read as a shooting value.
std::optional<TableValue> shootingSortValueOf(const TableValue& value);

// The transfer list's server-side sort: (orderBy, sortType).
std::pair<std::string, std::string> marketSortOf(const std::optional<TableSort>& sort);

namespace table_detail {

template <class T>
TableValue mapRowEntry(const T& row, std::string_view key) {
    if constexpr (std::is_same_v<T, TableValue>) {
        if (const TableValue::Map* map = row.template get<TableValue::Map>()) {
            for (const auto& [name, value] : *map) {
                if (name == key) return value;
            }
        }
    } else if constexpr (std::is_same_v<T, TableValue::Map>) {
        for (const auto& [name, value] : row) {
            if (name == key) return value;
        }
    } else if constexpr (std::is_same_v<T, ui::Json>) {
        if (row.isObject()) {
            if (const ui::Json* found = row.asObject().find(key)) return TableValue::fromJson(*found);
        }
    }
    return TableValue();
}

}  // namespace table_detail

// The raw value of a row's cell: the column's value function, else a map row's entry under the id.
template <class T, class Column>
TableValue tableCellValueOf(int index, const T& row, const Column& column) {
    if (column.value) return column.value(row, index);
    return table_detail::mapRowEntry(row, column.id);
}

template <class T, class Column>
TableValue tableSortValueOf(int index, const T& row, const Column& column) {
    if (column.sortValue) return column.sortValue(row, index);
    const TableValue raw = tableCellValueOf(index, row, column);
    if (column.type == TableColumnType::shooting) {
        if (std::optional<TableValue> ratio = shootingSortValueOf(raw)) return *ratio;
    }
    if (raw.isNone()) return raw;
    return sortablePrimitiveOf(raw);
}

template <class T, class Column>
std::vector<T> applyTableSort(const std::optional<TableSort>& sort, const std::vector<Column>& columns,
                              const std::vector<T>& rows) {
    if (!sort) return rows;
    const Column* column = nullptr;
    for (const Column& c : columns) {
        if (c.id == sort->columnId) {
            column = &c;
            break;
        }
    }
    if (column == nullptr) return rows;
    const int factor = sort->direction == TableSortDirection::asc ? 1 : -1;
    struct Record {
        int originalIndex;
        TableValue value;
    };
    // Each row's sort value is computed once; the comparison reads only the records.
    std::vector<Record> records;
    records.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        records.push_back({static_cast<int>(i), tableSortValueOf(static_cast<int>(i), rows[i], *column)});
    }
    // Mixed columns make this comparison something other than an ordering, hence the merge sort.
    ui::stableMergeSort(records, [factor](const Record& a, const Record& b) {
        const bool aEmpty = isEmptySortValue(a.value);
        const bool bEmpty = isEmptySortValue(b.value);
        if (aEmpty != bEmpty) return aEmpty ? 1 : -1;
        if (!aEmpty) {
            if (const int c = compareTableValues(a.value, b.value); c != 0) return c * factor;
        }
        return a.originalIndex < b.originalIndex ? -1 : (a.originalIndex > b.originalIndex ? 1 : 0);
    });
    std::vector<T> out;
    out.reserve(rows.size());
    for (const Record& record : records) out.push_back(rows[static_cast<std::size_t>(record.originalIndex)]);
    return out;
}

}  // namespace hv
