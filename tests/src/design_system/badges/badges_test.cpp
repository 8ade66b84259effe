// Badges: their sizes and paddings per kind, readable text on their fill, square corners in the flat
// style, and the style record's equality and interpolation.
#include "src/design_system/badges/hv_badge.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/translate.h"
#include "src/theme/color_helpers.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

ui::ViewPtr badge(HvBadgeProps props) {
    if (!props.label) props.label = ui::make<HvText>({.data = "MVP", .key = ui::ValueKey("label")});
    return ui::make<ui::Center>({.child = ui::make<HvBadge>(std::move(props))});
}

const HvShapeDecoration& decorationOf(ui::ViewTester& tester) {
    const auto& box = tester.find(ui::byType<ui::DecoratedBox>()).viewAs<ui::DecoratedBox>();
    return dynamic_cast<const HvShapeDecoration&>(*box.props().decoration);
}

ui::Color labelColor(ui::ViewTester& tester) {
    return *tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().props().text->style()->color;
}

TEST(HvBadge, SizeAndPaddingByKind) {
    struct Case {
        const char* name;
        HvBadgeProps props;
        std::optional<double> height;  // none: fits the content
        double paddingX, paddingY;
        bool fill;
    };
    const Case cases[] = {
        {"small outline", {.size = HvBadgeSize::small}, 20, 8, 2, false},
        {"medium outline", {.size = HvBadgeSize::medium}, 28, 12, 4, false},
        {"scaled small outline", {.size = HvBadgeSize::small, .scale = 1.5}, 30, 12, 3, false},
        {"small filled with a 1-wide border", {.size = HvBadgeSize::small, .style = hvBadgeStyle({.borderColor = ui::Color(0xFFFFFFFF)}), .filled = true},
         std::nullopt, 9, 3, true},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(badge(c.props));
        const ui::Rect outer = tester.find(ui::byType<ui::DecoratedBox>()).globalRect();
        const ui::Rect label = tester.find(ui::byKey("label")).globalRect();
        if (c.height) {
            EXPECT_EQ(outer.height(), *c.height) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(outer.height(), label.height() + 2 * c.paddingY) << c.name;
        }
        EXPECT_DOUBLE_EQ(label.left - outer.left, c.paddingX) << c.name;
        EXPECT_DOUBLE_EQ(outer.right - label.right, c.paddingX) << c.name;
        EXPECT_EQ(decorationOf(tester).color().has_value(), c.fill) << c.name;
        EXPECT_EQ(tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().plainText(), "MVP") << c.name;
    }
}

TEST(HvBadge, ForegroundIsMadeReadableOnANewFill) {
    ui::ViewTester tester;
    tester.pump(badge({.style = hvBadgeStyle({.backgroundColor = ui::Color(0xFFF2F3F1)}), .filled = true}));
    const ui::Color text = labelColor(tester);
    EXPECT_GE(contrastRatio(text, ui::Color(0xFFF2F3F1)), 4.5);
    EXPECT_EQ(decorationOf(tester).color(), ui::Color(0xFFF2F3F1));
}

TEST(HvBadge, SquareCornersInTheFlatSurfaceStyle) {
    for (const bool flat : {false, true}) {
        ui::ViewTester tester;
        tester.pump(ui::make<HvInterfaceLayout>({.flat = flat, .child = badge({.style = hvBadgeStyle({.cut = 9})})}));
        const auto& shape = dynamic_cast<const CutCornerBorder&>(*decorationOf(tester).shape());
        EXPECT_EQ(shape.cut(), flat ? 0 : 9) << flat;
    }
}

TEST(HvBadge, ThemeStylesApplyByKind) {
    ui::ViewTester tester;
    HvBadgeStyle compact;
    compact.cut = 2;
    const ui::ThemeData theme = ui::ThemeData{}.withExtension(std::make_shared<const HvBadgeThemeData>(std::nullopt, compact));
    tester.pump(ui::make<ui::Theme>({.data = theme, .child = badge({.filled = true})}));
    EXPECT_EQ(dynamic_cast<const CutCornerBorder&>(*decorationOf(tester).shape()).cut(), 2);
    tester.pump(ui::make<ui::Theme>({.data = theme, .child = badge({.filled = false})}));
    EXPECT_EQ(dynamic_cast<const CutCornerBorder&>(*decorationOf(tester).shape()).cut(), 6);
}

TEST(HvSampleDataBadge, ReadsSampleDataOnTheAccent) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvSampleDataBadge>({})}));
    EXPECT_EQ(tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().plainText(),
              upperCaseUnicode(translate("other.sampleData")));
    EXPECT_EQ(decorationOf(tester).color(), HvColorScheme::dark().accent);
    EXPECT_GE(contrastRatio(labelColor(tester), HvColorScheme::dark().accent), 4.5);
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvSampleDataBadge>({.hidden = true})}));
    EXPECT_FALSE(tester.find(ui::byType<HvBadge>()).exists());
}

TEST(HvBadgeStyle, EqualityKnowsKindsAndInterpolationFillsGaps) {
    const HvColorScheme& scheme = HvColorScheme::dark();
    const HvBadgeStyle defaults = badgeDefaults(scheme, HvBadgeSize::medium, false);
    HvBadgeStyle plain = defaults;
    plain.isDefaults = false;
    EXPECT_NE(plain, defaults);
    HvBadgeStyle again = plain;
    EXPECT_EQ(again, plain);
    EXPECT_EQ(again.hash(), plain.hash());
    EXPECT_EQ(defaults.height, 28);
    EXPECT_EQ(defaults.iconSize, 15);
    const HvBadgeStyle compactSmall = badgeDefaults(scheme, HvBadgeSize::small, true);
    EXPECT_EQ(compactSmall.backgroundColor, scheme.card);
    EXPECT_FALSE(compactSmall.height.has_value());
    EXPECT_EQ(compactSmall.gap, 3);
    EXPECT_EQ(compactSmall.iconSize, 10);

    HvBadgeStyle cut6;
    cut6.cut = 6;
    cut6.side = ui::BorderSide{.color = ui::Color::white(), .width = 2};
    const auto half = HvBadgeStyle::lerp(cut6, HvBadgeStyle{}, 0.5);
    EXPECT_EQ(half->cut, 3);
    EXPECT_EQ(half->side->width, 1);
    EXPECT_EQ(half->side->color, ui::Color::white());
    EXPECT_FALSE(half->isDefaults);

    const HvBadgeThemeData data(cut6, std::nullopt);
    EXPECT_EQ(data.lerp(nullptr, 0.3), data);
}

}  // namespace
}  // namespace hv
