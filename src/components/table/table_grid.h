#pragma once
// The pieces of the desktop grid of HvTable that do not depend on the row type: the density scope, the
// shared row geometry, the header, the body row with its hover and touch highlight, details and drop
// target, the cell, the sideways-scrolling viewport row, the show-more/less toggle, the shift-wheel
// listener and the two layout objects (the cells row and the bounded column).
//
//   ui::make<TableHeader>({.geometry = geometry, .columns = headerColumns, .height = 44, ...});
//   ui::make<TableBodyRow>({.rowKey = "p7", .index = 0, .cells = cells, .geometry = geometry, ...});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/components/table/table_column_layout.h"
#include "src/components/table/table_sort.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/multi_child.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/view.h"

namespace hv {

enum class TableColumnAlign { left, center, right };

// The density of the table around a build context (regular without one).
struct TableDensityScopeProps {
    TableDensity density = TableDensity::regular;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};
class TableDensityScope final : public ui::InheritedView {
public:
    using Props = TableDensityScopeProps;
    explicit TableDensityScope(Props p) : InheritedView(p.key, p.child), density_(p.density) {}
    TableDensity density() const { return density_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    static TableDensity of(ui::BuildContext& context);

private:
    TableDensity density_;
};

// How one row looks apart from the stripes; every field optional.
struct TableRowStyle {
    std::optional<ui::Color> background = std::nullopt;
    std::optional<std::vector<ui::Color>> gradient = std::nullopt;
    std::optional<double> gradientAngle = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    std::optional<double> borderWidth = std::nullopt;
    std::optional<ui::Color> dividerColor = std::nullopt;
    std::optional<double> dividerThickness = std::nullopt;
    std::optional<double> dividerIndent = std::nullopt;
    std::optional<double> dividerSpacing = std::nullopt;
    std::optional<ui::Color> endDividerColor = std::nullopt;
    std::optional<double> endDividerThickness = std::nullopt;
    friend bool operator==(const TableRowStyle&, const TableRowStyle&) = default;
};

// What a dragged row carries to the rows it is dropped on: its key as the screen gives it.
struct TableRowDragData {
    std::string key;
};

// Shared by the header and every row of one build.
struct TableRowGeometry {
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    double viewportWidth = 0;
    double tableWidth = 0;
    std::vector<double> widths{};
    bool pinFirst = false;
    bool dividers = true;
    double cornerCut = 8;
};

// The surface of a row: stripe or style colour, gradient, border.
struct TableRowSurface {
    std::optional<ui::Color> background = std::nullopt;
    std::optional<std::vector<ui::Color>> gradient = std::nullopt;
    std::optional<double> gradientAngle = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 0;
};

// ---------------------------------------------------------------- layout objects

// The cells of one row side by side, all as high as the tallest (or the tight incoming height).
class RenderTableCellsRow final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    ui::Size computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);
};

struct TableCellsRowProps {
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};
class TableCellsRow final : public ui::MultiChildPropsView<TableCellsRowProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

// Header, body and optional footer stacked; the body gets what the maximum height leaves, but never
// less than `minBodyHeight` (within the incoming maximum).
class RenderBoundedTableColumn final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderBoundedTableColumn(double maxHeight, double minBodyHeight)
        : maxHeight_(maxHeight), minBodyHeight_(minBodyHeight) {}
    void setMaxHeight(double value);
    void setMinBodyHeight(double value);
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;

private:
    struct Layout {
        std::vector<ui::Size> sizes;
        ui::Size size;
    };
    Layout computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);
    double maxHeight_;
    double minBodyHeight_;
};

struct BoundedTableColumnProps {
    double maxHeight = 0;
    double minBodyHeight = 0;
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};
class BoundedTableColumn final : public ui::MultiChildPropsView<BoundedTableColumnProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

// ---------------------------------------------------------------- scrolling

// The body's vertical scroll view (fading its end edge only).
ui::ViewPtr tableVerticalScroll(ui::ViewPtr child);
// The table's sideways scroll view on `controller`, with the design scrollbar and an end fade (both
// edges unless a column is pinned).
ui::ViewPtr tableHorizontalScroll(std::shared_ptr<ui::ScrollController> controller, ui::ViewPtr child, bool anyPinned);

// The controller's offset, 0 while no position is attached.
double tableScrollOffsetOf(const ui::ScrollController& controller);
// Painted (and hit) moved right by min(max(offset - leadingInset, 0), max(maxShift, 0)).
ui::ViewPtr hvScrollSticky(std::shared_ptr<ui::ScrollController> controller, double leadingInset, double maxShift,
                           ui::ViewPtr child);
// Shift with the mouse wheel (and no control key) scrolls the table sideways while it is wider than
// its viewport.
ui::ViewPtr tableShiftWheel(std::shared_ptr<ui::ScrollController> controller, ui::ViewPtr child);

