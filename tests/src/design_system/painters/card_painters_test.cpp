// Card finish, overlays, MVP chrome and rail painters checked by their drawing commands.
#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/hv_effects.h"
#include "src/design_system/painters/card_finish_painters.h"
#include "src/design_system/painters/mvp_rail_painters.h"
#include "src/design_system/recolor/theme_animation_color.h"
#include "tests/src/design_system/painters/painter_test_support.h"

namespace hv {
namespace {

using testing::at;
using testing::record;
using ui::CanvasOp;
using ui::Color;

TEST(PlayerCardFinishPainter, WaveOpacityPerCellAndTier) {
    const std::vector<ui::Path>& cells = PlayerCardFinishPainter::cells();
    ASSERT_EQ(cells.size(), 12u);
    // Gold, not animated: no glare; cell 0 at the wave value for t = 0: 0.3 x 0.5^6 + 0.1.
    auto gold = record(PlayerCardFinishPainter({.tier = OvrTier::gold, .phase = at(0.7), .animate = false}),
                       {kCardWidth, kCardHeight});
    auto fills = gold->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(fills.size(), 12u);
    EXPECT_NEAR(fills[0].paint->color.a(), 0.3 * std::pow(0.5, 6) + 0.1, 1.0 / 255);
    ASSERT_TRUE(fills[0].paint->shader);
    // Brightest cells: elite reaches 0.52, other tiers 0.4.
    auto brightest = [](OvrTier tier) {
        double best = 0;
        for (int step = 0; step < 100; ++step) {
            auto r = record(PlayerCardFinishPainter({.tier = tier, .phase = at(step / 100.0)}), {100, 125});
            for (const auto& c : r->callsOf(CanvasOp::drawPath)) best = std::max(best, c.paint->color.a());
        }
        return best;
    };
    EXPECT_NEAR(brightest(OvrTier::elite), 0.52, 0.01);
    EXPECT_NEAR(brightest(OvrTier::silver), 0.4, 0.01);
    // A pointer adds the glare over the card's inner outline.
    auto pointer = std::make_shared<ui::ValueNotifier<std::optional<ui::Offset>>>(ui::Offset{0.5, 0.5});
    auto glare = record(PlayerCardFinishPainter({.tier = OvrTier::mvp, .phase = at(0), .pointer = pointer}),
                        {100, 125});
    EXPECT_EQ(glare->callsOf(CanvasOp::drawPath).size(), 13u);
}

TEST(PlayerCardFinishPainter, NothingForNormalCardsOrTheLowEffectsTier) {
    EXPECT_TRUE(record(PlayerCardFinishPainter({.tier = OvrTier::normal}), {100, 125})->calls().empty());
    HvEffects::tier().setValue(PerformanceTier::low);
    EXPECT_TRUE(record(PlayerCardFinishPainter({.tier = OvrTier::gold}), {100, 125})->calls().empty());
    HvEffects::tier().setValue(PerformanceTier::high);
}

TEST(CollapseArrowsPainter, FadesWithItsAnimation) {
    EXPECT_TRUE(record(CollapseArrowsPainter({.animation = at(0), .color = Color(0xFFFFFFFF)}), {30, 16.8})
                    ->calls()
                    .empty());
    auto half = record(CollapseArrowsPainter({.animation = at(0.5), .color = Color(0xFFFFFFFF)}), {30, 16.8});
    auto paths = half->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].paint->color.alpha(), 128);
    EXPECT_EQ(paths[1].paint->color.alpha(), 64);
    EXPECT_EQ(paths[1].paint->style, ui::PaintingStyle::stroke);
    EXPECT_DOUBLE_EQ(paths[0].transform[0], 2);
    EXPECT_DOUBLE_EQ(paths[0].transform[12], -219.1 * 2);
}

TEST(TacticRoleOverlayPainter, PlateOnlyWhileTintedDotsAlways) {
    auto plain =
        record(TacticRoleOverlayPainter({.color = Color(0xFFFF9508), .cut = 8, .tint = at(0)}), {120, 80});
    EXPECT_TRUE(plain->callsOf(CanvasOp::drawPath).empty());
    auto dots = plain->callsOf(CanvasOp::drawPoints);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_EQ(dots[0].points[0], (ui::Offset{115, 75}));
    EXPECT_EQ(dots[0].paint->color.alpha(), 61);  // 0.24
    EXPECT_EQ(dots[3].paint->color.alpha(), 27);  // 0.105
    auto tinted =
        record(TacticRoleOverlayPainter({.color = Color(0xFFFF9508), .cut = 8, .tint = at(0.5)}), {120, 80});
    auto plate = tinted->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].paint->color.alpha(), 128);
    EXPECT_TRUE(plate[0].paint->shader);
    EXPECT_TRUE(record(TacticRoleOverlayPainter({.color = Color(0xFFFF9508), .tint = at(1)}), {0.4, 80})
                    ->calls()
                    .empty());
}

TEST(MvpVotingChromePainter, GrayedByDefaultAndThemed) {
    auto r = record(MvpVotingChromePainter({}), {292, 72});
    auto paths = r->callsOf(CanvasOp::drawPath);
    ASSERT_EQ(paths.size(), 13u);  // five cells filled and stroked, divider, plate filled and stroked
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(paths[std::size_t(2 * i)].paint->color, Color(0xFF0C0D0F));
        EXPECT_EQ(paths[std::size_t(2 * i + 1)].paint->color, Color(0xFF494F57));
    }
    auto light = record(MvpVotingChromePainter({.states = {MvpVoteState::filled}, .theme = SiteTheme::light}),
                        {292, 72});
    EXPECT_EQ(light->callsOf(CanvasOp::drawPath)[0].paint->color,
              themeAnimationColor("mvpVotingCard", SiteTheme::light, Color(0xFFFF9508), "MVPvoting"));
}

TEST(RailPainters, LengthsAndMorphOpacity) {
    EXPECT_NEAR(railSpineLength(3), 82.55, 1e-9);
    EXPECT_NEAR(railSpineLength(4), 118.34, 1e-9);
    EXPECT_FALSE(RailSpinePainter::spine(1));
    auto cap = RailCapPainter::cap(1);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(ui::pathPoints(*cap)[0].dx, 5.48, 1e-9);
    EXPECT_NEAR(cap->getBounds().width(), 10.96, 1e-9);

    auto spineAt = [](double t) {
        return record(RailSpinePainter({.count = 3, .color = Color(0xFFFFFFFF), .progress = at(t)}),
                      {20, 83});
    };
    auto capAt = [](double t) {
        return record(RailCapPainter({.count = 3, .color = Color(0xFFFFFFFF), .progress = at(t)}), {83, 11});
    };
    EXPECT_EQ(spineAt(0.15)->callsOf(CanvasOp::drawPath)[0].paint->color.alpha(), 128);
    EXPECT_TRUE(capAt(0.15)->calls().empty());
    EXPECT_TRUE(spineAt(0.85)->calls().empty());
    EXPECT_EQ(capAt(0.85)->callsOf(CanvasOp::drawPath)[0].paint->color.alpha(), 128);
}

}  // namespace
}  // namespace hv
