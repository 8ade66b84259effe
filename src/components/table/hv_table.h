#pragma once
// HvTable: the sortable data table. A screen hands it typed rows and column descriptions; the table
// sorts the rows (its own sort, remembered per list in the list preferences, or the screen's), fits the
// columns to its width at the density of that width, and draws a header of sort buttons over one
// surface per row, with presses, details, drop targets, a summary row, pinned rows, a show-more/less
// toggle for left-out columns and, when the screen gives a phone row builder, a phone list.
//
//   ui::make<HvTable<Player>>({
//       .columns = {{.id = "name", .label = "Name", .type = TableColumnType::text,
//                    .value = [](const Player& p, int) { return TableValue(p.name); }}},
//       .rows = players,
//       .rowKey = [](const Player& p, int) { return p.id; },
//       .sortListKey = "roster.managed",
//   });

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/components/table/hv_table_rules.h"
#include "src/components/table/table_cells.h"
#include "src/components/table/table_column_sizing.h"
#include "src/components/table/table_grid.h"
#include "src/components/table/table_sort_preferences.h"
#include "src/components/table/table_sort_select.h"
#include "src/components/table/table_values.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/layout/container_builders.h"
#include "src/i18n/i18n.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/key.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/view.h"

namespace hv {

enum class PercentageScale { ratio, percent };

template <class T>
struct TableColumn {
    std::string id{};
    std::string label{};
    std::optional<std::string> labelKey = std::nullopt;
    TableColumnType type = TableColumnType::text;
    std::function<TableValue(const T&, int)> value{};
    std::function<TableValue(const T&, int)> sortValue{};
    std::optional<double> minWidth = std::nullopt;
    double flex = 1;
    std::optional<double> width = std::nullopt;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> narrowMinWidth = std::nullopt;
    int priority = 0;
    bool hideOnPhone = false;
    bool hideOnCompact = false;
    std::optional<TableColumnAlign> align = std::nullopt;
    std::function<ui::ViewPtr(ui::BuildContext&, const T&, int)> cell{};
    std::function<ui::ViewPtr(ui::BuildContext&)> header{};
    std::optional<std::string> tooltip = std::nullopt;
    bool sortable = true;
    std::optional<TableSortDirection> firstSortDirection = std::nullopt;
    bool pinned = false;
    std::optional<int> fractionDigits = std::nullopt;
    PercentageScale percentageScale = PercentageScale::ratio;
    std::string currency = "USD";
    std::function<std::string(const T&, int)> sizingText{};
};

// The header text of a column: the translated label key, else the label.
template <class T>
std::string columnHeaderText(const TableColumn<T>& column) {
    return column.labelKey ? translate(*column.labelKey) : column.label;
}

template <class T>
struct HvTableProps {
    std::vector<TableColumn<T>> columns{};
    std::vector<T> rows{};
    std::function<std::string(const T&, int)> rowKey{};
    double cornerCut = 8;
    std::optional<ui::Color> headerColor = std::nullopt;
    std::optional<std::vector<ui::Color>> stripeColors = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 0;
    double rowHeight = 56;
    double headerHeight = 44;
    std::optional<double> rowGap = std::nullopt;
    bool columnDividers = true;
    std::function<std::optional<TableRowStyle>(const T&, int)> rowStyle{};
    std::function<std::optional<TableRowStyle>(const T&, int)> rowHoverStyle{};
    std::function<void(const T&, int)> onRowPressed{};
    std::function<void(const std::string& draggedKey, const std::string& targetKey)> onReorder{};
    std::function<std::string(const T&, int)> rowDropLabel{};
    std::function<ui::ViewPtr(ui::BuildContext&, const T&, int)> detailsBuilder{};
    std::function<ui::ViewPtr(ui::BuildContext&, const T&, int)> phoneRowBuilder{};
    std::optional<std::string> emptyText = std::nullopt;
    std::optional<T> summaryRow = std::nullopt;
    std::optional<double> bodyMaxHeight = std::nullopt;
    std::optional<std::vector<T>> pinnedRows = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    std::optional<TableSort> initialSort = std::nullopt;
    std::optional<std::string> sortListKey = std::nullopt;
    std::optional<TableSort> sort = std::nullopt;
    std::function<void(const std::optional<TableSort>&)> onSortChanged{};
    std::optional<ui::TextStyle> headerTextStyle = std::nullopt;
    bool fitHeaderLabels = false;
    bool columnToggle = true;
    std::optional<bool> showAllColumns = std::nullopt;
    bool initialShowAllColumns = false;
    std::function<void(int hidden)> onHiddenColumnsChanged{};
    ui::Key key = {};
};

template <class T>
class HvTableState;

template <class T>
class HvTable final : public ui::StatefulView {
public:
    using Props = HvTableProps<T>;
    explicit HvTable(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override { return std::make_unique<HvTableState<T>>(); }

private:
    Props props_;
};

template <class T>
class HvTableState final : public ui::State<HvTable<T>> {
public:
    using Props = HvTableProps<T>;

