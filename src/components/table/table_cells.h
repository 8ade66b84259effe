#pragma once
// The built-in cells of table columns (the plain text is TableCellText of feature_labels.h): the empty marker, the shooting cell
// (made-attempted over the percentage), the value badge of skill and enumeration columns, and the
// alignment box that lets a centred or right-aligned cell spill over instead of wrapping.
//
//   ui::ViewPtr cell = tableTypeCell(value, TableColumnType::skill, alignment, fractionDigits);
//   ui::Color fill = cssColorWithOpacity("#FF9508", 0.13);

#include <optional>
#include <string>
#include <string_view>

#include "src/components/table/table_column_type.h"
#include "src/components/table/table_value.h"
#include "src/design_system/text/feature_labels.h"
#include "toolkit/painting/color.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/view.h"

namespace hv {

// The colour of a colour text (black when unreadable) at an opacity clamped to 0..1.
ui::Color cssColorWithOpacity(std::string_view color, double opacity);

// Made and attempted of a shooting cell, with the fraction digits they are printed with.
struct TableShootingNumbers {
    double made = 0;
    double attempted = 0;
    int fractionDigits = 0;
    friend bool operator==(const TableShootingNumbers&, const TableShootingNumbers&) = default;
};
// A map (or object) whose "made" and "attempted" are numbers; none for anything else.
std::optional<TableShootingNumbers> shootingCellValueOf(const TableValue& value);

// The empty marker, muted and centred.
ui::ViewPtr tableEmptyCell();

struct TableShootingCellProps {
    std::optional<TableShootingNumbers> value = std::nullopt;
    std::optional<double> fontSize = std::nullopt;
    ui::Key key = {};
};
class TableShootingCell final : public ui::StatelessView {
public:
    using Props = TableShootingCellProps;
    explicit TableShootingCell(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// What a value badge shows: its label, its whole level (halves up) and its colour.
struct TableBadgeLook {
    std::string label;
    std::optional<int> level;
    std::optional<ui::Color> color;
    friend bool operator==(const TableBadgeLook&, const TableBadgeLook&) = default;
};
// None for an empty value (none or the empty text).
std::optional<TableBadgeLook> tableBadgeLookOf(const TableValue& value, bool isSkill);

struct TableValueBadgeProps {
    TableValue value{};
    bool isSkill = false;
    ui::Key key = {};
};
class TableValueBadge final : public ui::StatelessView {
public:
    using Props = TableValueBadgeProps;
    explicit TableValueBadge(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// Aligns its child in the cell; a child that is not left-aligned and cannot fit its longest unbreakable
// part is given that width and spills over the cell.
class RenderTableCellAlign final : public ui::RenderAligningShiftedBox {
public:
    using RenderAligningShiftedBox::RenderAligningShiftedBox;

protected:
    void performLayout() override;
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
};

struct TableCellAlignProps {
    ui::Alignment alignment = ui::Alignment::center();
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};
class TableCellAlign final : public ui::SingleChildRenderObjectView {
public:
    using Props = TableCellAlignProps;
    explicit TableCellAlign(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

// The default cell of a column type for a value, placed at the cell's alignment.
ui::ViewPtr tableTypeCell(const TableValue& value, TableColumnType type, ui::Alignment alignment,
                          std::optional<int> fractionDigits);

}  // namespace hv
