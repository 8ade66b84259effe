#pragma once
// Reading, printing and formatting table cell values the way the original script runtime converts them
// (its Number(), String() and truthiness), plus the plain cell text of each column type.
//
//   tableNumberOf(TableValue(" 0x1F "));                          // 31
//   tableValueText(TableValue(TableValue::List{1, nullptr, "a"}));  // "1,,a"
//   formatTableCellText(TableValue(0.123), TableColumnType::percentage);  // "12.3%" in en-US

#include <optional>
#include <string>
#include <string_view>

#include "src/components/table/table_column_type.h"
#include "src/components/table/table_value.h"

namespace hv {

// The empty marker of cells.
inline constexpr std::string_view kTableEmptyMarker = "\u2014";

// A real number; NaN when the value does not read as one.
double tableNumberOf(const TableValue& value);
// The text a script's String() gives; instants in the local time zone's long form, maps and objects
// "[object Object]".
std::string tableValueText(const TableValue& value);
// False for none, false, the empty text, 0 and NaN.
bool isTruthyValue(const TableValue& value);
// The value as JSON: non-finite numbers as null, instants as ISO-8601 UTC text, objects by their map form
// without its null entries.
ui::Json tableJsonable(const TableValue& value);
std::string tableJsonText(const TableValue& value);
// The map form of a map or an object; none for everything else. An object whose JSON form fails is treated
// as having none, so one bad record cannot abort a frame.
std::optional<TableValue::Map> valueMapOf(const TableValue& value);
// The first entry of a map form under `key`, or none.
const TableValue* mapEntry(const TableValue::Map& map, std::string_view key);
// An ISO-8601 date or date-time; a date alone is local midnight, a time without a zone local time.
std::optional<TableDateTime> parseTableDate(std::string_view text);
// The text of a plain cell of a column of `type` ("—" for none and the empty text).
std::string formatTableCellText(const TableValue& value, TableColumnType type,
                                std::optional<int> fractionDigits = std::nullopt);
// "jumpShot" and "jump_shot" become "Jump Shot".
std::string humanizeLabel(std::string_view text);

}  // namespace hv
