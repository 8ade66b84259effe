// Panel headers and their actions, panel labels, footers, surfaces and dialogs.
#include <gtest/gtest.h>

#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/panels/header_actions.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/panels/panel_scopes.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/wrap.h"

namespace hv {
namespace {

const ui::Size kWide{1200, 800};
const ui::Size kNarrow{800, 600};

HvPanelHeaderActionSpec actionSpec(std::string label, std::string id, bool disabled = false) {
    return {.label = std::move(label), .icon = ui::icon(ui::Ionicon::refresh), .onPressed = [] {}, .disabled = disabled,
            .testId = std::move(id)};
}

ui::ViewPtr topLeft(ui::ViewPtr child) {
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = std::move(child)});
}

TEST(DesktopActionWidth, IconOnlyIs38AndLabelsAreMeasuredOnce) {
    ui::ViewTester tester({.size = kWide});
    clearDesktopWidthCache();
    double icon = 0, label = 0;
    tester.pump(ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
        icon = desktopActionWidth(c, "Refresh", true);
        label = desktopActionWidth(c, "Refresh", false);
        return ui::make<ui::SizedBox>({});
    }}));
    EXPECT_EQ(icon, 38);
    EXPECT_GT(label, 54);  // the label, plus 32 and 22
    EXPECT_TRUE(desktopWidthCached("REFRESH"));
    EXPECT_EQ(desktopWidthCacheSize(), 1u);
}

TEST(DesktopActionWidth, The129thLabelEvictsTheFirst) {
    ui::ViewTester tester;
    clearDesktopWidthCache();
    const ui::TextStyle style{.fontFamily = "RedHatDisplay", .fontSize = 12};
    for (int i = 0; i < 129; ++i) desktopActionWidthFor("LABEL " + std::to_string(i), style, ui::TextDirection::ltr, {});
    EXPECT_EQ(desktopWidthCacheSize(), 128u);
    EXPECT_FALSE(desktopWidthCached("LABEL 0"));
    EXPECT_TRUE(desktopWidthCached("LABEL 1"));
    EXPECT_TRUE(desktopWidthCached("LABEL 128"));
}

TEST(HvPanelHeaderActions, ShowLabelsWhileTheRowFitsOnAWideWindow) {
    ui::ViewTester tester({.size = kWide});
    double a = 0, b = 0;
    tester.pump(ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
        a = desktopActionWidth(c, "Refresh", false);
        b = desktopActionWidth(c, "Export all", false);
        return ui::make<ui::SizedBox>({});
    }}));
    for (const auto& [maxWidth, iconOnly] : {std::pair{a + b + 8, false}, std::pair{a + b + 7, true}}) {
        tester.pump(topLeft(ui::make<HvPanelHeaderActions>(
            {.specs = {actionSpec("Refresh", "a"), actionSpec("Export all", "b")}, .maxWidth = maxWidth})));
        const auto actions = tester.find(ui::byType<HvPanelHeaderAction>());
        ASSERT_EQ(actions.count(), 2u);
        EXPECT_EQ(actions.viewAs<HvPanelHeaderAction>(0).props().iconOnly, iconOnly) << maxWidth;
        EXPECT_EQ(actions.viewAs<HvPanelHeaderAction>(1).props().iconOnly, iconOnly) << maxWidth;
    }
    HvPanelHeaderActionSpec icon = actionSpec("Filter", "c");
    icon.labelMode = HvPanelHeaderActionLabelMode::iconOnly;
    tester.pump(topLeft(ui::make<HvPanelHeaderActions>({.specs = {icon}})));
    EXPECT_TRUE(tester.find(ui::byType<HvPanelHeaderAction>()).viewAs<HvPanelHeaderAction>().props().iconOnly);
}

TEST(HvPanelHeaderActions, NarrowWindowsUseCompactIconButtonsAndDisabledOnesFade) {
    ui::ViewTester tester({.size = kNarrow});
    tester.pump(topLeft(ui::make<HvPanelHeaderActions>({.specs = {actionSpec("Refresh", "a"), actionSpec("Export", "b", true)}})));
    const auto actions = tester.find(ui::byType<HvPanelHeaderAction>());
    ASSERT_EQ(actions.count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(actions.viewAs<HvPanelHeaderAction>(i).props().compact);
        EXPECT_GE(actions.size(i).width, 44);
        EXPECT_GE(actions.size(i).height, 44);
    }
    EXPECT_EQ(actions.viewAs<HvPanelHeaderAction>(1).props().onPressed, nullptr);
    EXPECT_EQ(tester.find(ui::byType<HvLayerOpacity>()).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<HvTooltip>()).count(), 2u);  // the disabled one keeps its tooltip
    EXPECT_FALSE(tester.find(ui::byType<HvButton>()).exists());
}

