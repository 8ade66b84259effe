#pragma once
// The stat line of the phone box score sheet: one column's value of an entry beside the column's label
// ("12 PTS"; the label first in the classic interface).
//
//   ui::ViewPtr line = phoneStatLine(entry, sheetColumns, "pts");

#include <string>
#include <vector>

#include "src/components/table/hv_table.h"

namespace hv {

// The line of a value text and a label (the label first when `labelFirst`).
ui::ViewPtr phoneStatLineView(const std::string& value, const std::string& label, bool labelFirst);

// Nothing when no column has the id.
template <class T>
ui::ViewPtr phoneStatLine(const T& entry, const std::vector<TableColumn<T>>& columns, const std::string& columnId) {
    for (const TableColumn<T>& column : columns) {
        if (column.id != columnId) continue;
        const std::string value = formatTableCellText(tableCellValueOf(0, entry, column), column.type, column.fractionDigits);
        const std::string label = column.label;
        return ui::make<ui::Builder>({.builder = [value, label](ui::BuildContext& context) {
            return phoneStatLineView(value, label, isClassicInterface(context));
        }});
    }
    return nullptr;
}

}  // namespace hv