// A row as wide as the table whose pinned cells and background stay in the visible part while the
// table scrolls sideways; the background switches to its lit look while `lit` is true.
struct HvTableViewportRowProps {
    std::shared_ptr<ui::ScrollController> scrollController = nullptr;
    double viewportWidth = 0;
    double tableWidth = 0;
    std::optional<ui::Color> background = std::nullopt;
    std::optional<std::vector<ui::Color>> gradient = std::nullopt;
    std::optional<double> gradientAngle = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 0;
    ui::ViewPtr pinned = nullptr;
    ui::ViewPtr cells = nullptr;
    double cornerCut = 0;
    ui::EdgeInsets insets{};
    double minHeight = 0;
    ui::ViewPtr details = nullptr;
    std::shared_ptr<ui::ValueNotifier<bool>> lit = nullptr;
    std::optional<ui::Color> litColor = std::nullopt;
    std::optional<std::vector<ui::Color>> litGradient = std::nullopt;
    std::optional<double> litGradientAngle = std::nullopt;
    std::optional<ui::Color> litBorderColor = std::nullopt;
    std::optional<double> litBorderWidth = std::nullopt;
    ui::Key key = {};
};
class HvTableViewportRow final : public ui::StatelessView {
public:
    using Props = HvTableViewportRowProps;
    explicit HvTableViewportRow(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// ---------------------------------------------------------------- cells, header, rows

// A cell of exactly the column width, its content padded by the density's cell side padding, with a
// divider at its right edge when asked.
struct TableCellProps {
    double width = 0;
    bool divider = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};
class TableCell final : public ui::StatelessView {
public:
    using Props = TableCellProps;
    explicit TableCell(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The text of an empty table, centred.
ui::ViewPtr tableEmptyText(const std::string& text);
// `child` kept in the visible part of a table that scrolls sideways.
ui::ViewPtr tableViewportCentred(const TableRowGeometry& geometry, ui::ViewPtr child);
// Centre-left, centre or centre-right.
ui::Alignment tableCellAlignment(TableColumnAlign align);

// What the header needs of a column.
struct TableHeaderColumn {
    std::string id;
    std::string text;  // the translated label
    std::function<ui::ViewPtr(ui::BuildContext&)> header = nullptr;
    std::optional<std::string> tooltip = std::nullopt;
    bool sortable = true;
};

struct TableHeaderProps {
    TableRowGeometry geometry{};
    std::vector<TableHeaderColumn> columns{};
    ui::Color background{};
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 0;
    double height = 44;
    std::optional<ui::TextStyle> labelStyle = std::nullopt;
    std::optional<TableSort> sort = std::nullopt;
    std::function<void(const std::string& columnId)> onPressed = nullptr;
    ui::Key key = {};
};
class TableHeader final : public ui::StatelessView {
public:
    using Props = TableHeaderProps;
    explicit TableHeader(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    ui::ViewPtr headerCell(ui::BuildContext& context, const TableHeaderColumn& column) const;
    Props props_;
};

// One body row: surface, cells, hover and touch highlight, press, details and drop target.
struct TableBodyRowProps {
    std::string rowKey{};
    int index = 0;
    std::vector<ui::ViewPtr> cells{};
    TableRowGeometry geometry{};
    double gap = 0;
    double rowHeight = 56;
    TableRowSurface surface{};
    std::optional<TableRowStyle> hoverStyle = std::nullopt;
    std::function<void()> onPressed = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext&)> details = nullptr;
    std::optional<std::string> dragKey = std::nullopt;
    std::function<void(const std::string& draggedKey, const std::string& targetKey)> onReorder = nullptr;
    std::optional<std::string> dropLabel = std::nullopt;
    ui::Key key = {};
};
class TableBodyRow final : public ui::StatefulView {
public:
    using Props = TableBodyRowProps;
    explicit TableBodyRow(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The divider, row and end divider of a body row (up to three views).
struct TableRowEntriesInput {
    std::string key;  // de-duplicated, "summary" or "pinned:" + key
    std::optional<TableRowStyle> style = std::nullopt;
    TableBodyRowProps row{};
};
std::vector<ui::ViewPtr> tableRowEntries(TableRowEntriesInput input);

// A drop target for dragged rows around `child` (refuses empty keys and the row itself).
ui::ViewPtr tableRowDropTarget(const std::string& rowKey, std::optional<std::string> dropLabel,
                               std::function<void(const std::string&, const std::string&)> onReorder,
                               ui::ViewPtr child);

// "Show more (3)" or "Show less", at the right.
struct TableColumnToggleProps {
    int hiddenCount = 0;
    bool showingAll = false;
    std::function<void()> onPressed = nullptr;
    ui::Key key = {};
};
class TableColumnToggle final : public ui::StatelessView {
public:
    using Props = TableColumnToggleProps;
    explicit TableColumnToggle(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The resolved header colour and stripes of a table (theme defaults when not given; an empty stripe list
// counts as none).
ui::Color tableHeaderColor(ui::BuildContext& context, std::optional<ui::Color> given);
std::vector<ui::Color> tableStripeColors(ui::BuildContext& context, const std::optional<std::vector<ui::Color>>& given);

// The measured width of a header-like text in upper case: its longest unbreakable part, or the whole
// label on one line. Measurements are kept for the whole application (at most 512).
double minContentWidth(ui::BuildContext& context, const std::string& text, const ui::TextStyle& style,
                       bool wholeLabel = false);

// The header label text style: the table's header style merged with `extra`.
ui::TextStyle tableHeaderLabelStyle(ui::BuildContext& context, const std::optional<ui::TextStyle>& extra);

}  // namespace hv
