// Panel bodies and their placeholders on fake time.
#include "src/design_system/motion/panel_body.h"

#include <gtest/gtest.h>

#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/reveal_hold.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(PanelPlaceholderRules, FrameLinesCardGridsAndBreath) {
    struct Lines {
        double height;
        int lines;
    };
    for (const Lines& c : {Lines{100, 1}, Lines{64, 0}, Lines{40, 0}, Lines{200, 4}, Lines{151, 3}}) {
        EXPECT_EQ(framePlaceholderLines(c.height), c.lines) << c.height;
    }
    const PlaceholderCard card{.width = 120, .height = 160, .spacing = 8};
    EXPECT_EQ(cardPlaceholderGrid(card, 80, 100), (CardGrid{1, 1, 80})) << "narrower than one card";
    EXPECT_EQ(cardPlaceholderGrid(card, 400, 400), (CardGrid{3, 3, 120}));
    EXPECT_EQ(cardPlaceholderGrid({.width = 120, .height = 160, .spacing = 8, .runSpacing = 40}, 400, 400),
              (CardGrid{3, 3, 120}));
    const ui::Color color(0xE621252B);
    EXPECT_EQ(withBreath(color, 1), color);
    EXPECT_EQ(withBreath(color, 0.5).alpha(), 115);
    EXPECT_EQ(PlaceholderShape::card(card), PlaceholderShape::card(card));
    EXPECT_FALSE(PlaceholderShape::card(card) == PlaceholderShape::card({.width = 10}));
    EXPECT_FALSE(FramePlaceholder == LinesPlaceholder);
}

TEST(RememberedHeights, KeepsTheMostRecentlyUsedWithinItsCapacity) {
    RememberedHeights heights(2);
    heights.remember("a", 1);
    heights.remember("b", 2);
    EXPECT_EQ(heights.lookup("a"), 1.0);  // a is now the most recent
    heights.remember("c", 3);
    EXPECT_EQ(heights.size(), 2u);
    EXPECT_FALSE(heights.lookup("b")) << "the least recently used went first";
    EXPECT_EQ(heights.lookup("a"), 1.0);
    heights.remember("a", 5);
    EXPECT_EQ(heights.lookup("a"), 5.0);
    EXPECT_EQ(PanelBody::rememberKey("roster", "table", 1200), std::optional<std::string>("roster|table|12"));
    EXPECT_EQ(PanelBody::rememberKey("roster", "table", 1249), std::optional<std::string>("roster|table|12"));
    EXPECT_EQ(PanelBody::rememberKey("roster", "table", 1250), std::optional<std::string>("roster|table|13"));
    EXPECT_FALSE(PanelBody::rememberKey(std::nullopt, "table", 1200));
    EXPECT_FALSE(PanelBody::rememberKey("roster", std::nullopt, 1200));
}

class PanelBodyTest : public ::testing::Test {
protected:
    PanelBodyTest() {
        resetAmbientClock();
        PanelBody::forgetHeights();
    }
    ~PanelBodyTest() override {
        resetAmbientClock();
        PanelBody::forgetHeights();
    }
    static ui::ViewPtr body(bool loading, double height = 300, std::string heightKey = "table") {
        return ui::make<PanelBody>({.child = ui::make<ui::SizedBox>({.height = height, .key = ui::ValueKey<std::string>("content")}),
                                    .entrance = true,
                                    .loading = loading,
                                    .heightKey = heightKey});
    }
    static ui::ViewPtr screen(ui::ViewPtr child) {
        return ui::make<ScreenReveal>(
            {.child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = {child}}),
             .name = "roster"});
    }
    static bool placeholderShown(ui::ViewTester& tester) {
        return tester.find(ui::byType<PanelPlaceholder>()).exists();
    }
    static bool contentTouchable(ui::ViewTester& tester) {
        return !tester.find(ui::byType<ui::IgnorePointer>().ancestorOf(ui::byKey("content")))
                    .viewAs<ui::IgnorePointer>()
                    .props()
                    .ignoring;
    }
    static void pumpFor(ui::ViewTester& tester, int ms) {
        for (int t = 0; t < ms; t += 10) tester.pump(ui::milliseconds(10));
    }
};

