// The table's grid through its views: density by its own width, column fitting with the toggle, the
// estimated column widths, shift with the wheel, the hover and touch highlight of pressable rows,
// row drops and the bounded column.
#include <gtest/gtest.h>

#include "src/components/table/hv_table.h"
#include "src/config/key_value_store.h"
#include "src/state/preferences_store.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/drag_drop.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

struct Row {
    std::string id;
    int value = 0;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> rows() { return {{"r1", 1}, {"r2", 2}, {"r3", 3}}; }

TableColumn<Row> fixedColumn(std::string id, double width, int priority = 0) {
    return {.id = std::move(id), .label = "C", .type = TableColumnType::integer,
            .value = [](const Row& r, int) { return TableValue(r.value); }, .minWidth = width, .priority = priority};
}

class TableGridTest : public ::testing::Test {
protected:
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
};

// A table filling the window.
ui::ViewPtr tableOf(HvTableProps<Row> props) { return ui::make<HvTable<Row>>(std::move(props)); }

TEST(ColumnMinWidth, EstimatesFromTypeHeaderAndContent) {
    struct Case {
        const char* name;
        TableColumn<std::string> column;
        std::vector<std::string> rows;
        TableDensity density;
        double expected;
    };
    auto text = [](const std::string& s, int) { return TableValue(s); };
    const Case cases[] = {
        {"type width wins over short content", {.id = "n", .type = TableColumnType::integer, .value = text},
         {"12"}, TableDensity::regular, 48},
        {"long content of an entity column adds 60",
         {.id = "p", .type = TableColumnType::player, .value = text}, {std::string(20, 'x')}, TableDensity::regular,
         20 * 7.2 + 60},
        {"capped by maxWidth", {.id = "p", .type = TableColumnType::text, .value = text, .maxWidth = 100},
         {std::string(40, 'x')}, TableDensity::regular, 100},
        {"minWidth scales by density and drops the type width",
         {.id = "m", .type = TableColumnType::currency, .value = text, .minWidth = 100}, {"1"}, TableDensity::compact,
         82},
        {"narrow floor only on narrow densities",
         {.id = "m", .type = TableColumnType::integer, .value = text, .narrowMinWidth = 90}, {"1"},
         TableDensity::phone, 90},
        {"narrow floor ignored at regular",
         {.id = "m", .type = TableColumnType::integer, .value = text, .narrowMinWidth = 90}, {"1"},
         TableDensity::regular, 48},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(columnMinWidth(c.column, "", c.rows, c.density), c.expected, 1e-9) << c.name;
    }
}

TEST_F(TableGridTest, NarrowTablesLeaveOutTheLowestPriorityAndTheToggleBringsThemBack) {
    ui::ViewTester tester;
    tester.setSize({700, 600});  // compact
    std::vector<int> reported;
    tester.pump(tableOf({.columns = {fixedColumn("a", 300), fixedColumn("b", 300, 1), fixedColumn("c", 300)},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; },
                         .onHiddenColumnsChanged = [&](int hidden) { reported.push_back(hidden); }}));
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byKey("table-sort-a")).exists());
    EXPECT_TRUE(tester.find(ui::byKey("table-sort-b")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("table-sort-c")).exists()) << "the last of the lowest priorities goes first";
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_TRUE(tester.find(ui::byText(translate("shared.showMore") + " (1)")).exists());

    tester.tap(ui::byKey("table-toggle-columns"));
    tester.pump(ui::milliseconds(600));
    EXPECT_TRUE(tester.find(ui::byKey("table-sort-c")).exists());
    EXPECT_TRUE(tester.find(ui::byText(translate("other.showLess"))).exists()) << "the toggle stays while showing all";
    EXPECT_DOUBLE_EQ(tester.find(ui::byKey("table-sort-c")).size().width,
                     300 * 0.82 - 2 * cellSidePadding(TableDensity::compact))
        << "minimum widths scale with the density";
}

TEST_F(TableGridTest, RegularTablesShowEveryColumnAndShareTheRestByFlex) {
    ui::ViewTester tester;
    tester.setSize({1216, 600});  // regular; 1216 - 2 * 8 = 1200 for the columns
    std::vector<int> reported;
    TableColumn<Row> grows = fixedColumn("a", 300);
    grows.flex = 3;
    TableColumn<Row> fixed = fixedColumn("b", 300);
    fixed.flex = 0;
    TableColumn<Row> some = fixedColumn("c", 300);
    tester.pump(tableOf({.columns = {grows, fixed, some},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; },
                         .onHiddenColumnsChanged = [&](int hidden) { reported.push_back(hidden); }}));
    tester.pump();
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_FALSE(tester.find(ui::byKey("table-toggle-columns")).exists());
    const double pad = 2 * cellSidePadding(TableDensity::regular);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-a")).size().width, 300 + 225 - pad);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-b")).size().width, 300 - pad);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-c")).size().width, 300 + 75 - pad);
}

