#include "src/components/table/table_cells.h"

#include <algorithm>
#include <cmath>

#include "src/components/table/table_column_sizing.h"
#include "src/components/table/table_grid.h"
#include "src/components/table/table_values.h"
#include "src/design_system/badges/badge_style.h"
#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/i18n/number_format.h"
#include "src/theme/color_helpers.h"
#include "src/theme/player_skill_colors.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::TextStyle cellStyle(double size, ui::FontWeight weight, ui::Color color, bool tabular) {
    ui::TextStyle style{.color = color, .fontFamily = "RedHatDisplay", .fontSize = size, .fontWeight = weight};
    if (tabular) style.fontFeatures = std::vector<ui::FontFeature>{ui::FontFeature::tabularFigures()};
    return style;
}

std::optional<double> numberOf(const TableValue* value) {
    if (value == nullptr) return std::nullopt;
    if (const std::int64_t* i = value->get<std::int64_t>()) return static_cast<double>(*i);
    if (const double* d = value->get<double>()) return *d;
    return std::nullopt;
}

}  // namespace

ui::Color cssColorWithOpacity(std::string_view color, double opacity) {
    const std::optional<RgbChannels> rgb = parseRgbChannels(color);
    const RgbChannels c = rgb.value_or(RgbChannels{});
    const double alpha = std::isnan(opacity) ? 0 : std::clamp(opacity, 0.0, 1.0);
    return ui::Color::fromRGBO(static_cast<int>(c.red & 0xFF), static_cast<int>(c.green & 0xFF),
                               static_cast<int>(c.blue & 0xFF), alpha);
}

std::optional<TableShootingNumbers> shootingCellValueOf(const TableValue& value) {
    if (const TableValue::Object* object = value.get<TableValue::Object>()) {
        if (auto parts = (*object)->shootingParts()) return TableShootingNumbers{parts->first, parts->second, 0};
        return std::nullopt;
    }
    const TableValue::Map* map = value.get<TableValue::Map>();
    if (map == nullptr) return std::nullopt;
    const std::optional<double> made = numberOf(mapEntry(*map, "made"));
    const std::optional<double> attempted = numberOf(mapEntry(*map, "attempted"));
    if (!made || !attempted) return std::nullopt;
    return TableShootingNumbers{*made, *attempted, 0};
}

ui::ViewPtr tableEmptyCell() {
    return ui::make<TableCellText>(
        {.text = std::string(kTableEmptyMarker), .muted = true, .textAlign = ui::TextAlign::center});
}

ui::ViewPtr TableShootingCell::build(ui::BuildContext& context) const {
    if (!props_.value) return tableEmptyCell();
    const TableShootingNumbers& v = *props_.value;
    const HvColorScheme scheme = HvColorScheme::of(context);
    const std::string counts =
        formatDecimal(v.made, v.fractionDigits) + "-" + formatDecimal(v.attempted, v.fractionDigits);
    const std::string ratio = v.attempted > 0 ? formatPercentOrDash(v.made / v.attempted, 1)
                                              : std::string(kTableEmptyMarker);
    const double size = props_.fontSize.value_or(10);
    return ui::make<ui::Column>({
        .mainAxisSize = ui::MainAxisSize::min,
        .children = {ui::make<HvText>({.data = counts,
                                       .style = cellStyle(size, ui::FontWeight::w600, scheme.textPrimary, true),
                                       .textAlign = ui::TextAlign::center}),
                     ui::make<HvText>({.data = ratio,
                                       .style = cellStyle(props_.fontSize ? size - 2 : 9, ui::FontWeight::w500,
                                                          scheme.textSecondary, true),
                                       .textAlign = ui::TextAlign::center})},
    });
}

std::optional<TableBadgeLook> tableBadgeLookOf(const TableValue& value, bool isSkill) {
    if (isEmptySortValue(value)) return std::nullopt;
    TableBadgeLook look;
    std::optional<double> level;
    if (std::optional<TableValue::Map> map = valueMapOf(value)) {
        const TableValue* label = mapEntry(*map, "label");
        look.label = label != nullptr && !label->isNone() ? tableValueText(*label) : "";
        level = numberOf(mapEntry(*map, "level"));
        if (const TableValue* color = mapEntry(*map, "color")) {
            if (const std::string* text = color->get<std::string>()) look.color = parseCssColor(std::string_view(*text));
        }
    } else {
        look.label = isSkill ? tableValueText(value) : humanizeLabel(tableValueText(value));
        level = numberOf(&value);
    }
    if (level && std::isfinite(*level)) {
        const double whole = std::floor(*level) + (*level - std::floor(*level) >= 0.5 ? 1 : 0);
        look.level = static_cast<int>(std::clamp(whole, -1e9, 1e9));
    }
    return look;
}