TEST(HvPanelHeaderActions, WithABadgeTheControlsGetTheirSlotsAsMinimum) {
    ui::ViewTester tester({.size = kWide});
    tester.pump(topLeft(ui::make<HvPanelHeaderActions>(
        {.specs = {actionSpec("Refresh", "a"), actionSpec("Export", "b")}, .badge = ui::make<HvSampleDataBadge>({})})));
    const auto& layout = tester.find(ui::byType<BadgeControlsLayout>()).viewAs<BadgeControlsLayout>();
    EXPECT_EQ(layout.props().minControlsWidth, 2 * 38 + 8);
}

TEST(HvPanelTitleBar, EstimatesItsItemsFromTheControls) {
    ui::ViewTester tester({.size = kWide});
    tester.pump(ui::make<HvPanelHeaderControlsScope>(
        {.controls = {actionSpec("A", "a"), actionSpec("B", "b"), actionSpec("C", "c")},
         .badge = ui::make<HvSampleDataBadge>({}),
         .child = ui::make<HvPanelTitleBar>({.title = "Staff"})}));
    EXPECT_EQ(tester.find(ui::byType<HvPanelHeaderRow>()).viewAs<HvPanelHeaderRow>().props().minTrailingWidth, 124);
}

TEST(HvPanelHeader, ItemRowKeepsTheLabelFixedAndTheRestFlexible) {
    ui::ViewTester tester({.size = kWide});
    tester.pump(topLeft(ui::make<ui::SizedBox>(
        {.width = 600,
         .child = ui::make<HvPanelScope>({.embedded = true,
                                          .child = ui::make<HvPanelHeader>({.title = "Roster",
                                                                            .label = HvPanelLabelProps{.text = "12"},
                                                                            .actions = {actionSpec("Refresh", "a")}})})})));
    const auto rows = tester.find(ui::byType<ui::Row>());
    const ui::View* items = nullptr;
    for (std::size_t i = 0; i < rows.count(); ++i) {
        if (rows.viewAs<ui::Row>(i).children().size() == 2 &&
            dynamic_cast<const HvPanelLabel*>(rows.viewAs<ui::Row>(i).children()[0].get())) {
            items = &rows.view(i);
        }
    }
    ASSERT_NE(items, nullptr);
    const auto& children = static_cast<const ui::Row*>(items)->children();
    EXPECT_EQ(dynamic_cast<const ui::Flexible*>(children[1].get()) != nullptr, true);
    EXPECT_TRUE(tester.find(ui::byType<HvBadge>()).exists());  // an embedded label is a badge
    // Without any items, the embedded header is a wrap.
    tester.pump(ui::make<HvPanelScope>({.embedded = true, .child = ui::make<HvPanelHeader>({.title = "Roster"})}));
    EXPECT_TRUE(tester.find(ui::byType<ui::Wrap>()).exists());
    EXPECT_FALSE(tester.find(ui::byType<HvPanelHeaderRow>()).exists());
}

TEST(HvPanelHeader, ClassicHeaderLinesAndWrap) {
    struct Case {
        HvTabEdge edge;
        bool headerTheme;
        ui::Color top;
    };
    const Case cases[] = {
        {HvTabEdge::top, false, ui::Color(0xFFFF9508)},
        {HvTabEdge::bottom, false, ui::Color(0xFF4A515C)},
        {HvTabEdge::top, true, ui::Color(0xFF3D8EFF)},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester({.size = kWide});
        ui::ViewPtr header = ui::make<HvPanelHeader>({.title = "Roster", .tabEdge = c.edge, .tint = ui::Color(0xFF3D8EFF)});
        if (c.headerTheme) header = ui::make<HvPanelHeaderTheme>({.child = header});
        tester.pump(ui::make<HvInterfaceLayout>({.flat = true, .child = header}));
        const auto& box = tester.find(ui::byType<ui::DecoratedBox>().first()).viewAs<ui::DecoratedBox>();
        const auto& deco = dynamic_cast<const ui::BoxDecoration&>(*box.props().decoration);
        const auto& border = dynamic_cast<const ui::Border&>(*deco.props().border);
        EXPECT_EQ(border.top().color, c.top);
        EXPECT_EQ(border.top().width, 3);
        EXPECT_EQ(border.left().width, 1);
        EXPECT_TRUE(tester.find(ui::byType<ClassicHeaderWrap>()).exists());
    }
}

