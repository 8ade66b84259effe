// The shared feature labels: the table cell text follows the table's density and its own settings; the
// schedule's "today" mark is the translated upper-case word in a readable colour.
#include "src/design_system/text/feature_labels.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/translate.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"

namespace hv {
namespace {

const HvTextProps& hvTextOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<HvText>()).viewAs<HvText>().props();
}

TEST(TableCellText, SizeWeightAndColourFollowDensityAndSettings) {
    struct Case {
        const char* name;
        bool phone;
        TableCellTextProps props;
        double size;
        ui::FontWeight weight;
        bool muted;
    };
    const Case cases[] = {
        {"desktop text", false, {.text = "Ana"}, 12, ui::FontWeight::w500, false},
        {"phone text", true, {.text = "Ana"}, 11, ui::FontWeight::w500, false},
        {"phone numeric muted",
         true,
         {.text = "4", .numeric = true, .muted = true},
         11,
         ui::FontWeight::w600,
         true},
        {"given size wins over density", true, {.text = "4", .size = 14}, 14, ui::FontWeight::w500, false},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        HvColorScheme scheme;
        const bool numeric = c.props.numeric;
        tester.pump(ui::make<HvTableDensityScope>(
            {.phone = c.phone,
             .child = ui::make<ui::Builder>({.builder = [&, props = c.props](ui::BuildContext& context) {
                 scheme = HvColorScheme::of(context);
                 return ui::make<TableCellText>(props);
             }})}));
        const HvTextProps& text = hvTextOf(tester);
        EXPECT_EQ(text.maxLines, 2) << c.name;
        EXPECT_EQ(text.style->fontSize, c.size) << c.name;
        EXPECT_EQ(text.style->fontWeight, c.weight) << c.name;
        EXPECT_EQ(text.style->color, c.muted ? scheme.textMuted : scheme.textPrimary) << c.name;
        EXPECT_EQ(text.style->fontFeatures.has_value(), numeric) << c.name;
    }
}

TEST(ScheduleTodayLabel, TranslatedUpperCaseWordAtEightPixels) {
    ui::ViewTester tester;
    tester.pump(ui::make<ScheduleTodayLabel>({.color = ui::Color(0xFFFF9508)}));
    const HvTextProps& text = hvTextOf(tester);
    EXPECT_EQ(text.data, translate("shared.todayUpper"));
    EXPECT_NE(text.data, "shared.todayUpper");
    EXPECT_EQ(text.style->fontSize, 8);
    EXPECT_EQ(text.style->letterSpacing, 0.6);
    EXPECT_EQ(text.style->fontWeight, ui::FontWeight::w800);
}

}  // namespace
}  // namespace hv
