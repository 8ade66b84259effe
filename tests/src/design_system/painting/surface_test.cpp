// The surface's fill, the colours it publishes, its background layer and its size limits.
#include "src/design_system/painting/surface.h"

#include <gtest/gtest.h>

#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/theme/colors.h"
#include "toolkit/rendering/box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

using ui::Color;

// Captures the surface colours its build context sees.
struct Seen {
    std::vector<Color> colors;
};

ui::ViewPtr probe(Seen& seen) {
    return ui::make<ui::Builder>({.builder = [&seen](ui::BuildContext& context) -> ui::ViewPtr {
        seen.colors = themeSurfaceColors(context);
        return ui::make<ui::SizedBox>({.width = 10, .height = 10});
    }});
}

const HvShapeDecoration& surfaceDecoration(ui::ViewTester& tester) {
    const auto& box = tester.find(ui::byType<ui::DecoratedBox>().first()).viewAs<ui::DecoratedBox>();
    return dynamic_cast<const HvShapeDecoration&>(*box.props().decoration);
}

TEST(HvSurface, GradientWinsOverTheColourAndPublishesItsBlends) {
    ui::ViewTester tester;
    Seen seen;
    auto gradient = SvgLinearGradient::make({.colors = {Color(0xFF102030), Color(0xFF405060)}});
    tester.pump(
        ui::make<HvSurface>({.color = Color(0xFFFF0000), .gradient = gradient, .child = probe(seen)}));
    EXPECT_FALSE(surfaceDecoration(tester).color());
    EXPECT_TRUE(surfaceDecoration(tester).gradient());
    // Opaque fills blend to themselves over every surface colour, once each.
    EXPECT_EQ(seen.colors, (std::vector<Color>{Color(0xFF102030), Color(0xFF405060)}));
}

TEST(HvSurface, TranslucentFillBlendsOverEachThemeSurfaceColour) {
    ui::ViewTester tester;
    Seen seen;
    tester.pump(ui::make<HvSurface>({.color = Color(0x80FFFFFF), .child = probe(seen)}));
    const HvPalette& palette = HvThemeTokens::palette();
    std::vector<Color> expected;
    for (HvToken t : {HvToken::bg, HvToken::bgPanel, HvToken::bgCard, HvToken::bgInput, HvToken::bgExpanded,
                      HvToken::bgSidebar}) {
        Color c = Color::alphaBlend(Color(0x80FFFFFF), palette[t]);
        if (std::find(expected.begin(), expected.end(), c) == expected.end()) expected.push_back(c);
    }
    EXPECT_EQ(seen.colors, expected);
    // A surface inside it blends over those published colours.
    Seen inner;
    tester.pump(ui::make<HvSurface>(
        {.color = Color(0x80FFFFFF),
         .child = ui::make<HvSurface>({.color = Color(0x80000000), .child = probe(inner)})}));
    ASSERT_EQ(inner.colors.size(), expected.size());
    EXPECT_EQ(inner.colors[0], Color::alphaBlend(Color(0x80000000), expected[0]));
}

TEST(HvSurface, PublishedColoursApplyOnlyToTheirPalette) {
    ui::ViewTester tester;
    Seen seen;
    HvPalette other = HvThemeTokens::darkPalette().with(HvToken::bg, Color(0xFF123456));
    tester.pump(
        ui::make<HvSurfaceColors>({.palette = other, .colors = {Color(0xFFABCDEF)}, .child = probe(seen)}));
    EXPECT_EQ(seen.colors.front(), HvThemeTokens::palette()[HvToken::bg]);
    tester.pump(ui::make<HvSurfaceColors>(
        {.palette = HvThemeTokens::palette(), .colors = {Color(0xFFABCDEF)}, .child = probe(seen)}));
    EXPECT_EQ(seen.colors, (std::vector<Color>{Color(0xFFABCDEF)}));
}

TEST(HvSurface, LayerIsClippedUnderTheStrokeAndSizedToTheSurface) {
    ui::ViewTester tester;
    auto shape = CutCornerBorder::make({.side = {.color = Color(0xFFFFFFFF), .width = 1}, .cut = 10});
    tester.pump(ui::make<ui::Center>(
        {.child = ui::make<HvSurface>({.shape = shape,
                                       .color = Color(0xFF202020),
                                       .layer = ui::make<ui::SizedBox>({.key = ui::ValueKey("layer")}),
                                       .padding = ui::EdgeInsets::all(20),
                                       .child = ui::make<ui::SizedBox>(
                                           {.width = 60, .height = 30, .key = ui::ValueKey("content")})})}));
    // The layer takes the whole surface, not the content's size.
    EXPECT_EQ(tester.find(ui::byKey("layer")).size(), (ui::Size{100, 70}));
    // Fill without stroke behind; the stroke is drawn by a second decoration above the layer.
    const auto& fill = surfaceDecoration(tester);
    EXPECT_TRUE(dynamic_cast<const CutCornerBorder&>(*fill.shape()).side().isNone());
    EXPECT_EQ(tester.find(ui::byType<ui::ClipPath>()).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<ui::DecoratedBox>()).count(), 2u);
    // The content is not clipped: no clip above it.
    EXPECT_FALSE(tester.find(ui::byType<ui::ClipPath>().ancestorOf(ui::byKey("content"))).exists());
}

TEST(HvSurface, SizeRequests) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Center>(
        {.child = ui::make<HvSurface>(
             {.width = 120, .child = ui::make<ui::SizedBox>({.width = 10, .height = 33})})}));
    EXPECT_EQ(tester.find(ui::byType<HvSurface>()).size(), (ui::Size{120, 33}));
    tester.pump(ui::make<ui::Center>(
        {.child = ui::make<HvSurface>({.height = 50,
                                       .constraints = ui::BoxConstraints{0, 80, 0, 200},
                                       .child = ui::make<ui::SizedBox>({.width = 300, .height = 10})})}));
    EXPECT_EQ(tester.find(ui::byType<HvSurface>()).size(), (ui::Size{80, 50}));
}

}  // namespace
}  // namespace hv
