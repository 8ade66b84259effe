#include "src/components/table/table_sort.h"

#include "src/components/table/table_values.h"

#include <gtest/gtest.h>

#include <functional>

namespace hv {
namespace {

using Map = TableValue::Map;

struct Column {
    std::string id;
    TableColumnType type = TableColumnType::text;
    std::function<TableValue(const Map&, int)> value = nullptr;
    std::function<TableValue(const Map&, int)> sortValue = nullptr;
};

std::vector<std::string> namesOf(const std::vector<Map>& rows) {
    std::vector<std::string> out;
    for (const Map& row : rows) out.push_back(tableValueText(*mapEntry(row, "name")));
    return out;
}

std::vector<Map> rowsOf(std::initializer_list<std::pair<const char*, TableValue>> values) {
    std::vector<Map> rows;
    for (const auto& [name, v] : values) rows.push_back(Map{{"name", name}, {"v", v}});
    return rows;
}

const TableSortDirection asc = TableSortDirection::asc;
const TableSortDirection desc = TableSortDirection::desc;

TEST(TableSort, RestoresFromTheListPreferences) {
    const TableSort fallback{"age", asc};
    auto restore = [&](const char* stored) {
        const std::string text = std::string(R"({"roster.managed":{"sort":)") + stored + "}}";
        return TableSort::restore(ListPreferences::parse(text), "roster.managed", fallback);
    };
    EXPECT_EQ(restore(R"("desc:ovr")"), (TableSort{"ovr", desc}));
    EXPECT_EQ(restore(R"("ovr:asc")"), fallback);
    EXPECT_EQ(restore(R"("up:ovr")"), fallback);
    EXPECT_EQ(restore(R"("ovr")"), fallback);
    EXPECT_EQ(restore("null"), std::nullopt) << "a sort turned off wins over the fallback";
    EXPECT_EQ(TableSort::restore(ListPreferences::empty(), "roster.managed", fallback), fallback);
    // The separator is the first colon; the stored preferences keep only sorts over plain column keys, so
    // "asc:" and "asc:a:b" never come back from them.
    EXPECT_EQ(tableSortText(TableSort{"a:b", asc}), "asc:a:b");
    EXPECT_EQ(restore(R"("asc:a:b")"), fallback);
    EXPECT_EQ(tableSortText(std::nullopt), std::nullopt);
}

TEST(TableSort, EmptyValuesGoLastAndTiesKeepTheirOrder) {
    const std::vector<Column> columns = {{.id = "v", .type = TableColumnType::number}};
    const auto rows = rowsOf({{"ten", 10}, {"null", nullptr}, {"two", 2}, {"empty", ""}, {"seven", 7}});
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", asc}, columns, rows)),
              (std::vector<std::string>{"two", "seven", "ten", "null", "empty"}));
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", desc}, columns, rows)),
              (std::vector<std::string>{"ten", "seven", "two", "null", "empty"}));

    const auto ties = rowsOf({{"a", 1}, {"b", 1}, {"c", 0}, {"d", 1}});
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", asc}, columns, ties)),
              (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", desc}, columns, ties)),
              (std::vector<std::string>{"a", "b", "d", "c"}));
    // No sort, or a column the table lacks: the given order.
    EXPECT_EQ(namesOf(applyTableSort(std::nullopt, columns, rows)), namesOf(rows));
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"missing", asc}, columns, rows)), namesOf(rows));
}

TEST(TableSort, NumericTextsAndMixedColumns) {
    const std::vector<Column> columns = {{.id = "v"}};
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", asc}, columns, rowsOf({{"c", "1,000"}, {"a", "9"}, {"b", "10"}}))),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sortNumberOf(TableValue("$5")), 5);
    EXPECT_EQ(sortNumberOf(TableValue("12 %")), 12);
    EXPECT_EQ(sortNumberOf(TableValue("-.5")), -0.5);
    EXPECT_EQ(sortNumberOf(TableValue("12.")), 12);
    EXPECT_EQ(sortNumberOf(TableValue("1e3")), std::nullopt);
    EXPECT_EQ(sortNumberOf(TableValue("")), std::nullopt);
    EXPECT_EQ(sortNumberOf(TableValue(true)), std::nullopt);
    EXPECT_EQ(compareTableValues("abc", "9"), 1);
    EXPECT_EQ(compareTableValues("abc", "10"), 1);
}

