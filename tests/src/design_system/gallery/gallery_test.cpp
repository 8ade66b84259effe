// Gallery goldens: the borders, shadows, surfaces and plates; the component painters; every icon art.
// Each image is one composition, so a reader can see the design system draw.
#include <gtest/gtest.h>

#include "src/design_system/art/art_icon.h"
#include "src/design_system/painters/card_finish_painters.h"
#include "src/design_system/painters/chrome_painters.h"
#include "src/design_system/painters/dial_painters.h"
#include "src/design_system/painters/mvp_rail_painters.h"
#include "src/design_system/painters/placeholder_painters.h"
#include "src/design_system/painters/scene_painters.h"
#include "src/design_system/painting/circle_frame.h"
#include "src/design_system/painting/css_box_shadow.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/hud_plate_decoration.h"
#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/painting/trapezoid_borders.h"
#include "src/theme/colors.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

using ui::Color;

ui::AnimationPtr<double> at(double v) {
    return std::make_shared<ui::AlwaysStoppedAnimation<double>>(v);
}

// A child placed at a rectangle of the gallery.
ui::ViewPtr place(double x, double y, double w, double h, ui::ViewPtr child) {
    return ui::Positioned::fromRect(ui::Rect::fromLTWH(x, y, w, h), std::move(child));
}

ui::ViewPtr painted(ui::CustomPainterPtr painter) {
    return ui::make<ui::CustomPaint>({.painter = std::move(painter)});
}

ui::ViewPtr decorated(ui::DecorationPtr decoration) {
    return ui::make<ui::DecoratedBox>({.decoration = std::move(decoration)});
}

ui::ViewPtr gallery(Color background, std::vector<ui::ViewPtr> children) {
    children.insert(children.begin(),
                    ui::Positioned::fill(decorated(ui::BoxDecoration::make({.color = background}))));
    return ui::make<ui::Stack>({.children = std::move(children)});
}

void expectGolden(ui::ViewTester& tester, ui::Size size, const std::string& name) {
    auto result = ui::compareWithGolden(tester.renderImage(size, 1.0), name);
    EXPECT_TRUE(result.matched) << result.message;
}

