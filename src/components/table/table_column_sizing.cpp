#include "src/components/table/table_column_sizing.h"

#include <cmath>

#include "toolkit/core/script_text.h"

namespace hv {
namespace {

std::optional<std::pair<double, double>> shootingPartsOf(const TableValue& value) {
    if (const TableValue::Object* object = value.get<TableValue::Object>()) return (*object)->shootingParts();
    const TableValue::Map* map = value.get<TableValue::Map>();
    if (map == nullptr) return std::nullopt;
    const TableValue* made = mapEntry(*map, "made");
    const TableValue* attempted = mapEntry(*map, "attempted");
    if (made == nullptr || attempted == nullptr) return std::nullopt;
    const double m = tableNumberOf(*made);
    const double a = tableNumberOf(*attempted);
    if (!std::isfinite(m) || !std::isfinite(a)) return std::nullopt;
    return std::make_pair(m, a);
}

}  // namespace

double tableDensityScale(TableDensity density) {
    switch (density) {
        case TableDensity::regular: return 1;
        case TableDensity::compact: return 0.82;
        case TableDensity::phone: return 0.67;
    }
    return 1;
}

double tableTypeWidth(TableColumnType type) {
    switch (type) {
        case TableColumnType::player: return 190;
        case TableColumnType::team: return 175;
        case TableColumnType::playerTeam: return 220;
        case TableColumnType::manager: return 180;
        case TableColumnType::managerTeam: return 220;
        case TableColumnType::percentage: return 64;
        case TableColumnType::shooting: return 60;
        case TableColumnType::currency: return 112;
        case TableColumnType::date: return 108;
        case TableColumnType::datetime: return 142;
        case TableColumnType::skill: return 96;
        case TableColumnType::enum_: return 96;
        case TableColumnType::position: return 66;
        case TableColumnType::number: return 56;
        case TableColumnType::integer: return 48;
        case TableColumnType::text: return 58;
    }
    return 58;
}

std::size_t tableTextLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        i += ui::readUtf8CodePoint(text, i).length;
        ++count;
    }
    return count;
}

std::string tableShootingText(const TableValue& value) {
    const std::optional<std::pair<double, double>> parts = shootingPartsOf(value);
    if (!parts) return tableValueText(value);
    return tableValueText(TableValue(parts->first)) + "-" + tableValueText(TableValue(parts->second));
}

std::string tableSizingTextOf(const TableValue& value, TableColumnType type, std::optional<int> fractionDigits) {
    if (value.isNone()) return "";
    switch (type) {
        case TableColumnType::shooting: {
            const std::optional<std::pair<double, double>> parts = shootingPartsOf(value);
            if (!parts) return tableValueText(value);
            const std::string counts = tableShootingText(value);
            const std::string ratio = parts->second > 0
                                          ? formatTableCellText(TableValue(parts->first / parts->second),
                                                                TableColumnType::percentage, fractionDigits)
                                          : std::string(kTableEmptyMarker);
            return tableTextLength(counts) >= tableTextLength(ratio) ? counts : ratio;
        }
        case TableColumnType::number:
        case TableColumnType::integer:
        case TableColumnType::percentage:
        case TableColumnType::currency:
        case TableColumnType::date:
        case TableColumnType::datetime: return formatTableCellText(value, type, fractionDigits);
        default: return tableValueText(value);
    }
}

}  // namespace hv
