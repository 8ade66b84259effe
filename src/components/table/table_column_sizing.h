#pragma once
// The estimated minimum width of a table column, from its type, its header and the text of its first
// 40 rows, scaled by density (regular 1, compact 0.82, phone 0.67) and capped by `maxWidth`.
//
//   double w = columnMinWidth(column, headerText, rows, TableDensity::compact);
//
// A column is any type with the fields of the table view's columns (type, minWidth, width, maxWidth,
// narrowMinWidth, sortable, value, cell, sizingText).

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/components/table/table_column_layout.h"
#include "src/components/table/table_column_type.h"
#include "src/components/table/table_sort.h"
#include "src/components/table/table_values.h"

namespace hv {

double tableDensityScale(TableDensity density);
// The width of a column type before scaling (player 190, number 56, ...).
double tableTypeWidth(TableColumnType type);
// Characters counted as the estimate counts them (code points).
std::size_t tableTextLength(std::string_view text);
// Made and attempted of a shooting value ("7-14"); other values as their plain text.
std::string tableShootingText(const TableValue& value);
// The sizing text of a cell value of a column of `type` (empty for a missing value).
std::string tableSizingTextOf(const TableValue& value, TableColumnType type, std::optional<int> fractionDigits);

template <class T, class Column>
double columnMinWidth(const Column& column, std::string_view headerText, const std::vector<T>& rows,
                      TableDensity density) {
    const double s = tableDensityScale(density);
    const bool explicitWidth = column.minWidth.has_value() || column.width.has_value();
    const bool entity = isEntityColumnType(column.type);
    const double typeWidth = explicitWidth ? 0 : tableTypeWidth(column.type) * s;
    const double headerEstimate = std::min(
        200 * s, static_cast<double>(tableTextLength(headerText)) * 7.2 * s + (column.sortable ? 22 * s : 12 * s));
    double content = 0;
    const std::size_t n = std::min<std::size_t>(rows.size(), 40);
    for (std::size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        const TableValue value = tableCellValueOf(index, rows[i], column);
        std::string text;
        if (!value.isNone()) {
            text = tableSizingTextOf(value, column.type, column.fractionDigits);
        } else if (column.cell && !explicitWidth && column.sizingText) {
            text = column.sizingText(rows[i], index);
        }
        content = std::max(content, std::min(260 * s, static_cast<double>(tableTextLength(text)) * 7.2 * s));
    }
    const double contentEstimate = content + (entity ? 60 * s : 16 * s);
    const double cap = column.maxWidth.value_or(entity ? 280 : 200);
    const double estimate = std::min(cap * s, std::max({typeWidth, headerEstimate, contentEstimate}));
    const double narrowFloor =
        density == TableDensity::regular ? 0 : column.narrowMinWidth.value_or(0);
    return std::max({narrowFloor, column.minWidth.value_or(0) * s, column.width.value_or(0) * s, estimate});
}

}  // namespace hv