TEST(HvPanelLabel, OutsideAnEmbeddedSlotItIsACutPlate) {
    ui::ViewTester tester;
    tester.pump(topLeft(ui::make<HvPanelScope>({.cut = 12, .child = ui::make<HvPanelLabel>({.text = "Live"})})));
    const auto& surface = tester.find(ui::byType<HvSurface>()).viewAs<HvSurface>();
    const auto& shape = dynamic_cast<const CutCornerBorder&>(*surface.props().shape);
    EXPECT_EQ(shape.corners(), (CutCorners{false, true, false, false}));
    EXPECT_TRUE(shape.props().cutFollowsHeight);
    EXPECT_EQ(shape.cut(), 12);
    EXPECT_GE(tester.find(ui::byType<HvSurface>()).size().width, 112);
}

// ---------------------------------------------------------------------------------------- footer

TEST(HvPanelFooter, CutsAndFillsFromItsPanel) {
    struct Case {
        const char* name;
        std::optional<double> scopeCut;
        double actionCut;
    };
    const Case cases[] = {{"outside a panel", std::nullopt, 8}, {"a modern panel", 14.3, 12.3}, {"a small cut", 7, 6}};
    for (const Case& c : cases) {
        ui::ViewTester tester;
        ui::ViewPtr footer = ui::make<HvPanelFooter>({.actions = {ui::make<HvPanelAction>(
                                                          {.label = ui::make<HvText>({.data = "Save"}), .onPressed = [] {}})}});
        if (c.scopeCut) footer = ui::make<HvPanelScope>({.cut = *c.scopeCut, .child = footer});
        tester.pump(topLeft(ui::make<ui::SizedBox>({.width = 300, .child = footer})));
        EXPECT_NEAR(tester.find(ui::byType<HvPanelActionScope>()).viewAs<HvPanelActionScope>().cut(), c.actionCut, 1e-9)
            << c.name;
        if (!c.scopeCut) {
            const auto& bar = tester.find(ui::byType<HvSurface>().first()).viewAs<HvSurface>();
            EXPECT_EQ(bar.props().color, HvColorScheme::dark().slate) << c.name;
            EXPECT_EQ(dynamic_cast<const CutCornerBorder&>(*bar.props().shape).cut(), 10) << c.name;
        }
    }
}

TEST(HvPanelFooter, EmptyFooterShowsNothingAndActionsSetTheOverhang) {
    ui::ViewTester tester;
    tester.pump(topLeft(ui::make<HvPanelFooter>({})));
    EXPECT_EQ(tester.find(ui::byType<HvPanelFooter>()).size(), (ui::Size{0, 0}));
    auto action = [](bool large) {
        return ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Go"}), .onPressed = [] {}, .large = large});
    };
    EXPECT_EQ(panelFooterOverlapFor(*ui::make<HvPanelFooter>({.actions = {action(false)}})), 10);
    EXPECT_EQ(panelFooterOverlapFor(*ui::make<HvPanelFooter>({.actions = {action(false), action(true)}})), 14);
    EXPECT_EQ(panelFooterOverlapFor(*ui::make<HvPanelFooter>({.actions = {action(true)}, .large = false})), 10);
}