// Mixed columns are not ordered ("1.5" < "1.10" as numbers, "1.10" < "1.7x" and "1.7x" < "1.5" as texts),
// and another script's digit equals every digit run: the sort still ends, keeps every row and answers the
// same every time.
TEST(TableSort, ComparatorsThatAreNoOrderingStillSortDeterministically) {
    const std::vector<Column> columns = {{.id = "v"}};
    std::vector<Map> rows;
    const char* values[] = {"1.5", "1.10", "1.7x", "٣", "2", "x٣y", "10", "1.5"};
    for (int repeat = 0; repeat < 40; ++repeat) {
        for (const char* v : values) rows.push_back(Map{{"name", std::to_string(rows.size())}, {"v", v}});
    }
    const auto first = namesOf(applyTableSort(TableSort{"v", asc}, columns, rows));
    const auto second = namesOf(applyTableSort(TableSort{"v", asc}, columns, rows));
    EXPECT_EQ(first.size(), rows.size());
    EXPECT_EQ(first, second);
}

TEST(TableSort, SortValuesOfRecordsAndShooting) {
    const std::vector<Column> shooting = {{.id = "v", .type = TableColumnType::shooting}};
    const auto rows = rowsOf({{"half", Map{{"made", 1}, {"attempted", 2}}},
                              {"none", Map{{"made", 0}, {"attempted", 0}}},
                              {"all", Map{{"made", 3}, {"attempted", 3}}}});
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", desc}, shooting, rows)),
              (std::vector<std::string>{"all", "half", "none"}));

    EXPECT_EQ(sortablePrimitiveOf(Map{{"label", "B"}, {"name", "A"}}), TableValue("A"));
    EXPECT_EQ(sortablePrimitiveOf(Map{{"player", Map{{"firstName", "Ada"}, {"lastName", "Vale"}}}}),
              TableValue("Ada Vale"));
    EXPECT_EQ(sortablePrimitiveOf(Map{{"manager", Map{{"name", "Rimby"}}}}), TableValue("Rimby"));
    EXPECT_EQ(sortablePrimitiveOf(Map{{"teamType", "SeniorNationalTeam"}, {"countryId", "IT"}, {"name", "x"}}),
              TableValue("Italy"));
    EXPECT_EQ(sortablePrimitiveOf(Map{{"x", 1}}), TableValue(R"({"x":1})"));
    EXPECT_EQ(sortablePrimitiveOf(TableDateTime{1500}), TableValue(1));

    // A sortValue function wins over the cell value.
    const std::vector<Column> byLength = {
        {.id = "v", .sortValue = [](const Map& row, int) {
             return TableValue(static_cast<std::int64_t>(tableValueText(*mapEntry(row, "name")).size()));
         }}};
    EXPECT_EQ(namesOf(applyTableSort(TableSort{"v", asc}, byLength, rowsOf({{"ccc", 1}, {"a", 2}, {"bb", 3}}))),
              (std::vector<std::string>{"a", "bb", "ccc"}));
}

TEST(TableSort, MarketSearchSort) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(marketSortOf(std::nullopt), (P{"AuctionTime", "Asc"}));
    EXPECT_EQ(marketSortOf(TableSort{"name", desc}), (P{"AuctionTime", "Asc"}));
    EXPECT_EQ(marketSortOf(TableSort{"tsp", desc}), (P{"TotalSkillsPoints", "Desc"}));
    EXPECT_EQ(marketSortOf(TableSort{"rebounding", asc}), (P{"Rebound", "Asc"}));
}

}  // namespace
}  // namespace hv
