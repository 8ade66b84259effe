// The built-in cells: badge looks by value, colours with opacity, shooting values, the shooting cell's
// lines, custom cells that build nothing, and centred content that spills over instead of wrapping.
#include <gtest/gtest.h>

#include "src/components/table/phone_stat_line.h"
#include "src/components/table/table_cells.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/components/table/table_grid.h"
#include "src/components/table/table_values.h"
#include "src/design_system/table/table_pieces.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(TableCells, BadgeLooksComeFromTheValue) {
    struct Case {
        const char* name;
        TableValue value;
        bool isSkill;
        std::optional<TableBadgeLook> expected;
    };
    const Case cases[] = {
        {"a whole skill level", TableValue(7), true, TableBadgeLook{"7", 7, std::nullopt}},
        {"a half rounds up", TableValue(7.5), true, TableBadgeLook{"7.5", 8, std::nullopt}},
        {"below a half rounds down", TableValue(7.4), true, TableBadgeLook{"7.4", 7, std::nullopt}},
        {"an enumeration is humanised", TableValue("outside_def"), false, TableBadgeLook{"Outside Def", std::nullopt, std::nullopt}},
        {"a badge record brings its colour", TableValue::fromJson(TableBadgeValue{"Hot", 3, "#00FF00"}.toJson()), true,
         TableBadgeLook{"Hot", 3, ui::Color(0xFF00FF00)}},
        {"the empty text shows the marker", TableValue(""), true, std::nullopt},
        {"none shows the marker", TableValue(), false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tableBadgeLookOf(c.value, c.isSkill), c.expected) << c.name;
}

TEST(TableCells, ColoursWithOpacityAndShootingValues) {
    EXPECT_EQ(cssColorWithOpacity("#FF9508", 0.13), ui::Color::fromRGBO(0xFF, 0x95, 0x08, 0.13));
    EXPECT_EQ(cssColorWithOpacity("not a colour", 0.5), ui::Color::fromRGBO(0, 0, 0, 0.5));
    EXPECT_EQ(cssColorWithOpacity("#FFFFFF", 7), ui::Color(0xFFFFFFFF)) << "opacity clamped";

    EXPECT_EQ(shootingCellValueOf(TableValue::Map{{"made", 3}, {"attempted", 4.0}}), (TableShootingNumbers{3, 4, 0}));
    EXPECT_EQ(shootingCellValueOf(TableValue::Map{{"made", "3"}, {"attempted", 4}}), std::nullopt);
    EXPECT_EQ(shootingCellValueOf(TableValue("3-4")), std::nullopt);
}

TEST(TableCells, AShootingCellWithoutAttemptsShowsTheMarkerUnderTheCounts) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>({.child = ui::make<TableShootingCell>({.value = TableShootingNumbers{3, 0, 0}})}));
    EXPECT_TRUE(tester.find(ui::byText("3-0")).exists());
    EXPECT_TRUE(tester.find(ui::byText(std::string(kTableEmptyMarker))).exists());
    EXPECT_LT(tester.find(ui::byText("3-0")).topLeft().dy,
              tester.find(ui::byText(std::string(kTableEmptyMarker))).topLeft().dy);
}

TEST(TableCells, ASkillBadgeOfAWholeLevelReadsAsTheLevel) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>({.child = tableTypeCell(TableValue(7), TableColumnType::skill,
                                                             ui::Alignment::center(), std::nullopt)}));
    const auto texts = tester.find(ui::byType<HvText>());
    ASSERT_EQ(texts.count(), 1u);
    EXPECT_EQ(texts.viewAs<HvText>().props().data, translate("shared.lvLevel", {{"level", 7}}));
}

TEST(TableCells, CentredContentTooWideForTheCellSpillsOverBothSides) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>({
        .alignment = ui::Alignment::topLeft(),
        .child = ui::make<ui::SizedBox>({
            .width = 40,
            .height = 20,
            .child = ui::make<TableCellAlign>({
                .alignment = ui::Alignment::center(),
                .child = ui::make<ui::SizedBox>({.width = 60, .height = 10, .key = ui::ValueKey("wide")}),
            }),
        }),
    }));
    // A sized box's minimum intrinsic width is its width: it keeps 60 and sits 10 out on each side.
    EXPECT_EQ(tester.find(ui::byKey("wide")).size().width, 60);
    EXPECT_EQ(tester.find(ui::byKey("wide")).topLeft().dx, -10);
}

TEST(PhoneStatLine, ShowsTheColumnValueBesideItsLabelLabelFirstInTheClassicLayout) {
    struct Entry {
        int points;
    };
    const std::vector<TableColumn<Entry>> sheet{
        {.id = "pts", .label = "PTS", .type = TableColumnType::integer,
         .value = [](const Entry& e, int) { return TableValue(e.points); }}};
    EXPECT_EQ(phoneStatLine(Entry{12}, sheet, "reb"), nullptr);
    for (bool classic : {false, true}) {
        ui::ViewTester tester;
        tester.pump(ui::make<HvInterfaceLayout>(
            {.flat = classic, .child = ui::make<ui::Center>({.child = phoneStatLine(Entry{12}, sheet, "pts")})}));
        const bool labelFirst = tester.find(ui::byText("PTS")).topLeft().dx < tester.find(ui::byText("12")).topLeft().dx;
        EXPECT_EQ(labelFirst, classic);
    }
}

}  // namespace
}  // namespace hv