    void initState() override {
        sort_ = props().initialSort;
        restoreSavedSort();
        ui::LivenessToken alive = liveness_.token();
        unlisten_ = listenToListPreferences([this, alive] {
            if (!alive || !this->mounted()) return;
            if (snapshot() == stored_) return;
            this->setState([this] { restoreSavedSort(); });
        });
    }

    void didUpdateView(const HvTable<T>& oldView) override {
        const Props& old = oldView.props();
        if (old.sortListKey != props().sortListKey || (controlled() && &old.columns != &props().columns)) {
            restoreSavedSort();
        }
    }

    void dispose() override {
        liveness_.kill();
        ui::runAndClear(unlisten_);
        horizontal_->dispose();
    }

    // The sort in force.
    std::optional<TableSort> currentSort() const {
        if (controlled()) return props().sort;
        return isValidSort(sort_) ? sort_ : props().initialSort;
    }

    // A header press on a column.
    void toggleSort(const std::string& columnId) {
        const TableColumn<T>* column = findColumn(columnId);
        if (column == nullptr) return;
        const std::optional<TableSort> reset = controlled() ? std::nullopt : props().initialSort;
        const TableSortDirection first = column->firstSortDirection.value_or(defaultFirstSortDirection(column->type));
        changeSort(nextTableSort(currentSort(), reset, columnId, first));
    }

    void changeSort(const std::optional<TableSort>& next) {
        ++generation_;
        if (controlled()) {
            props().onSortChanged(next);
        } else {
            this->setState([this, next] { sort_ = next; });
        }
        if (props().sortListKey) {
            const std::optional<std::string> text = tableSortText(next);
            stored_ = Snapshot{props().sortListKey, true, text};
            saveListSort(*props().sortListKey, text);
        }
    }

    int hiddenColumnCount() const { return lastHidden_.value_or(0); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const Props& p = props();
        const std::vector<T>& rows = sortedRows();
        const std::vector<std::string>& keys = rowKeys(rows);
        if (p.phoneRowBuilder) return buildPhoneList(context, rows, keys);
        return ui::make<ContainerWidthBuilder>({.builder = [this](ui::BuildContext&, double width) {
            const TableDensity density = densityForWidth(width);
            return ui::make<TableDensityScope>({
                .density = density,
                .child = ui::make<HvTableDensityScope>({
                    .phone = density == TableDensity::phone,
                    .child = ui::make<ui::Builder>({.builder = [this, width](ui::BuildContext& inner) {
                        return buildGrid(inner, width);
                    }}),
                }),
            });
        }});
    }

private:
    struct Snapshot {
        std::optional<std::string> key;
        bool has = false;
        std::optional<std::string> text;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    const Props& props() const { return this->view().props(); }
    bool controlled() const { return static_cast<bool>(props().onSortChanged); }

    const TableColumn<T>* findColumn(const std::string& id) const {
        for (const TableColumn<T>& c : props().columns) {
            if (c.id == id) return &c;
        }
        return nullptr;
    }

    bool isValidSort(const std::optional<TableSort>& sort) const {
        if (!sort) return true;
        const TableColumn<T>* column = findColumn(sort->columnId);
        return column != nullptr && column->sortable;
    }

    Snapshot snapshot() const {
        if (!props().sortListKey) return {};
        const ListPreferences prefs = currentListPreferences();
        const std::string& key = *props().sortListKey;
        const bool has = prefs.hasSort(key);
        return Snapshot{key, has, has ? prefs.sortOf(key) : std::nullopt};
    }