TEST(HvPanelFooter, EmbeddedStretchedActionsShareTheRowUnderASlateLine) {
    ui::ViewTester tester;
    tester.pump(topLeft(ui::make<ui::SizedBox>(
        {.width = 300,
         .child = ui::make<HvPanelScope>(
             {.embedded = true,
              .child = ui::make<HvPanelFooter>(
                  {.actions = {ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Save"}), .onPressed = [] {}, .testId = "save"}),
                               ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Cancel"}), .onPressed = [] {}, .testId = "cancel"})},
                   .alignment = HvPanelFooterAlignment::stretch})})})));
    EXPECT_EQ(tester.find(ui::byKey("save")).size().width, tester.find(ui::byKey("cancel")).size().width);
    EXPECT_EQ(tester.find(ui::byKey("save")).size().width, (300 - 8) / 2.0);
    EXPECT_EQ(tester.find(ui::byKey("save")).globalRect().top, 12);  // under the line, 12 of padding above
    EXPECT_EQ(tester.find(ui::byKey("save")).size().height, 41);  // a panel action in a row
}

TEST(HvDialogSurface, PaddingAndCloseButtonFollowTheScreen) {
    struct Case {
        double width;
        double padding;
        ui::Size closeBox;
    };
    const Case cases[] = {{599, 16, {44, 44}}, {600, 24, {44, 44}}, {1023, 24, {44, 44}}, {1024, 24, {36, 36}}};
    for (const Case& c : cases) {
        ui::ViewTester tester({.size = {c.width, 700}});
        tester.pump(topLeft(ui::make<ui::SizedBox>(
            {.width = 400,
             .child = ui::make<HvDialogSurface>({.title = "Settings", .closable = false, .child = ui::make<ui::SizedBox>({.height = 30}),
                                                 .closeTestId = "settings-close"})})));
        const auto& surface = tester.find(ui::byType<HvSurface>().first()).viewAs<HvSurface>();
        EXPECT_EQ(surface.props().padding->resolve(ui::TextDirection::ltr), ui::EdgeInsets::all(c.padding)) << c.width;
        EXPECT_FALSE(tester.find(ui::byKey("settings-close")).viewAs<HvPressable>().pressable()) << c.width;
        EXPECT_EQ(tester.find(ui::byKey("settings-close")).size(), c.closeBox) << c.width;
    }
}

TEST(PanelSurfaces, ClassicInterfaceSquaresEveryCorner) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvInterfaceLayout>(
        {.flat = true,
         .child = ui::make<ui::Column>({.children = {ui::make<HvPanelSurface>({.child = ui::make<ui::SizedBox>({.height = 10})}),
                                                     ui::make<HvOptionPopupSurface>({.child = ui::make<ui::SizedBox>({.height = 10})}),
                                                     ui::make<HvOptionPopupLinkFace>({.label = "More"})}})}));
    const auto surfaces = tester.find(ui::byType<HvSurface>());
    ASSERT_EQ(surfaces.count(), 3u);
    for (std::size_t i = 0; i < surfaces.count(); ++i) {
        EXPECT_EQ(dynamic_cast<const CutCornerBorder&>(*surfaces.viewAs<HvSurface>(i).props().shape).cut(), 0) << i;
    }
    EXPECT_EQ(surfaces.viewAs<HvSurface>(0).props().color, ui::Color(0xFF20242C));
    EXPECT_EQ(surfaces.viewAs<HvSurface>(0).props().gradient, nullptr);
}

TEST(HvPanelAction, HeightsFollowTheRowAndTheWindowAndPrimaryResolvesAsSelected) {
    struct Case {
        const char* name;
        bool large;
        ui::Axis axis;
        ui::Size window;
        double minHeight;
    };
    const Case cases[] = {
        {"normal in a row", false, ui::Axis::horizontal, kWide, 41},
        {"normal in a column", false, ui::Axis::vertical, kWide, 0},
        {"large on a desktop", true, ui::Axis::horizontal, kWide, 44},
        {"large on a phone", true, ui::Axis::horizontal, {400, 700}, 46},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester({.size = c.window});
        tester.pump(topLeft(ui::make<HvPanelActionScope>(
            {.axis = c.axis, .child = ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Go"}), .onPressed = [] {}, .large = c.large})})));
        EXPECT_EQ(tester.find(ui::byType<HvButton>()).viewAs<HvButton>().props().style.minimumSize->height, c.minHeight) << c.name;
    }
    ui::ViewTester tester;
    HvPanelThemeData theme;
    HvPanelActionStyle action;
    action.foregroundColor = HvStateProperty<ui::Color>::make([](ui::InteractionStates s) -> std::optional<ui::Color> {
        return s.has(ui::InteractionState::selected) ? ui::Color(0xFF111111) : ui::Color(0xFF999999);
    });
    theme.action = action;
    tester.pump(ui::make<HvPanelTheme>({.data = theme,
                                        .child = topLeft(ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Go"}),
                                                                                  .onPressed = [] {},
                                                                                  .variant = HvPanelActionVariant::primary}))}));
    const auto& style = tester.find(ui::byType<HvButton>()).viewAs<HvButton>().props().style;
    EXPECT_EQ(style.foregroundColor({}), ui::Color(0xFF111111));
}

}  // namespace
}  // namespace hv
