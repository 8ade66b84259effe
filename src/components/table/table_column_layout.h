#pragma once
// How a table fits the width it is given: the density by width (phone under 560, compact under 1024),
// the per-density measures, which columns are left out on narrow tables (lowest priority first, at
// least two kept) and how the width left over is shared by flex.
//
//   TableDensity density = densityForWidth(width);
//   std::vector<int> shown = fitColumns(width, density, fits, minWidths);
//   TableColumnLayout layout = distributeColumnWidths(shownMinWidths, shownFlexes, rowSidePadding(density), width);

#include <vector>

namespace hv {

enum class TableDensity { phone, compact, regular };

TableDensity densityForWidth(double width);

// The measures of each density.
double rowSidePadding(TableDensity density);   // inside header and rows, and the table's side allowance
double cellSidePadding(TableDensity density);  // inside each cell
double rowHeightCap(TableDensity density);
double headerHeightCap(TableDensity density);
double defaultRowGap(TableDensity density);
double headerVerticalPadding(TableDensity density);

// What column fitting needs of a column.
struct TableColumnFit {
    int priority = 0;
    bool hideOnPhone = false;
    bool hideOnCompact = false;
};

// The indexes of the columns shown at `width` (in column order); `minWidths` holds one width per column.
std::vector<int> fitColumns(double width, TableDensity density, const std::vector<TableColumnFit>& columns,
                            const std::vector<double>& minWidths);

struct TableColumnLayout {
    std::vector<double> widths;  // one per visible column
    double tableWidth = 0;
    friend bool operator==(const TableColumnLayout&, const TableColumnLayout&) = default;
};

// Minimum widths plus a share of the extra width by flex (negative flexes count as 0; flex totals below
// 1 leave part of the extra unused).
TableColumnLayout distributeColumnWidths(const std::vector<double>& minWidths, const std::vector<double>& flexes,
                                         double sidePadding, double width);

}  // namespace hv