    void restoreSavedSort() {
        const int generation = ++generation_;
        stored_ = snapshot();
        const Props& p = props();
        std::optional<TableSort> restored = p.initialSort;
        if (p.sortListKey) restored = TableSort::restore(currentListPreferences(), *p.sortListKey, p.initialSort);
        if (!controlled()) {
            sort_ = restored;
            return;
        }
        if (!stored_.has || !isValidSort(restored) || restored == p.sort) return;
        ui::LivenessToken alive = liveness_.token();
        const std::optional<std::string> key = p.sortListKey;
        ui::Scheduler::instance().addPostFrameCallback([this, alive, generation, key, restored](ui::Duration) {
            if (!alive || !this->mounted() || generation_ != generation) return;
            if (props().sortListKey != key || restored == props().sort || !props().onSortChanged) return;
            props().onSortChanged(restored);
        });
    }

    const std::vector<T>& sortedRows() {
        const std::optional<TableSort> sort = currentSort();
        if (sortedFor_ == this->viewPtr() && sortedSort_ == sort) return sorted_;
        sortedFor_ = this->viewPtr();
        sortedSort_ = sort;
        sorted_ = controlled() ? props().rows : applyTableSort(sort, props().columns, props().rows);
        keysValid_ = false;
        return sorted_;
    }

    const std::vector<std::string>& rowKeys(const std::vector<T>& rows) {
        if (keysValid_) return keys_;
        std::vector<std::string> raw;
        raw.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            raw.push_back(props().rowKey ? props().rowKey(rows[i], static_cast<int>(i)) : std::to_string(i));
        }
        keys_ = deduplicateRowKeys(raw);
        keysValid_ = true;
        return keys_;
    }

    // ------------------------------------------------------------ phone list

    ui::ViewPtr buildPhoneList(ui::BuildContext& context, const std::vector<T>& rows,
                               const std::vector<std::string>& keys) {
        const Props& p = props();
        std::vector<ui::ViewPtr> items;
        std::vector<std::string> sortableIds;
        std::vector<SelectOption<std::string>> options{{translate("team.default"), "default"}};
        for (const TableColumn<T>& c : p.columns) {
            if (!c.sortable) continue;
            sortableIds.push_back(c.id);
            const std::string header = columnHeaderText(c);
            options.push_back({header + " \u2191", "asc:" + c.id});
            options.push_back({header + " \u2193", "desc:" + c.id});
        }
        if (!sortableIds.empty()) {
            ui::LivenessToken alive = liveness_.token();
            items.push_back(ui::make<TableSortSelect>({
                .label = translate("team.sortBy"),
                .value = tableSortSelectValue(currentSort(), sortableIds),
                .options = options,
                .onChanged = [this, alive](const std::string& value) {
                    if (alive && this->mounted()) changeSort(tableSortFromSelectValue(value));
                },
            }));
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int index = static_cast<int>(i);
            ui::ViewPtr item = p.phoneRowBuilder(context, rows[i], index);
            if (!item) continue;
            if (p.onReorder) {
                item = tableRowDropTarget(keys[i], p.rowDropLabel ? std::optional(p.rowDropLabel(rows[i], index)) : std::nullopt,
                                          p.onReorder, item);
            }
            items.push_back(ui::make<ui::KeyedSubtree>({.child = item, .key = ui::ValueKey(keys[i])}));
        }
        if (rows.empty() && p.emptyText) {
            items.push_back(ui::make<ui::ConstrainedBox>({
                .constraints = ui::BoxConstraints{0, ui::kInfinity, p.rowHeight, ui::kInfinity},
                .child = tableEmptyText(*p.emptyText),
            }));
        }
        return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .spacing = 8,
                                     .children = items});
    }

    // ------------------------------------------------------------ desktop grid

    const std::vector<double>& minWidths(ui::BuildContext& context, TableDensity density) {
        const Props& p = props();
        const std::string language = currentLanguageCode();
        if (widthsFor_ == this->viewPtr() && widthsDensity_ == density && widthsLanguage_ == language) {
            return minWidths_;
        }
        std::vector<double> next;
        next.reserve(p.columns.size());
        const ui::TextStyle headerStyle = tableHeaderLabelStyle(context, p.headerTextStyle);
        for (const TableColumn<T>& column : p.columns) {
            const std::string header = columnHeaderText(column);
            double w = columnMinWidth(column, header, p.rows, density);
            if (p.fitHeaderLabels) {
                // The whole label on one line, with room for the cell padding and the sort icon.
                const double need = minContentWidth(context, header, headerStyle, true) +
                                    2 * (cellSidePadding(density) + (column.sortable ? 16 : 0));
                w = std::max(w, need);
            }
            next.push_back(w);
        }
        if (next != minWidths_) minWidths_ = std::move(next);
        widthsFor_ = this->viewPtr();
        widthsDensity_ = density;
        widthsLanguage_ = language;
        return minWidths_;
    }