TEST_F(PanelBodyTest, WaitsForTheRevealThenRisesInAndRemembersItsHeight) {
    ui::ViewTester tester({.size = {1200, 800}});
    tester.pump(screen(body(false)));
    EXPECT_TRUE(placeholderShown(tester)) << "waits for the boundary's go";
    EXPECT_FALSE(contentTouchable(tester));
    pumpFor(tester, 160);  // revealed at about 150 ms: the top-left panel rises with delay 0
    EXPECT_TRUE(placeholderShown(tester)) << "still rising";
    pumpFor(tester, 300);
    EXPECT_FALSE(placeholderShown(tester));
    EXPECT_TRUE(contentTouchable(tester));
    EXPECT_EQ(PanelBody::rememberedHeight("roster|table|12"), 300.0);

    // The same panel built again while loading waits at the remembered height.
    tester.pump(ui::SizedBox::shrink());
    tester.pump(screen(body(true, 40)));
    EXPECT_TRUE(placeholderShown(tester));
    EXPECT_EQ(tester.find(ui::byType<PanelBody>()).size().height, 300) << "the remembered height, not 40";
}

TEST_F(PanelBodyTest, WithoutABoundaryALoadingBodyAnimatesInWhenLoadingEnds) {
    ui::ViewTester tester;
    auto top = [](ui::ViewPtr child) { return ui::make<ui::Column>({.children = {std::move(child)}}); };
    tester.pump(top(body(true)));
    EXPECT_TRUE(placeholderShown(tester));
    EXPECT_EQ(tester.find(ui::byType<PanelBody>()).size().height, 300) << "the content's own height";
    tester.pump(top(body(false)));
    tester.pump(ui::milliseconds(100));
    EXPECT_TRUE(placeholderShown(tester)) << "within the 260 ms rise";
    pumpFor(tester, 300);
    EXPECT_FALSE(placeholderShown(tester));

    ui::ViewTester fixed;
    fixed.pump(top(ui::make<PanelBody>({.child = ui::make<ui::SizedBox>({.height = 10}), .entrance = true, .loading = true})));
    EXPECT_EQ(fixed.find(ui::byType<PanelBody>()).size().height, 132) << "the default placeholder height";
}

TEST_F(PanelBodyTest, ReducedMotionShowsAtOnceAndLateHoldsDoNotHide) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    auto withHold = [](bool hold) {
        return ui::make<PanelBody>(
            {.child = ui::make<ui::Column>({.children = {ui::make<ui::SizedBox>({.height = 50, .key = ui::ValueKey<std::string>("content")}),
                                                         ui::make<RevealHold>({.hold = hold})}}),
             .entrance = true});
    };
    tester.pump(screen(withHold(false)));
    pumpFor(tester, 160);
    EXPECT_FALSE(placeholderShown(tester)) << "no animation: the placeholder goes at once";
    tester.pump(screen(withHold(true)));
    pumpFor(tester, 100);
    EXPECT_FALSE(placeholderShown(tester)) << "a hold taken after the body settled never hides it";
}

TEST_F(PanelBodyTest, TheBreathTicksOnTheAmbientClockUnlessAnimationsAreDisabled) {
    ui::ViewTester tester;
    tester.pump(ui::make<PanelPlaceholder>({.shape = FramePlaceholder, .width = 300, .height = 200}));
    tester.pump(ui::milliseconds(10));
    EXPECT_EQ(ambientGridSnapshot(AmbientRate::ambient30).waiting, 1u) << "one ambient ticker between ticks";

    ui::ViewTester still({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    still.pump(ui::make<PanelPlaceholder>({.shape = LinesPlaceholder, .width = 300, .height = 200}));
    still.pump(ui::milliseconds(10));
    EXPECT_FALSE(still.hasScheduledFrame()) << "a still breath asks for no frames";
}

}  // namespace
}  // namespace hv
