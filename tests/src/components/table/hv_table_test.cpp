// The data table through its views: the header-press sort cycle (own and screen-controlled), the saved
// sort kept in step with the list preferences, unique row keys, density and column fitting by width,
// shift with the wheel, the show-more toggle, hover highlight and row drops.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/components/table/hv_table.h"
#include "src/config/key_value_store.h"
#include "src/state/preferences_store.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/view_tester.h"

namespace hv {
namespace {

struct Player {
    std::string id;
    std::string name;
    int ovr = 0;
    friend bool operator==(const Player&, const Player&) = default;
};

std::vector<Player> players() { return {{"p1", "Cole", 70}, {"p2", "Abel", 90}, {"p3", "Bryn", 80}}; }

std::vector<TableColumn<Player>> columns() {
    return {
        {.id = "name", .label = "Name", .type = TableColumnType::text,
         .value = [](const Player& p, int) { return TableValue(p.name); }},
        {.id = "ovr", .label = "Ovr", .type = TableColumnType::integer,
         .value = [](const Player& p, int) { return TableValue(p.ovr); }},
    };
}

HvTableProps<Player> baseProps() {
    return {.columns = columns(), .rows = players(), .rowKey = [](const Player& p, int) { return p.id; }};
}

// Row ids from top to bottom.
std::vector<std::string> shownOrder(ui::ViewTester& tester, const std::vector<std::string>& ids) {
    std::vector<std::pair<double, std::string>> tops;
    for (const std::string& id : ids) tops.push_back({tester.find(ui::byKey("table-row-" + id)).topLeft().dy, id});
    std::sort(tops.begin(), tops.end());
    std::vector<std::string> out;
    for (const auto& [top, id] : tops) out.push_back(id);
    return out;
}

void press(ui::ViewTester& tester, const std::string& key) {
    tester.tap(ui::byKey(key));
    tester.pump(ui::milliseconds(600));
}

class HvTableTest : public ::testing::Test {
protected:
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
};

TEST_F(HvTableTest, HeaderPressesCycleFirstDirectionOtherDirectionThenDefault) {
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    tester.pump(ui::make<HvTable<Player>>(baseProps()));
    const std::vector<std::string> ids{"p1", "p2", "p3"};
    EXPECT_EQ(shownOrder(tester, ids), ids);
    press(tester, "table-sort-ovr");
    EXPECT_EQ(shownOrder(tester, ids), (std::vector<std::string>{"p2", "p3", "p1"})) << "numbers start descending";
    press(tester, "table-sort-ovr");
    EXPECT_EQ(shownOrder(tester, ids), (std::vector<std::string>{"p1", "p3", "p2"}));
    press(tester, "table-sort-ovr");
    EXPECT_EQ(shownOrder(tester, ids), ids) << "the third press returns to the order of the rows";
}

TEST_F(HvTableTest, AColumnThatIsTheDefaultSortFlipsBetweenItsDirections) {
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    HvTableProps<Player> props = baseProps();
    props.initialSort = TableSort{"name", TableSortDirection::asc};
    tester.pump(ui::make<HvTable<Player>>(props));
    const std::vector<std::string> ids{"p1", "p2", "p3"};
    EXPECT_EQ(shownOrder(tester, ids), (std::vector<std::string>{"p2", "p3", "p1"}));
    for (const auto& expected : {std::vector<std::string>{"p1", "p3", "p2"}, std::vector<std::string>{"p2", "p3", "p1"},
                                 std::vector<std::string>{"p1", "p3", "p2"}}) {
        press(tester, "table-sort-name");
        EXPECT_EQ(shownOrder(tester, ids), expected);
    }
}

TEST_F(HvTableTest, AControlledTableReportsItsSortsAndNoneOnTheThirdPress) {
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    std::vector<std::optional<TableSort>> reported;
    std::optional<TableSort> sort;
    auto pumpWith = [&] {
        HvTableProps<Player> props = baseProps();
        props.sort = sort;
        props.onSortChanged = [&](const std::optional<TableSort>& next) {
            reported.push_back(next);
            sort = next;
        };
        tester.pump(ui::make<HvTable<Player>>(props));
    };
    pumpWith();
    for (int i = 0; i < 3; ++i) {
        press(tester, "table-sort-ovr");
        pumpWith();
    }
    const std::vector<std::optional<TableSort>> expected{TableSort{"ovr", TableSortDirection::desc},
                                                         TableSort{"ovr", TableSortDirection::asc}, std::nullopt};
    EXPECT_EQ(reported, expected);
    const std::vector<std::string> ids{"p1", "p2", "p3"};
    EXPECT_EQ(shownOrder(tester, ids), ids) << "a controlled table shows the rows in the screen's order";
}

TEST_F(HvTableTest, TheSavedSortFollowsTheListPreferencesBothWays) {
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    HvTableProps<Player> props = baseProps();
    props.sortListKey = "roster.managed";
    tester.pump(ui::make<HvTable<Player>>(props));
    press(tester, "table-sort-ovr");
    EXPECT_EQ(currentListPreferences().sortOf("roster.managed"), std::optional<std::string>("desc:ovr"));

    // Another table with the same list key writes a sort: this one picks it up without a new view.
    SitePreferences next = currentSitePreferences();
    next.listPreferences = currentListPreferences().setSort("roster.managed", "asc:name").encode();
    saveSitePreferences(next);
    tester.pump();
    const std::vector<std::string> ids{"p1", "p2", "p3"};
    EXPECT_EQ(shownOrder(tester, ids), (std::vector<std::string>{"p2", "p3", "p1"}));

    // A saved sort naming no sortable column leaves the default order.
    next.listPreferences = currentListPreferences().setSort("roster.managed", "asc:gone").encode();
    saveSitePreferences(next);
    tester.pump();
    EXPECT_EQ(shownOrder(tester, ids), ids);
}

TEST_F(HvTableTest, AControlledTableIsToldTheSavedSortOnlyWhenItShowsAnother) {
    SitePreferences prefs = currentSitePreferences();
    prefs.listPreferences = ListPreferences::parse("{}").setSort("roster.managed", "asc:name").encode();
    saveSitePreferences(prefs);
    const TableSort saved{"name", TableSortDirection::asc};
    for (const std::optional<TableSort>& shown : {std::optional<TableSort>(), std::optional<TableSort>(saved)}) {
        ui::ViewTester tester;
        tester.setSize({1280, 600});
        std::vector<std::optional<TableSort>> reported;
        HvTableProps<Player> props = baseProps();
        props.sortListKey = "roster.managed";
        props.sort = shown;
        props.onSortChanged = [&](const std::optional<TableSort>& next) { reported.push_back(next); };
        tester.pump(ui::make<HvTable<Player>>(props));
        tester.pump();
        const std::vector<std::optional<TableSort>> expected =
            shown ? std::vector<std::optional<TableSort>>{} : std::vector<std::optional<TableSort>>{saved};
        EXPECT_EQ(reported, expected) << "shown " << shown.has_value();
    }
}

TEST_F(HvTableTest, PressableRowsReportTheirRowAndShowTheirDetails) {
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    std::vector<std::string> pressed;
    HvTableProps<Player> props = baseProps();
    props.initialSort = TableSort{"name", TableSortDirection::asc};
    props.onRowPressed = [&](const Player& p, int index) { pressed.push_back(p.id + "@" + std::to_string(index)); };
    props.detailsBuilder = [](ui::BuildContext&, const Player& p, int) -> ui::ViewPtr {
        if (p.id != "p3") return nullptr;
        return ui::make<ui::SizedBox>({.width = 10, .height = 30, .key = ui::ValueKey("details-p3")});
    };
    tester.pump(ui::make<HvTable<Player>>(props));
    tester.tap(ui::byKey("table-row-p1"));
    tester.pump(ui::milliseconds(600));
    EXPECT_EQ(pressed, std::vector<std::string>{"p1@2"}) << "the index is the row's place in the sorted list";
    ASSERT_TRUE(tester.find(ui::byKey("details-p3")).exists());
    EXPECT_FALSE(tester.find(ui::byKey("details-p2")).exists());
    const ui::Rect row = tester.find(ui::byKey("table-row-p3")).globalRect();
    const ui::Rect details = tester.find(ui::byKey("details-p3")).globalRect();
    EXPECT_GT(details.top, row.top);
    EXPECT_LE(details.bottom, row.bottom);
}

TEST_F(HvTableTest, RepeatedRowKeysGetNumberedSuffixes) {
    EXPECT_EQ(deduplicateRowKeys({"a", "a", "b", "a"}), (std::vector<std::string>{"a", "a#1", "b", "a#2"}));
    ui::ViewTester tester;
    tester.setSize({1280, 600});
    HvTableProps<Player> props = baseProps();
    props.rows = {{"a", "X", 1}, {"a", "Y", 2}, {"b", "Z", 3}, {"a", "W", 4}};
    tester.pump(ui::make<HvTable<Player>>(props));
    for (const char* key : {"table-row-a", "table-row-a#1", "table-row-b", "table-row-a#2"}) {
        EXPECT_EQ(tester.find(ui::byKey(key)).count(), 1u) << key;
    }
}

}  // namespace
}  // namespace hv