TEST(DesignSystemGallery, BordersShadowsSurfacesAndPlates) {
    ui::ViewTester tester;
    const ui::BorderSide line{.color = Color(0xFFFF9508), .width = 2};
    auto shell = SvgAngleGradient::make({.colors = {Color(0xFF21252B), Color(0xFF101518)}, .degrees = 90});
    std::vector<ui::ViewPtr> items = {
        place(
            20, 20, 140, 60,
            decorated(HvShapeDecoration::make(
                {.color = HvColors::bgPanel, .shape = CutCornerBorder::make({.side = line, .cut = 14.3})}))),
        place(180, 20, 140, 60,
              decorated(HvShapeDecoration::make(
                  {.gradient = shell,
                   .shape = CutCornerBorder::make(
                       {.side = {.color = Color(0xFFFFFFFF), .width = 3, .strokeAlign = 0}, .cut = 12})}))),
        place(340, 20, 140, 60,
              decorated(HvShapeDecoration::make(
                  {.color = HvColors::bgCard,
                   .shape = DashedCutCornerBorder::make({.side = line, .cut = 10}, {8, 6})}))),
        place(
            500, 20, 140, 60,
            decorated(HvShapeDecoration::make(
                {.color = HvColors::bgCard, .shape = CutCornerBorder::corner(ClipCorner::bottomLeft, 16)}))),
        place(660, 20, 120, 24,
              decorated(HvShapeDecoration::make(
                  {.color = HvColors::orange,
                   .shape = CutCornerBorder::make(
                       {.corners = {false, true, false, false}, .cutFollowsHeight = true})}))),
        place(660, 56, 120, 30,
              decorated(HvShapeDecoration::make(
                  {.color = HvColors::bgCard,
                   .shape = CutCornerBorder::make(
                       {.side = {.color = Color(0xFFFFFFFF), .width = 2},
                        .openBottom = true,
                        .sideGradient = SvgLinearGradient::make(
                            {.colors = {Color(0xFFFF9508), Color(0x00FF9508)}, .coords = {0, 0, 1, 0}})})}))),
        place(20, 100, 160, 28,
              decorated(HvShapeDecoration::make(
                  {.color = HvColors::bgExpanded,
                   .shape = TabTrapezoidBorder::make({.side = line, .align = HvPanelHeaderAlign::start})}))),
        place(200, 100, 160, 28,
              decorated(HvShapeDecoration::make(
                  {.color = HvColors::bgExpanded,
                   .shape = TabTrapezoidBorder::make(
                       {.side = line, .align = HvPanelHeaderAlign::center, .edge = HvTabEdge::bottom})}))),
        place(380, 100, 160, 28,
              decorated(HvShapeDecoration::make(
                  {.gradient = CssLinearGradient::make({.colors = {Color(0xFFFF0000), Color(0x00000000)},
                                                        .start = ui::Offset{0, 0.5},
                                                        .end = ui::Offset{1, 0.5}}),
                   .shape = CutCornerBorder::make({.cut = 6})}))),
        // Dark shadows only show on a light sheet.
        place(20, 138, 320, 124, decorated(ui::BoxDecoration::make({.color = Color(0xFFE3E6EA)}))),
        place(40, 160, 120, 70,
              ui::make<ui::DecoratedBox>(
                  {.decoration = CssBoxShadowDecoration::make(
                       {.shadows = {{.offset = {0, 6}, .blur = 16, .spread = 2, .color = Color(0xCC000000)},
                                    {.offset = {0, 0}, .blur = 4, .color = Color(0x80FF9508)}}}),
                   .child = decorated(ui::BoxDecoration::make({.color = HvColors::bgCard}))})),
        place(200, 160, 120, 70,
              ui::make<ui::DecoratedBox>(
                  {.decoration = CssBoxShadowDecoration::make(
                       {.shadows = {{.offset = {4, 4}, .blur = 10, .spread = 4, .color = Color(0xAA000000)}},
                        .borderRadius = ui::BorderRadius::circular(12)}),
                   .child = decorated(ui::BoxDecoration::make(
                       {.color = HvColors::bgCard, .borderRadius = ui::BorderRadius::circular(12)}))})),
        place(360, 165, 60, 60,
              ui::make<ui::DecoratedBox>(
                  {.decoration = CssBoxShadowDecoration::make(
                       {.shadows = {{.blur = 12, .spread = 3, .color = Color(0xFFFF9508)}},
                        .shape = ui::BoxShape::circle}),
                   .child = ui::make<HvCircleFrame>({.size = 60,
                                                     .borderWidth = 2,
                                                     .borderColor = HvColors::orange,
                                                     .color = HvColors::bgCard})})),
        place(450, 165, 60, 60,
              ui::make<HvCircleFrame>(
                  {.size = 60, .borderWidth = 4, .borderColor = Color(0x80FFFFFF), .color = HvColors::blue})),
        place(
            540, 150, 240, 100,
            ui::make<HvSurface>(
                {.shape = CutCornerBorder::make({.side = {.color = HvColors::border, .width = 1}, .cut = 14}),
                 .color = HvColors::bgPanel,
                 .layer = decorated(ui::BoxDecoration::make(
                     {.gradient =
                          ui::LinearGradient::make({.colors = {Color(0x66FF9508), Color(0x001C64E1)}})})),
                 .padding = ui::EdgeInsets::all(16),
                 .child = decorated(ui::BoxDecoration::make({.color = HvColors::bgExpanded}))})),
        place(30, 280, 272, 212,
              decorated(HudPlateDecoration::make({.color = HvColors::orange,
                                                  .glow = true,
                                                  .brackets = true,
                                                  .halftone = HudHalftone::corner}))),
        place(340, 300, 180, 120,
              decorated(
                  HudPlateDecoration::make({.color = HvColors::hvazure, .halftone = HudHalftone::wedge}))),
        place(
            560, 320, 66, 46,
            decorated(HudPlateDecoration::make({.color = HvColors::green, .halftone = HudHalftone::corner}))),
        place(660, 300, 100, 60,
              painted(std::make_shared<MarksPainter>(MarksPainter::Props{.breath = at(1), .lines = 3}))),
        place(660, 380, 110, 60,
              painted(std::make_shared<OutlinePainter>(OutlinePainter::Props{.breath = at(0.7)}))),
    };
    tester.pump(gallery(HvColors::bg, std::move(items)));
    expectGolden(tester, {800, 520}, "design_system/borders_shadows_surfaces.png");
}