TEST_F(TableGridTest, ShiftWithTheWheelScrollsAWideTableSideways) {
    ui::ViewTester tester;
    tester.setSize({1100, 600});
    tester.pump(tableOf({.columns = {fixedColumn("a", 600), fixedColumn("b", 600)},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; }}));
    const double start = tester.find(ui::byKey("table-sort-b")).topLeft().dx;
    const ui::Offset over = tester.find(ui::byKey("table-row-r1")).center();
    struct Step {
        const char* name;
        std::vector<ui::LogicalKey> held;
        ui::Offset delta;
        double moved;
    };
    const Step steps[] = {
        {"no shift: nothing", {}, {0, 40}, 0},
        {"shift: the wheel moves sideways, once", {ui::LogicalKey::shiftLeft}, {0, 40}, 40},
        {"shift: a horizontal delta when there is no vertical one", {ui::LogicalKey::shiftLeft}, {25, 0}, 65},
        {"clamped at the end", {ui::LogicalKey::shiftLeft}, {0, 5000}, 1216 - 1100},
    };
    for (const Step& s : steps) {
        for (ui::LogicalKey k : s.held) tester.sendKeyDown(k);
        tester.scrollAt(over, s.delta);
        tester.pump();
        for (ui::LogicalKey k : s.held) tester.sendKeyUp(k);
        EXPECT_EQ(start - tester.find(ui::byKey("table-sort-b")).topLeft().dx, s.moved) << s.name;
    }
}

TEST_F(TableGridTest, ShiftWithTheWheelOverATableThatFitsDoesNothing) {
    ui::ViewTester tester;
    tester.setSize({1100, 600});
    tester.pump(tableOf({.columns = {fixedColumn("a", 100), fixedColumn("b", 100)},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; }}));
    const double start = tester.find(ui::byKey("table-sort-b")).topLeft().dx;
    tester.sendKeyDown(ui::LogicalKey::shiftLeft);
    tester.scrollAt(tester.find(ui::byKey("table-row-r1")).center(), {0, 40});
    tester.pump();
    tester.sendKeyUp(ui::LogicalKey::shiftLeft);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-b")).topLeft().dx, start);
}

TEST_F(TableGridTest, APinnedFirstColumnStaysAtTheLeftAndTakesPressesWhileTheRestScrolls) {
    ui::ViewTester tester;
    tester.setSize({1100, 600});
    TableColumn<Row> pinned = fixedColumn("a", 200);
    pinned.pinned = true;
    pinned.cell = [](ui::BuildContext&, const Row& r, int) -> ui::ViewPtr {
        return ui::make<ui::SizedBox>({.width = 10, .height = 10, .key = ui::ValueKey("pin-" + r.id)});
    };
    std::vector<std::optional<TableSort>> sorts;
    tester.pump(tableOf({.columns = {pinned, fixedColumn("b", 600), fixedColumn("c", 600)},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; },
                         .sort = std::nullopt,
                         .onSortChanged = [&](const std::optional<TableSort>& s) { sorts.push_back(s); }}));
    const double headerA = tester.find(ui::byKey("table-sort-a")).topLeft().dx;
    const double cellA = tester.find(ui::byKey("pin-r1")).topLeft().dx;
    const double headerB = tester.find(ui::byKey("table-sort-b")).topLeft().dx;
    tester.sendKeyDown(ui::LogicalKey::shiftLeft);
    tester.scrollAt(tester.find(ui::byKey("table-row-r2")).center(), {0, 300});
    tester.pump();
    tester.sendKeyUp(ui::LogicalKey::shiftLeft);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-b")).topLeft().dx, headerB - 300);
    // The pinned cells give up the row's side padding and then stay at the table's left edge.
    const double side = rowSidePadding(TableDensity::regular);
    EXPECT_EQ(tester.find(ui::byKey("table-sort-a")).topLeft().dx, headerA - side) << "the pinned header stays";
    EXPECT_EQ(tester.find(ui::byKey("pin-r1")).topLeft().dx, cellA - side) << "the pinned cells stay";
    tester.tap(ui::byKey("table-sort-a"));
    tester.pump(ui::milliseconds(600));
    EXPECT_EQ(sorts, (std::vector<std::optional<TableSort>>{TableSort{"a", TableSortDirection::desc}}))
        << "a press on the pinned header reaches it, not the cells scrolled under it";
}