ui::ViewPtr TableValueBadge::build(ui::BuildContext& context) const {
    const std::optional<TableBadgeLook> look = tableBadgeLookOf(props_.value, props_.isSkill);
    if (!look) return tableEmptyCell();
    ui::Color color = ui::Color(0xFFFF9508);
    if (look->color) {
        color = *look->color;
    } else if (props_.isSkill && look->level) {
        color = playerSkillColor(*look->level, hasLightBackground(context));
    }
    std::string label = look->label;
    if (props_.isSkill && look->level && label == std::to_string(*look->level)) {
        label = translate("shared.lvLevel", {{"level", *look->level}});
    }
    const std::string hex = colorToHex(color);
    return ui::make<HvBadge>({
        .label = ui::make<HvText>({.data = label}),
        .size = HvBadgeSize::small,
        .style = hvBadgeStyle({.backgroundColor = cssColorWithOpacity(hex, 0.13),
                               .foregroundColor = color,
                               .borderColor = cssColorWithOpacity(hex, 0.45)}),
    });
}

void RenderTableCellAlign::performLayout() {
    const ui::BoxConstraints c = constraints();
    ui::RenderBox* box = child();
    if (box == nullptr) {
        setSize(c.constrain({0, 0}));
        return;
    }
    const ui::Alignment a = resolvedAlignment();
    ui::BoxConstraints inner = c.loosen();
    if (a.x > -1 && std::isfinite(c.maxWidth)) {
        const double least = box->getMinIntrinsicWidth(c.maxHeight);
        if (least > c.maxWidth) inner = ui::BoxConstraints{least, least, 0, c.maxHeight};
    }
    box->layout(inner, true);
    setSize(c.constrain(box->size()));
    alignChild();
}

ui::Size RenderTableCellAlign::computeDryLayout(const ui::BoxConstraints& c) {
    ui::RenderBox* box = child();
    if (box == nullptr) return c.constrain({0, 0});
    return c.constrain(box->getDryLayout(c.loosen()));
}

std::shared_ptr<ui::RenderObject> TableCellAlign::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderTableCellAlign>(props_.alignment, ui::TextDirection::ltr);
}

void TableCellAlign::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderTableCellAlign&>(renderObject).setAlignment(props_.alignment);
}

ui::ViewPtr tableTypeCell(const TableValue& value, TableColumnType type, ui::Alignment alignment,
                          std::optional<int> fractionDigits) {
    ui::ViewPtr content;
    switch (type) {
        case TableColumnType::skill:
        case TableColumnType::enum_: {
            const bool empty = isEmptySortValue(value);
            return ui::make<TableCellAlign>({
                .alignment = empty ? alignment : ui::Alignment::center(),
                .child = ui::make<TableValueBadge>({.value = value, .isSkill = type == TableColumnType::skill}),
            });
        }
        case TableColumnType::shooting:
            content = ui::make<TableShootingCell>({.value = shootingCellValueOf(value)});
            break;
        default: {
            if (isEntityColumnType(type)) {
                // The identity cells (avatars, crests and links) come with the entity views; until then the
                // entity's name stands in.
                content = value.isNone() ? tableEmptyCell()
                                         : ui::make<TableCellText>({.text = tableValueText(sortablePrimitiveOf(value)),
                                                                    .textAlign = ui::TextAlign::left});
                break;
            }
            const std::string text = formatTableCellText(value, type, fractionDigits);
            const bool numeric = type == TableColumnType::number || type == TableColumnType::integer ||
                                 type == TableColumnType::percentage || type == TableColumnType::currency;
            content = ui::make<TableCellText>({.text = text,
                                               .numeric = numeric,
                                               .muted = text == kTableEmptyMarker,
                                               .textAlign = ui::TextAlign::center});
            break;
        }
    }
    return ui::make<TableCellAlign>({.alignment = alignment, .child = content});
}

}  // namespace hv