TEST(DesignSystemGallery, ComponentPainters) {
    ui::ViewTester tester;
    const HvPalette palette = HvThemeTokens::darkPalette();
    MatchFlow flow{.segmentLengths = {10, 10, 10, 10},
                   .points = {{0, 0, 0}, {4, 5, 2}, {9, 9, 9}, {15, 12, 18}, {22, 30, 24}, {31, 41, 37}},
                   .events = {{12, 0}, {25, 1}}};
    auto pointer = std::make_shared<ui::ValueNotifier<std::optional<ui::Offset>>>(ui::Offset{0.3, 0.3});
    std::vector<ui::ViewPtr> items = {
        place(20, 20, 48, 48,
              painted(
                  std::make_shared<CardDialPainter>(CardDialPainter::Props{.value = 0.72, .shaded = true}))),
        place(80, 20, 48, 48,
              painted(std::make_shared<CardDialPainter>(CardDialPainter::Props{.value = 0.3}))),
        place(140, 20, 48, 48,
              painted(std::make_shared<CardDialPainter>(CardDialPainter::Props{.value = 1, .light = true}))),
        place(200, 10, 220, 220,
              painted(std::make_shared<OvrDialPainter>(OvrDialPainter::Props{
                  .value = 64, .accent = HvColors::orange, .zeroLabel = "ALL", .palette = palette}))),
        place(200, 10, 220, 220,
              painted(std::make_shared<OvrDialFramePainter>(
                  OvrDialFramePainter::Props{.accent = HvColors::orange, .palette = palette}))),
        place(440, 10, 130, 162, decorated(ui::BoxDecoration::make({.color = ui::Color(0xFF2A2230)}))),
        place(440, 10, 130, 162,
              painted(std::make_shared<PlayerCardFinishPainter>(PlayerCardFinishPainter::Props{
                  .tier = OvrTier::elite, .phase = at(0.2), .pointer = pointer}))),
        place(440, 10, 130, 162,
              painted(std::make_shared<JerseyTab>(JerseyTab::Props{.color = HvColors::orange}))),
        place(490, 150, 30, 16.8,
              painted(std::make_shared<CollapseArrowsPainter>(
                  CollapseArrowsPainter::Props{.animation = at(1), .color = Color(0xFFFFFFFF)}))),
        place(590, 20, 150, 100,
              painted(std::make_shared<TacticRoleOverlayPainter>(
                  TacticRoleOverlayPainter::Props{.color = HvColors::hvazure, .cut = 10, .tint = at(0.8)}))),
        place(20, 240, 292, 72,
              painted(std::make_shared<MvpVotingChromePainter>(MvpVotingChromePainter::Props{
                  .states = {MvpVoteState::filled, MvpVoteState::active, MvpVoteState::grayed}}))),
        place(20, 330, 292, 72,
              painted(std::make_shared<MvpVotingChromePainter>(MvpVotingChromePainter::Props{
                  .states = {MvpVoteState::filled, MvpVoteState::filled}, .theme = SiteTheme::light}))),
        place(330, 240, 20, 119,
              painted(std::make_shared<RailSpinePainter>(
                  RailSpinePainter::Props{.count = 4, .color = HvColors::orange, .progress = at(0)}))),
        place(360, 240, 119, 11,
              painted(std::make_shared<RailCapPainter>(
                  RailCapPainter::Props{.count = 4, .color = HvColors::orange, .progress = at(1)}))),
        place(360, 270, 118, 6,
              painted(std::make_shared<SkillTicksPainter>(SkillTicksPainter::Props{
                  .count = 10,
                  .level = 6,
                  .value = 6.5,
                  .fillColor = HvColors::orange,
                  .trackColor = HvColors::skillBarTrack}))),
        place(360, 290, 139, 150,
              painted(
                  std::make_shared<CompetitionEmblemPainter>(EmblemPainter::Props{.color = HvColors::gold}))),
        place(510, 200, 260, 8, painted(std::make_shared<TeamCardTopLinePainter>(Color(0xFFFF9508)))),
        place(510, 220, 260, 60,
              painted(std::make_shared<TeamBannerPainter>(TeamBannerPainter::Props{.tint = HvColors::red}))),
        place(510, 290, 160, 40,
              painted(std::make_shared<MatchChipBackdropPainter>(MatchChipBackdropPainter::Props{
                  .highlight = true, .color = HvColors::orange, .slantWidth = 14}))),
        place(690, 290, 6, 150, painted(std::make_shared<DashedLinePainter>(HvColors::textMuted, 1))),
        place(710, 290, 24, 24, painted(std::make_shared<HeaderBackIconPainter>())),
        place(740, 290, 24, 32, painted(std::make_shared<DiagonalRulePainter>())),
        place(510, 340, 160, 100,
              painted(std::make_shared<CornerWashPainter>(Color(0x66FF9508), Color(0x661C64E1)))),
        place(20, 420, 330, 124,
              painted(std::make_shared<MatchFlowPainter>(
                  MatchFlowPainter::Props{.flow = flow,
                                          .total = 40,
                                          .firstColor = HvColors::orange,
                                          .secondColor = HvColors::hvazure,
                                          .labels = {"Q1", "Q2", "Q3", "Q4"}}))),
        place(360, 450, 420, 100,
              painted(std::make_shared<CityMistPainter>(
                  CityMistPainter::Props{.nightMix = 0.3, .frozenTime = 0.27}))),
        place(770, 20, 8, 120, painted(std::make_shared<RailLinePainter>(HvColors::textSecondary))),
        place(740, 150, 32, 10, painted(std::make_shared<MarkerPainter>(HvColors::orange, true))),
    };
    tester.pump(gallery(HvColors::bg, std::move(items)));
    expectGolden(tester, {800, 560}, "design_system/component_painters.png");
}