    ui::ViewPtr buildCell(ui::BuildContext& context, const TableColumn<T>& column, const T& row, int index,
                          ui::Alignment alignment) {
        if (column.cell) {
            ui::ViewPtr custom = column.cell(context, row, index);
            if (!custom) custom = ui::make<ui::SizedBox>({.width = 0, .height = 0});
            return ui::make<TableCellAlign>({.alignment = alignment, .child = custom});
        }
        return tableTypeCell(tableCellValueOf(index, row, column), column.type, alignment, column.fractionDigits);
    }

    ui::ViewPtr buildGrid(ui::BuildContext& context, double width) {
        const Props& p = props();
        const TableDensity density = TableDensityScope::of(context);
        const bool classic = isClassicInterface(context);
        const double cornerCut = classic ? 0 : (density == TableDensity::phone ? std::min(p.cornerCut, 6.0) : p.cornerCut);
        const ui::Color headerColor = tableHeaderColor(context, p.headerColor);
        const std::vector<ui::Color> stripes = tableStripeColors(context, p.stripeColors);
        const double rowGap = p.rowGap.value_or(classic ? 1 : defaultRowGap(density));

        const std::vector<double>& widths = minWidths(context, density);
        std::vector<TableColumnFit> fits;
        for (const TableColumn<T>& c : p.columns) fits.push_back({c.priority, c.hideOnPhone, c.hideOnCompact});
        const std::vector<int> fitted = fitColumns(width, density, fits, widths);
        const int hidden = static_cast<int>(p.columns.size() - fitted.size());
        if (showAllDensity_ != density) {
            showAllDensity_ = density;
            showAll_ = p.initialShowAllColumns;
        }
        const bool showAll = p.showAllColumns.value_or(showAll_);
        std::vector<int> visible;
        if (showAll) {
            for (std::size_t i = 0; i < p.columns.size(); ++i) visible.push_back(static_cast<int>(i));
        } else {
            visible = fitted;
        }
        reportHidden(hidden);

        std::vector<double> shownMin;
        std::vector<double> shownFlex;
        for (int i : visible) {
            shownMin.push_back(widths[static_cast<std::size_t>(i)]);
            shownFlex.push_back(p.columns[static_cast<std::size_t>(i)].flex);
        }
        const TableColumnLayout layout = distributeColumnWidths(shownMin, shownFlex, rowSidePadding(density), width);
        TableRowGeometry geometry{
            .controller = horizontal_,
            .viewportWidth = width,
            .tableWidth = layout.tableWidth,
            .widths = layout.widths,
            .pinFirst = !visible.empty() && p.columns[static_cast<std::size_t>(visible.front())].pinned,
            .dividers = p.columnDividers,
            .cornerCut = cornerCut,
        };
        bool anyPinned = false;
        for (int i : visible) anyPinned = anyPinned || p.columns[static_cast<std::size_t>(i)].pinned;
        const bool bordered = p.borderColor && p.borderWidth > 0;

        std::vector<TableHeaderColumn> headerColumns;
        std::vector<ui::Alignment> alignments;
        for (int i : visible) {
            const TableColumn<T>& c = p.columns[static_cast<std::size_t>(i)];
            headerColumns.push_back({c.id, columnHeaderText(c), c.header, c.tooltip, c.sortable});
            alignments.push_back(tableCellAlignment(
                c.align.value_or(isEntityColumnType(c.type) ? TableColumnAlign::left : TableColumnAlign::center)));
        }
        const double headerHeight = std::max(4 * cornerCut, std::min(p.headerHeight, headerHeightCap(density)));
        ui::LivenessToken alive = liveness_.token();
        ui::ViewPtr header = ui::make<ui::Padding>({
            .padding = ui::EdgeInsets::only(0, 0, 0, rowGap),
            .child = ui::make<TableHeader>({
                .geometry = geometry,
                .columns = headerColumns,
                .background = headerColor,
                .borderColor = bordered ? p.borderColor : std::nullopt,
                .borderWidth = bordered ? p.borderWidth : 0,
                .height = headerHeight,
                .labelStyle = p.headerTextStyle,
                .sort = currentSort(),
                .onPressed = [this, alive](const std::string& id) {
                    if (alive) toggleSort(id);
                },
            }),
        });

        const std::vector<T>& rows = sorted_;
        const std::vector<std::string>& keys = keys_;
        const double rowHeight = std::min(p.rowHeight, rowHeightCap(density));
        auto makeRow = [&](const T& row, int index, const std::string& key, bool body,
                           std::optional<ui::Color> background) {
            std::vector<ui::ViewPtr> cells;
            for (std::size_t k = 0; k < visible.size(); ++k) {
                const TableColumn<T>& c = p.columns[static_cast<std::size_t>(visible[k])];
                cells.push_back(ui::make<TableCell>({
                    .width = geometry.widths[k],
                    .divider = p.columnDividers && k + 1 < visible.size(),
                    .child = buildCell(context, c, row, index, alignments[k]),
                }));
            }
            const std::optional<TableRowStyle> style = body && p.rowStyle ? p.rowStyle(row, index) : std::nullopt;
            TableRowSurface surface;
            surface.background = style && style->background ? style->background : background;
            if (style) {
                surface.gradient = style->gradient;
                surface.gradientAngle = style->gradientAngle;
            }
            surface.borderColor = style && style->borderColor ? style->borderColor : p.borderColor;
            surface.borderWidth = style && style->borderWidth ? *style->borderWidth : (bordered ? p.borderWidth : 0);
            TableBodyRowProps rowProps{
                .rowKey = key,
                .index = index,
                .cells = std::move(cells),
                .geometry = geometry,
                .gap = rowGap,
                .rowHeight = rowHeight,
                .surface = surface,
            };
            if (body) {
                rowProps.hoverStyle = p.rowHoverStyle ? p.rowHoverStyle(row, index) : std::nullopt;
                if (p.onRowPressed) {
                    auto onRowPressed = p.onRowPressed;
                    rowProps.onPressed = [onRowPressed, row, index] { onRowPressed(row, index); };
                }
                if (p.detailsBuilder) {
                    auto details = p.detailsBuilder;
                    rowProps.details = [details, row, index](ui::BuildContext& c) { return details(c, row, index); };
                }
                if (p.onReorder && p.rowKey) {
                    rowProps.dragKey = p.rowKey(row, index);
                    rowProps.onReorder = p.onReorder;
                    if (p.rowDropLabel) rowProps.dropLabel = p.rowDropLabel(row, index);
                }
            }
            return tableRowEntries({.key = key, .style = style, .row = std::move(rowProps)});
        };

        std::vector<ui::ViewPtr> body;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int index = static_cast<int>(i);
            for (ui::ViewPtr& v : makeRow(rows[i], index, keys[i], true, stripes[i % stripes.size()])) {
                body.push_back(std::move(v));
            }
        }
        if (rows.empty() && p.emptyText) {
            body.push_back(ui::make<HvTableViewportRow>({
                .scrollController = horizontal_,
                .viewportWidth = width,
                .tableWidth = layout.tableWidth,
                .background = stripes.front(),
                .borderColor = bordered ? p.borderColor : std::nullopt,
                .borderWidth = bordered ? p.borderWidth : 0,
                .cells = tableViewportCentred(geometry, tableEmptyText(*p.emptyText)),
                .cornerCut = cornerCut,
                .minHeight = rowHeight,
            }));
        } else if (p.summaryRow && !rows.empty()) {
            std::vector<ui::ViewPtr> summary = makeRow(*p.summaryRow, static_cast<int>(rows.size()), "summary", false,
                                                       headerColor);
            body.push_back(ui::make<ui::KeyedSubtree>({.child = summary.front(), .key = ui::ValueKey("table-summary")}));
        }
        std::vector<ui::ViewPtr> pinned;
        if (p.pinnedRows && !p.pinnedRows->empty() && !rows.empty()) {
            for (std::size_t i = 0; i < p.pinnedRows->size(); ++i) {
                const int index = static_cast<int>(rows.size() + i);
                const T& row = (*p.pinnedRows)[i];
                const std::string key = "pinned:" + (p.rowKey ? p.rowKey(row, index) : std::to_string(index));
                for (ui::ViewPtr& v : makeRow(row, index, key, true, stripes[static_cast<std::size_t>(index) % stripes.size()])) {
                    pinned.push_back(std::move(v));
                }
            }
        }
        return assembleGrid(header, std::move(body), std::move(pinned), layout.tableWidth, anyPinned, hidden, showAll,
                            rowHeight);
    }

    ui::ViewPtr assembleGrid(ui::ViewPtr header, std::vector<ui::ViewPtr> body, std::vector<ui::ViewPtr> pinned,
                             double tableWidth, bool anyPinned, int hidden, bool showAll, double rowHeight) {
        const Props& p = props();
        auto column = [](std::vector<ui::ViewPtr> children) {
            return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                         .children = std::move(children)});
        };
        ui::ViewPtr bodyView = column(std::move(body));
        ui::ViewPtr pinnedView = pinned.empty() ? nullptr : column(std::move(pinned));
        auto scrolled = [&](ui::ViewPtr content) {
            return tableVerticalScroll(tableShiftWheel(horizontal_, std::move(content)));
        };
        ui::ViewPtr stack;
        if (p.bodyMaxHeight || !p.maxHeight) {
            if (p.bodyMaxHeight) {
                bodyView = ui::make<ui::ConstrainedBox>({
                    .constraints = ui::BoxConstraints{0, ui::kInfinity, 0, *p.bodyMaxHeight},
                    .child = scrolled(bodyView),
                });
            }
            std::vector<ui::ViewPtr> children{header, bodyView};
            if (pinnedView) children.push_back(pinnedView);
            stack = column(std::move(children));
        } else {
            std::vector<ui::ViewPtr> children{header, scrolled(bodyView)};
            if (pinnedView) children.push_back(pinnedView);
            stack = ui::make<BoundedTableColumn>(
                {.maxHeight = *p.maxHeight, .minBodyHeight = 2 * rowHeight, .children = std::move(children)});
        }
        ui::ViewPtr table = tableHorizontalScroll(
            horizontal_, tableShiftWheel(horizontal_, ui::make<ui::SizedBox>({.width = tableWidth, .child = stack})),
            anyPinned);
        ui::ViewPtr toggle;
        if (hidden >= 1 && p.columnToggle) {
            ui::LivenessToken alive = liveness_.token();
            toggle = ui::make<TableColumnToggle>({
                .hiddenCount = hidden,
                .showingAll = showAll,
                .onPressed = [this, alive] {
                    if (!alive || !this->mounted()) return;
                    if (horizontal_->hasClients()) horizontal_->jumpTo(0);
                    this->setState([this] { showAll_ = !showAll_; });
                },
            });
        } else {
            toggle = ui::make<ui::SizedBox>({.width = 0, .height = 0});
        }
        if (p.bodyMaxHeight || !p.maxHeight) {
            return column({toggle, table});
        }
        return ui::make<BoundedTableColumn>({.maxHeight = *p.maxHeight, .minBodyHeight = 0, .children = {toggle, table}});
    }

    void reportHidden(int hidden) {
        if (!props().onHiddenColumnsChanged || lastHidden_ == hidden) return;
        lastHidden_ = hidden;
        ui::LivenessToken alive = liveness_.token();
        ui::Scheduler::instance().addPostFrameCallback([this, alive, hidden](ui::Duration) {
            if (!alive || !this->mounted() || !props().onHiddenColumnsChanged) return;
            props().onHiddenColumnsChanged(hidden);
        });
    }

    std::optional<TableSort> sort_;
    ui::Remover unlisten_;
    Snapshot stored_;
    int generation_ = 0;
    std::shared_ptr<ui::ScrollController> horizontal_ = std::make_shared<ui::ScrollController>();

    ui::ViewPtr widthsFor_;
    std::optional<TableDensity> widthsDensity_;
    std::string widthsLanguage_;
    std::vector<double> minWidths_;
    bool showAll_ = false;
    std::optional<TableDensity> showAllDensity_;
    std::optional<int> lastHidden_;

    ui::ViewPtr sortedFor_;
    std::optional<TableSort> sortedSort_;
    std::vector<T> sorted_;
    bool keysValid_ = false;
    std::vector<std::string> keys_;
    ui::Liveness liveness_;
};

}  // namespace hv
