// The competition section panel: where its label goes (header or body), its footer actions and its name.
#include "src/design_system/panels/competition_surface.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/icons/panel_icon.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

std::shared_ptr<const HvPanelIcon> trophy() {
    return ui::make<HvPanelIcon>({.artwork = PanelArtwork::ofGlyph(ui::icon(ui::Ionicon::trophy))});
}

ui::ViewPtr inColumn(double width, bool classic, ui::ViewPtr child) {
    return ui::make<HvInterfaceLayout>(
        {.flat = classic,
         .child = ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                       .child = ui::make<ui::SizedBox>({.width = width, .child = child})})});
}

TEST(CompetitionSurfaceView, TheLabelMovesIntoTheBodyOnlyWhenItWouldCrowdOrOnNarrowPhones) {
    struct Case {
        const char* name;
        ui::Size window;
        double column;
        bool classic;
        bool stackLabelOnPhones;
        std::string title;
        bool stacked;
    };
    const Case cases[] = {
        {"a long one-word title crowds a label in a classic 300 px column", {800, 600}, 300, true, false,
         "Championshipstandingsoverview", true},
        {"the same in the modern interface keeps the label in the header", {800, 600}, 300, false, false,
         "Championshipstandingsoverview", false},
        {"a short title leaves room for the label", {800, 600}, 600, true, false, "Table", false},
        // 600 - 32 = 568 is above the 500 of a narrow phone column.
        {"a 600 px phone column keeps the label in the header", {600, 800}, 600, false, true, "Table", false},
        {"a 500 px phone column stacks it", {500, 800}, 500, false, true, "Table", true},
        {"a desktop window never stacks for phones", {1200, 800}, 500, false, true, "Table", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester({.size = c.window});
        tester.pump(inColumn(c.column, c.classic,
                             ui::make<CompetitionSurface>({.title = c.title,
                                                           .icon = trophy(),
                                                           .label = "U21",
                                                           .stackLabelOnPhones = c.stackLabelOnPhones,
                                                           .children = {ui::make<ui::SizedBox>({.height = 40})}})));
        const ui::Finder label = ui::byText("U21");
        EXPECT_EQ(tester.find(label).count(), 1u) << "the label shows once";
        EXPECT_EQ(tester.find(label.descendantOf(ui::byType<HvPanelHeader>())).count(), c.stacked ? 0u : 1u);
    }
}

TEST(CompetitionSurfaceView, WithoutAnIconTheLabelStaysInTheHeaderAndAHiddenHeaderShowsNone) {
    ui::ViewTester tester({.size = {800, 600}});
    tester.pump(inColumn(300, true,
                         ui::make<CompetitionSurface>({.title = "Championshipstandingsoverview", .label = "U21"})));
    EXPECT_EQ(tester.find(ui::byText("U21").descendantOf(ui::byType<HvPanelHeader>())).count(), 1u);

    tester.pump(inColumn(300, true, ui::make<CompetitionSurface>({.title = "Standings", .hideHeader = true})));
    EXPECT_EQ(tester.find(ui::byType<HvPanelHeader>()).count(), 0u);
}

TEST(CompetitionSurfaceView, FooterActionsShowInTheNormalVariantAndTheIdentifierNamesThePanel) {
    ui::ViewTester tester({.size = {800, 600}});
    int pressed = 0;
    auto primary = ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Open"}),
                                            .onPressed = [&] { ++pressed; },
                                            .variant = HvPanelActionVariant::primary,
                                            .testId = "open-standings"});
    tester.pump(inColumn(600, false,
                         ui::make<CompetitionSurface>({.title = "Standings",
                                                       .actions = {primary},
                                                       .identifier = "competition-standings"})));
    ASSERT_EQ(tester.find(ui::byType<HvPanelFooter>()).count(), 1u);
    const auto& shown = tester.find(ui::byType<HvPanelAction>()).viewAs<HvPanelAction>();
    EXPECT_EQ(shown.props().variant, HvPanelActionVariant::normal);
    EXPECT_EQ(tester.find(ui::byType<HvPanelFooter>()).viewAs<HvPanelFooter>().props().alignment,
              HvPanelFooterAlignment::center);
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("competition-standings")).exists());
    tester.tap(ui::byText("OPEN"));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace hv
