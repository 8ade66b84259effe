// The header (upper-case labels, sort icons, tooltips, sort buttons only on sortable columns) and the
// rows (dividers from row styles, the summary row, cell dividers, stripes, the empty text and the
// phone list).
#include <gtest/gtest.h>

#include "src/components/table/hv_table.h"
#include "src/components/table/hv_table_rules.h"
#include "src/i18n/i18n.h"
#include "src/config/key_value_store.h"
#include "src/design_system/controls/tooltip.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/state/preferences_store.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

struct Row {
    std::string id;
    int value = 0;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> rows() { return {{"r1", 1}, {"r2", 2}, {"r3", 3}}; }

TableColumn<Row> column(std::string id, std::string label = "Value") {
    return {.id = std::move(id), .label = std::move(label), .type = TableColumnType::integer,
            .value = [](const Row& r, int) { return TableValue(r.value); }, .minWidth = 120};
}

HvTableProps<Row> props(std::vector<TableColumn<Row>> columns) {
    return {.columns = std::move(columns), .rows = rows(), .rowKey = [](const Row& r, int) { return r.id; }};
}

class TableViewsTest : public ::testing::Test {
protected:
    void SetUp() override { tester.setSize({1100, 600}); }
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
    ui::ViewTester tester;
};

TEST_F(TableViewsTest, SortableHeadersShowTheirStateInTheIconAndOthersHaveNoButton) {
    TableColumn<Row> named = column("name", "Name");
    named.tooltip = "Full name";
    TableColumn<Row> role = column("role", "Role");
    role.sortable = false;
    role.tooltip = "Squad role";
    TableColumn<Row> plain = column("plain", "Plain");
    plain.sortable = false;
    tester.pump(ui::make<HvTable<Row>>(props({named, column("ovr", "Ovr"), role, plain})));

    EXPECT_TRUE(tester.find(ui::byText("OVR")).exists()) << "labels show in upper case";
    auto iconOf = [&](const char* key) {
        return tester.find(ui::byType<HvIcon>().descendantOf(ui::byKey(key))).viewAs<HvIcon>().props();
    };
    const ui::Color accent = ui::Color(0xFFFF9508);
    EXPECT_EQ(iconOf("table-sort-ovr").icon.codePoint, 61109u);
    EXPECT_EQ(iconOf("table-sort-ovr").size, 11);
    EXPECT_EQ(iconOf("table-sort-ovr").color, HvColorScheme::dark().textMuted);
    tester.tap(ui::byKey("table-sort-ovr"));
    tester.pump(ui::milliseconds(600));
    EXPECT_EQ(iconOf("table-sort-ovr").icon.codePoint, 60211u) << "numbers sort descending first";
    EXPECT_EQ(iconOf("table-sort-ovr").size, 13);
    EXPECT_EQ(iconOf("table-sort-ovr").color, accent);
    tester.tap(ui::byKey("table-sort-ovr"));
    tester.pump(ui::milliseconds(600));
    EXPECT_EQ(iconOf("table-sort-ovr").icon.codePoint, 60226u);

    EXPECT_FALSE(tester.find(ui::byKey("table-sort-role")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("table-sort-plain")).exists());
    EXPECT_EQ(tester.find(ui::byType<HvIcon>()).count(), 2u) << "no icon on columns that do not sort";
    std::vector<std::string> tooltips;
    for (std::size_t i = 0; i < tester.find(ui::byType<HvTooltip>()).count(); ++i) {
        tooltips.push_back(tester.find(ui::byType<HvTooltip>()).viewAs<HvTooltip>(i).props().message.value_or(""));
    }
    EXPECT_EQ(tooltips, (std::vector<std::string>{"Full name", "Squad role"}));
}

TEST_F(TableViewsTest, RowStyleDividersSitBeforeTheirRowWithTheirSpacing) {
    struct Case {
        const char* name;
        TableRowStyle style;
        double above;
        double total;
        double inset;
    };
    const ui::Color line(0xFF00FF00);
    const Case cases[] = {
        {"colour only: 1 px with 4 below", {.dividerColor = line}, 0, 5, 0},
        {"spacing 2: 2 above and 2 below", {.dividerColor = line, .dividerSpacing = 2}, 2, 5, 0},
        {"thickness and indent", {.dividerColor = line, .dividerThickness = 3, .dividerIndent = 10}, 0, 7, 10},
    };
    for (const Case& c : cases) {
        HvTableProps<Row> p = props({column("a")});
        const TableRowStyle style = c.style;
        p.rowStyle = [style](const Row& r, int) -> std::optional<TableRowStyle> {
            if (r.id == "r2") return style;
            return std::nullopt;
        };
        tester.pump(ui::make<HvTable<Row>>(p));
        const auto divider = tester.find(ui::byKey("table-divider-r2"));
        const auto fill = tester.find(ui::byType<ui::ColoredBox>().descendantOf(ui::byKey("table-divider-r2")));
        EXPECT_EQ(divider.size().height, c.total) << c.name;
        EXPECT_EQ(fill.topLeft().dy - divider.topLeft().dy, c.above) << c.name;
        EXPECT_EQ(fill.topLeft().dx - divider.topLeft().dx, c.inset) << c.name;
        EXPECT_LT(divider.topLeft().dy, tester.find(ui::byKey("table-row-r2")).topLeft().dy) << c.name;
        EXPECT_FALSE(tester.find(ui::byKey("table-divider-r1")).exists()) << c.name;
    }
}

TEST_F(TableViewsTest, TheSummaryRowTakesTheHeaderColourAndBorderButNoPress) {
    HvTableProps<Row> p = props({column("a")});
    p.headerColor = ui::Color(0xFF112233);
    p.stripeColors = std::vector<ui::Color>{ui::Color(0xFF445566)};
    p.borderColor = ui::Color(0xFF778899);
    p.borderWidth = 2;
    p.summaryRow = Row{"total", 6};
    p.onRowPressed = [](const Row&, int) {};
    tester.pump(ui::make<HvTable<Row>>(p));
    EXPECT_TRUE(tester.find(ui::byKey("table-summary")).exists());
    const TableBodyRowProps& summary = tester.find(ui::byKey("table-row-summary")).viewAs<TableBodyRow>().props();
    EXPECT_EQ(summary.surface.background, ui::Color(0xFF112233));
    EXPECT_EQ(summary.surface.borderColor, ui::Color(0xFF778899));
    EXPECT_EQ(summary.surface.borderWidth, 2);
    EXPECT_EQ(summary.index, 3);
    EXPECT_FALSE(summary.onPressed);
    const TableBodyRowProps& body = tester.find(ui::byKey("table-row-r1")).viewAs<TableBodyRow>().props();
    EXPECT_EQ(body.surface.background, ui::Color(0xFF445566));
    EXPECT_TRUE(body.onPressed);
}

TEST_F(TableViewsTest, AnEmptyStripeListFallsBackToTheThemeStripes) {
    HvTableProps<Row> p = props({column("a")});
    p.stripeColors = std::vector<ui::Color>{};
    tester.pump(ui::make<HvTable<Row>>(p));
    auto background = [&](const char* key) {
        return tester.find(ui::byKey(key)).viewAs<TableBodyRow>().props().surface.background;
    };
    ASSERT_TRUE(background("table-row-r1").has_value());
    EXPECT_NE(background("table-row-r1"), background("table-row-r2"));
    EXPECT_EQ(background("table-row-r1"), background("table-row-r3"));
}

TEST_F(TableViewsTest, CellDividersStandBetweenCellsOnlyWhenAsked) {
    for (bool dividers : {true, false}) {
        HvTableProps<Row> p = props({column("a"), column("b"), column("c")});
        p.columnDividers = dividers;
        tester.pump(ui::make<HvTable<Row>>(p));
        const auto cells = tester.find(ui::byType<TableCell>().descendantOf(ui::byKey("table-row-r1")));
        ASSERT_EQ(cells.count(), 3u);
        std::vector<bool> seen;
        for (std::size_t i = 0; i < 3; ++i) seen.push_back(cells.viewAs<TableCell>(i).props().divider);
        EXPECT_EQ(seen, (dividers ? std::vector<bool>{true, true, false} : std::vector<bool>{false, false, false}));
    }
}

TEST_F(TableViewsTest, AnEmptyTableShowsItsEmptyText) {
    HvTableProps<Row> p = props({column("a")});
    p.rows = {};
    p.emptyText = "Nobody here";
    p.summaryRow = Row{"total", 0};
    tester.pump(ui::make<HvTable<Row>>(p));
    EXPECT_TRUE(tester.find(ui::byText("Nobody here")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("table-summary")).exists()) << "no summary without rows";
}

TEST_F(TableViewsTest, ThePhoneListBuildsEachRowByTheScreenKeyedByItsUniqueKey) {
    TableColumn<Row> unsortable = column("a");
    unsortable.sortable = false;
    HvTableProps<Row> p = props({unsortable});
    p.rows = {{"a", 1}, {"a", 2}, {"skip", 3}};
    p.phoneRowBuilder = [](ui::BuildContext&, const Row& r, int) -> ui::ViewPtr {
        if (r.id == "skip") return nullptr;
        return ui::make<ui::Text>({.data = "row " + std::to_string(r.value)});
    };
    tester.pump(ui::make<HvTable<Row>>(p));
    EXPECT_TRUE(tester.find(ui::byKey("a")).exists());
    EXPECT_TRUE(tester.find(ui::byKey("a#1")).exists());
    EXPECT_FALSE(tester.find(ui::byText("row 3")).exists());
    EXPECT_FALSE(tester.find(ui::byType<TableHeader>()).exists());
    EXPECT_EQ(tester.find(ui::byKey("a#1")).topLeft().dy - tester.find(ui::byKey("a")).globalRect().bottom, 8);
    EXPECT_FALSE(tester.find(ui::byKey("table-sort-select")).exists()) << "no select without a sortable column";
}

TEST_F(TableViewsTest, ThePhoneSortSelectOffersEachSortableColumnBothWaysAndTheDefault) {
    EXPECT_EQ(tableSortFromSelectValue("asc:ovr"), (TableSort{"ovr", TableSortDirection::asc}));
    EXPECT_EQ(tableSortFromSelectValue("desc:a:b"), (TableSort{"a:b", TableSortDirection::desc}));
    EXPECT_EQ(tableSortFromSelectValue("default"), std::nullopt);
    EXPECT_EQ(tableSortSelectValue(TableSort{"gone", TableSortDirection::asc}, {"a"}), "default");

    HvTableProps<Row> p = props({column("a", "Alpha"), column("b", "Beta")});
    p.rows = {{"r1", 2}, {"r2", 1}};
    p.phoneRowBuilder = [](ui::BuildContext&, const Row& r, int) -> ui::ViewPtr {
        return ui::make<ui::SizedBox>({.height = 20, .child = ui::make<ui::Text>({.data = r.id})});
    };
    tester.pump(ui::make<HvTable<Row>>(p));
    EXPECT_TRUE(tester.find(ui::byText(translate("team.default"))).exists());
    tester.tap(ui::byKey("table-sort-select"));
    tester.pump(ui::milliseconds(300));
    for (const char* value : {"default", "asc:a", "desc:a", "asc:b", "desc:b"}) {
        EXPECT_TRUE(tester.find(ui::byKey(std::string("table-sort-option-") + value)).exists()) << value;
    }
    EXPECT_TRUE(tester.find(ui::byText("Beta \u2193")).exists());
    tester.tap(ui::byKey("table-sort-option-asc:b"));
    tester.pump(ui::milliseconds(300));
    EXPECT_LT(tester.find(ui::byText("r2")).topLeft().dy, tester.find(ui::byText("r1")).topLeft().dy);
    EXPECT_TRUE(tester.find(ui::byText("Beta \u2191")).exists()) << "the select shows the chosen sort";
    EXPECT_FALSE(tester.find(ui::byKey("table-sort-option-desc:a")).exists()) << "choosing closes the list";
}

}  // namespace
}  // namespace hv