TEST(DesignSystemGallery, IconArt) {
    ui::ViewTester tester;
    // Arts authored in dark greys vanish on the dark panel: the authored colours are shown again at the
    // bottom, on a mid-grey sheet where both their dark greys and their whites show.
    std::vector<ui::ViewPtr> items = {
        place(0, 510, 816, 170, decorated(ui::BoxDecoration::make({.color = Color(0xFF8C939D)})))};
    const double cell = 40;
    for (int i = 0; i < hvArtCount; ++i) {
        const double x = 8 + (i % 20) * cell, y = 8 + (i / 20) * cell;
        items.push_back(place(x, y, 32, 32, ui::make<HvArtIcon>({.art = HvArt(i), .size = 32})));
        // The same art tinted, and with its roles replaced, further down.
        items.push_back(
            place(x, y + 170, 32, 32,
                  ui::make<HvArtIcon>({.art = HvArt(i), .size = 32, .color = Color(0xB31DCFF1)})));
        items.push_back(
            place(x, y + 340, 32, 32,
                  ui::make<HvArtIcon>({.art = HvArt(i),
                                       .size = 32,
                                       .colors = HvArtColors::roles(Color(0xFF808090), Color(0xFFF941CE))})));
        items.push_back(place(x, y + 510, 32, 32, ui::make<HvArtIcon>({.art = HvArt(i), .size = 32})));
    }
    tester.pump(gallery(HvColors::bgPanel, std::move(items)));
    expectGolden(tester, {816, 680}, "design_system/icon_art.png");
}

}  // namespace
}  // namespace hv
