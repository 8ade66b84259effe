#include "src/components/table/table_column_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hv {
namespace {

double byDensity(TableDensity density, double regular, double compact, double phone) {
    switch (density) {
        case TableDensity::regular: return regular;
        case TableDensity::compact: return compact;
        case TableDensity::phone: return phone;
    }
    return regular;
}

}  // namespace

TableDensity densityForWidth(double width) {
    if (width < 560) return TableDensity::phone;  // NaN compares false throughout: regular
    if (width < 1024) return TableDensity::compact;
    return TableDensity::regular;
}

double rowSidePadding(TableDensity density) { return byDensity(density, 8, 6, 4); }
double cellSidePadding(TableDensity density) { return byDensity(density, 4, 3, 2); }
double rowHeightCap(TableDensity density) { return byDensity(density, 56, 44, 36); }
double headerHeightCap(TableDensity density) { return byDensity(density, 44, 36, 30); }
double defaultRowGap(TableDensity density) { return byDensity(density, 4, 3, 2); }
double headerVerticalPadding(TableDensity density) { return byDensity(density, 4, 4, 2); }

std::vector<int> fitColumns(double width, TableDensity density, const std::vector<TableColumnFit>& columns,
                            const std::vector<double>& minWidths) {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (density == TableDensity::phone && columns[i].hideOnPhone) continue;
        if (density != TableDensity::regular && columns[i].hideOnCompact) continue;
        candidates.push_back(static_cast<int>(i));
    }
    if (density == TableDensity::regular) return candidates;
    auto minWidthOf = [&](int i) {
        return static_cast<std::size_t>(i) < minWidths.size() ? minWidths[static_cast<std::size_t>(i)] : 0.0;
    };
    while (candidates.size() >= 3) {
        double total = 2 * rowSidePadding(density);
        for (int i : candidates) total += minWidthOf(i);
        if (total <= width) break;
        // The lowest priority goes; among equals the last candidate when it has it, else the first of them.
        std::size_t removed = candidates.size() - 1;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (columns[static_cast<std::size_t>(candidates[k])].priority <
                columns[static_cast<std::size_t>(candidates[removed])].priority) {
                removed = k;
            }
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(removed));
    }
    return candidates;
}

TableColumnLayout distributeColumnWidths(const std::vector<double>& minWidths, const std::vector<double>& flexes,
                                         double sidePadding, double width) {
    const double total = std::accumulate(minWidths.begin(), minWidths.end(), 0.0);
    TableColumnLayout layout;
    layout.tableWidth = std::isfinite(width) ? std::max(total + 2 * sidePadding, width) : total + 2 * sidePadding;
    double flexSum = 0;
    std::vector<double> flex(minWidths.size(), 0.0);
    for (std::size_t i = 0; i < minWidths.size(); ++i) {
        const double f = i < flexes.size() && std::isfinite(flexes[i]) ? std::max(0.0, flexes[i]) : 0.0;
        flex[i] = f;
        flexSum += f;
    }
    const double extra = layout.tableWidth - 2 * sidePadding - total;
    layout.widths.reserve(minWidths.size());
    for (std::size_t i = 0; i < minWidths.size(); ++i) {
        double w = minWidths[i];
        if (extra > 0 && flexSum > 0) w += flexSum >= 1 ? flex[i] * extra / flexSum : flex[i] * extra;
        layout.widths.push_back(w);
    }
    return layout;
}

}  // namespace hv
