#include "src/components/table/table_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

using List = TableValue::List;
using Map = TableValue::Map;

class TableValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousTz_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        setenv("TZ", "Europe/Rome", 1);
        tzset();
        I18n::instance().reset();
    }
    void TearDown() override {
        if (previousTz_) setenv("TZ", previousTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        I18n::instance().reset();
    }
    std::optional<std::string> previousTz_;
};

struct NumberCase {
    const char* name;
    TableValue value;
    double expected;  // NaN for NaN
};

TEST_F(TableValuesTest, NumbersReadAsTheScriptReadsThem) {
    const double nan = std::nan("");
    const NumberCase cases[] = {
        {"spaces around", " 42 ", 42},
        {"empty text", "", 0},
        {"hex", "0x1F", 31},
        {"octal", "0o17", 15},
        {"binary", "0b101", 5},
        {"digit outside the base", "0b12", nan},
        {"trailing point", "1.", 1},
        {"point before exponent", "1.e3", 1000},
        {"leading point", ".5", 0.5},
        {"grouping is not a number", "1,000", nan},
        {"letters", "abc", nan},
        {"true", true, 1},
        {"empty list", List{}, 0},
        {"list of one text", List{"7"}, 7},
        {"list of two", List{1, 2}, nan},
        {"none", TableValue(), nan},
        {"infinity", "-Infinity", -INFINITY},
        {"huge exponent", "1e400", INFINITY},
        {"tiny exponent", "-1e-400", -0.0},
        {"a long hex literal keeps its magnitude", "0xFFFFFFFFFFFFFFFFFFFF", 1.2089258196146292e24},
        {"a map", Map{{"a", 1}}, nan},
    };
    for (const NumberCase& c : cases) {
        const double got = tableNumberOf(c.value);
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << c.name << ": " << got;
        else EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(TableValuesTest, TextsTruthinessAndJson) {
    EXPECT_EQ(tableValueText(2.0), "2");
    EXPECT_EQ(tableValueText(-0.0), "0");
    EXPECT_EQ(tableValueText(1e21), "1e+21");
    EXPECT_EQ(tableValueText(List{1, nullptr, "a"}), "1,,a");
    EXPECT_EQ(tableValueText(Map{{"a", 1}}), "[object Object]");
    EXPECT_EQ(tableValueText(true), "true");
    EXPECT_EQ(tableValueText(TableValue()), "null");
    // 2025-01-01T12:05:09Z is 13:05:09 in Rome.
    EXPECT_EQ(tableValueText(TableDateTime{1735733109000000}), "Wed Jan 01 2025 13:05:09 GMT+0100 (CET)");

    for (const TableValue& v : {TableValue(0), TableValue(std::nan("")), TableValue(""), TableValue()}) {
        EXPECT_FALSE(isTruthyValue(v)) << tableValueText(v);
    }
    for (const TableValue& v : {TableValue("0"), TableValue("false"), TableValue(List{}), TableValue(Map{})}) {
        EXPECT_TRUE(isTruthyValue(v)) << tableValueText(v);
    }

    EXPECT_EQ(tableJsonText(Map{{"a", 1}, {"b", nullptr}, {"c", std::nan("")}, {"d", List{"x"}}}),
              R"({"a":1,"c":null,"d":["x"]})");
    EXPECT_EQ(tableJsonText(TableDateTime{1735733109123456}), R"("2025-01-01T12:05:09.123456Z")");
    EXPECT_EQ(tableJsonText(TableDateTime{1735733109123000}), R"("2025-01-01T12:05:09.123Z")");
}

class ThrowingRecord : public TableObject {
public:
    std::optional<ui::Json> toJson() const override { throw std::runtime_error("broken record"); }
};
class NamedRecord : public TableObject {
public:
    std::optional<ui::Json> toJson() const override { return ui::Json::object({{"name", "Rimby"}, {"n", nullptr}}); }
};

TEST_F(TableValuesTest, MapFormsOfObjects) {
    const TableValue named(std::make_shared<NamedRecord>());
    ASSERT_TRUE(valueMapOf(named));
    EXPECT_EQ(*mapEntry(*valueMapOf(named), "name"), TableValue("Rimby"));
    EXPECT_EQ(tableJsonText(named), R"({"name":"Rimby"})");
    // A record whose JSON form fails has no map form instead of aborting the caller.
    const TableValue broken(std::make_shared<ThrowingRecord>());
    EXPECT_FALSE(valueMapOf(broken));
    EXPECT_EQ(tableJsonText(broken), "{}");
    EXPECT_FALSE(valueMapOf(TableValue("text")));
}

std::optional<std::string> isoOf(std::string_view text) {
    const std::optional<TableDateTime> t = parseTableDate(text);
    if (!t) return std::nullopt;
    return ui::Json(tableJsonable(*t)).asString();
}

TEST_F(TableValuesTest, DatesReadAsIsoTexts) {
    struct Case {
        const char* text;
        std::optional<std::string> utc;
    };
    const Case cases[] = {
        {"2024", "2023-12-31T23:00:00.000Z"},  // local midnight in Rome
        {"2024-13-01", std::nullopt},
        {"2024-02-30", "2024-02-29T23:00:00.000Z"},  // rolls over to 1 March
        {"2024-05-06T24:00", "2024-05-06T22:00:00.000Z"},  // midnight of the 7th, local (UTC+2)
        {"2024-05-06T24:00:01", std::nullopt},
        {"2024-05-06T10:00:00.5Z", "2024-05-06T10:00:00.500Z"},
        {"2024-05-06 10:00+02:00", "2024-05-06T08:00:00.000Z"},
        {"2024-05-06T10:00:60", std::nullopt},
        {"2024-05-06T10:00:00.1234567z", "2024-05-06T10:00:00.123456Z"},
        {"+012024-01-01T00:00Z", "+012024-01-01T00:00:00.000Z"},
        {"2024-05-06T10", std::nullopt},
        {"20240506", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(isoOf(c.text), c.utc) << c.text;
}

TEST_F(TableValuesTest, CellTextsByColumnType) {
    EXPECT_EQ(formatTableCellText(12.34, TableColumnType::number), "12.3");
    EXPECT_EQ(formatTableCellText(12, TableColumnType::number), "12");
    EXPECT_EQ(formatTableCellText(12, TableColumnType::number, 2), "12.00");
    EXPECT_EQ(formatTableCellText(0.123, TableColumnType::percentage), "12.3%");
    EXPECT_EQ(formatTableCellText("n/a", TableColumnType::percentage), "n/a");
    EXPECT_EQ(formatTableCellText("soon", TableColumnType::date), "soon");
    EXPECT_EQ(formatTableCellText("abc", TableColumnType::integer), "\u2014");
    EXPECT_EQ(formatTableCellText("", TableColumnType::text), "\u2014");
    EXPECT_EQ(formatTableCellText(TableValue(), TableColumnType::currency), "\u2014");
    EXPECT_EQ(formatTableCellText("2025-03-07T15:05:09", TableColumnType::date), "Mar 07, 2025");
    EXPECT_EQ(formatTableCellText("2025-03-07T15:05:09", TableColumnType::datetime), "Mar 07, 2025, 03:05 PM");
    // An odd fraction setting never throws.
    EXPECT_EQ(formatTableCellText(1.5, TableColumnType::number, -3), "2");
    I18n::instance().selectLanguage("it");
    EXPECT_EQ(formatTableCellText("2025-03-07T15:05:09", TableColumnType::datetime), "07 mar 2025, 15:05");
}

TEST_F(TableValuesTest, HumanizedLabels) {
    EXPECT_EQ(humanizeLabel("jumpShot"), "Jump Shot");
    EXPECT_EQ(humanizeLabel("jump_shot"), "Jump Shot");
    EXPECT_EQ(humanizeLabel("outsideDef"), "Outside Def");
    EXPECT_EQ(humanizeLabel("Already Title Case"), "Already Title Case");
    EXPECT_EQ(humanizeLabel("a-b_c"), "A B C");
    EXPECT_EQ(humanizeLabel("__x--"), "X");
}

}  // namespace
}  // namespace hv