TEST_F(TableGridTest, PressableRowsLightUpWhileHoveredOrTouched) {
    const ui::Color lit(0xFFFF0000);
    const ui::Color stripe(0xFF000080);
    for (bool pressable : {true, false}) {
        ui::ViewTester tester;
        tester.setSize({1100, 600});
        HvTableProps<Row> props{.columns = {fixedColumn("a", 100)},
                                .rows = rows(),
                                .rowKey = [](const Row& r, int) { return r.id; },
                                .stripeColors = std::vector<ui::Color>{stripe},
                                .rowHoverStyle = [&](const Row&, int) { return TableRowStyle{.background = lit}; }};
        if (pressable) props.onRowPressed = [](const Row&, int) {};
        tester.pump(tableOf(props));
        const ui::Rect rect = tester.find(ui::byKey("table-row-r2")).globalRect();
        const ui::Offset probe{rect.left + 4, rect.center().dy};
        auto colourAt = [&](ui::Offset p) {
            const QImage image = tester.renderImage();
            return ui::Color(image.pixel(static_cast<int>(p.dx), static_cast<int>(p.dy)));
        };
        EXPECT_EQ(colourAt(probe), stripe);
        tester.hoverAt(rect.center());
        tester.pump();
        EXPECT_EQ(colourAt(probe), pressable ? lit : stripe) << "hovered, pressable " << pressable;
        tester.removeMouse();
        tester.pump();
        EXPECT_EQ(colourAt(probe), stripe);
        if (!pressable) continue;
        ui::TestGesture touch = tester.startGesture(rect.center(), ui::PointerDeviceKind::touch);
        tester.pump();
        const ui::Color touched = colourAt(probe);  // lit, dimmed while pressed
        EXPECT_TRUE(touched.red() > 0x80 && touched.blue() == 0) << "touched";
        touch.moveBy({0, 19});
        tester.pump();
        EXPECT_EQ(colourAt(probe), stripe) << "a touch that moves away drops the highlight";
        touch.up();
        tester.pump(ui::milliseconds(600));
    }
}

TEST_F(TableGridTest, RowsAcceptDroppedRowsButNotThemselvesOrEmptyKeys) {
    ui::ViewTester tester;
    tester.setSize({1100, 600});
    std::vector<std::pair<std::string, std::string>> moves;
    TableColumn<Row> handle{.id = "h", .label = "H", .type = TableColumnType::text, .minWidth = 100,
                            .cell = [](ui::BuildContext&, const Row& r, int) -> ui::ViewPtr {
                                const std::string key = r.id == "r3" ? "" : r.id;
                                return ui::make<ui::Draggable<TableRowDragData>>({
                                    .data = {key},
                                    .child = ui::make<ui::SizedBox>({.width = 40, .height = 20}),
                                    .feedback = ui::make<ui::SizedBox>({.width = 40, .height = 20}),
                                    .key = ui::ValueKey("handle-" + r.id),
                                });
                            }};
    tester.pump(tableOf({.columns = {handle},
                         .rows = rows(),
                         .rowKey = [](const Row& r, int) { return r.id; },
                         .onReorder = [&](const std::string& from, const std::string& to) { moves.push_back({from, to}); }}));
    auto dragTo = [&](const char* handleKey, const char* rowKey) {
        const ui::Offset from = tester.find(ui::byKey(handleKey)).center();
        const ui::Offset to = tester.find(ui::byKey(rowKey)).center();
        ui::TestGesture g = tester.startGesture(from, ui::PointerDeviceKind::mouse);
        g.moveBy({0, 10});
        tester.pump();
        g.moveTo(to);
        tester.pump();
        g.up();
        tester.pump(ui::milliseconds(100));
    };
    dragTo("handle-r1", "table-row-r2");
    dragTo("handle-r2", "table-row-r2");
    dragTo("handle-r3", "table-row-r1");
    EXPECT_EQ(moves, (std::vector<std::pair<std::string, std::string>>{{"r1", "r2"}}));
}

TEST(BoundedTableColumn, TheBodyKeepsTwoRowsEvenWhenHeaderAndFooterFillTheHeight) {
    ui::ViewTester tester;
    tester.setSize({400, 600});
    tester.pump(ui::make<ui::Align>({
        .alignment = ui::Alignment::topLeft(),
        .child = ui::make<BoundedTableColumn>({
            .maxHeight = 100,
            .minBodyHeight = 2 * 56,
            .children = {ui::make<ui::SizedBox>({.width = 10, .height = 60}),
                         ui::make<ui::SizedBox>({.width = 10, .height = 1000, .key = ui::ValueKey("body")}),
                         ui::make<ui::SizedBox>({.width = 10, .height = 60})},
        }),
    }));
    EXPECT_EQ(tester.find(ui::byKey("body")).size().height, 112);
}

}  // namespace
}  // namespace hv
