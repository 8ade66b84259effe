// How HvPanel composes its pieces for each variant and interface level, and how its look resolves.
#include "src/design_system/panels/hv_panel.h"

#include <gtest/gtest.h>

#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "src/design_system/panels/header_actions.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/panels/panel_layouts.h"
#include "src/design_system/panels/panel_scopes.h"
#include "src/design_system/text/hv_text.h"
#include "tests/src/design_system/panels/layout_support.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/icons.g.h"

namespace hv {
namespace {

ui::ViewPtr body() {
    return testing::fixed("body", 100, 60);
}

HvPanelHeaderActionSpec refresh() {
    return {.label = "Refresh", .icon = ui::icon(ui::Ionicon::refresh), .onPressed = [] {}, .testId = "refresh"};
}

std::shared_ptr<const HvPanelFooter> footerWith(int actions) {
    std::vector<ui::ViewPtr> list;
    for (int i = 0; i < actions; ++i)
        list.push_back(ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = "Save"}), .onPressed = [] {}}));
    return ui::make<HvPanelFooter>({.actions = std::move(list)});
}

ui::ViewPtr level(bool classic, ui::ViewPtr child) {
    return ui::make<HvInterfaceLayout>({.flat = classic, .child = std::move(child)});
}

const HvPanelLayoutProps& layoutOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<HvPanelLayout>()).viewAs<HvPanelLayout>().props();
}

const CutCornerBorder& surfaceBorder(ui::ViewTester& tester) {
    const auto& surface = tester.find(ui::byType<HvSurface>().first()).viewAs<HvSurface>();
    return dynamic_cast<const CutCornerBorder&>(*surface.props().shape);
}

ui::EdgeInsets surfacePadding(ui::ViewTester& tester) {
    return tester.find(ui::byType<HvSurface>().first()).viewAs<HvSurface>().props().padding->resolve(ui::TextDirection::ltr);
}

TEST(HvPanel, ControlsWithoutAHeaderGetAnEmptyHeaderThatHoldsThem) {
    for (const auto variant : {HvPanelVariant::section, HvPanelVariant::frame}) {
        ui::ViewTester tester;
        tester.pump(ui::make<HvPanel>({.variant = variant, .controls = {refresh()}, .child = body()}));
        if (variant == HvPanelVariant::frame) {
            EXPECT_EQ(tester.find(ui::byType<HvPanelTitleBar>()).viewAs<HvPanelTitleBar>().props().title, "");
        } else {
            EXPECT_TRUE(tester.find(ui::byType<HvPanelHeader>()).exists());
        }
        EXPECT_EQ(tester.find(ui::byType<HvPanelHeaderActions>().first()).viewAs<HvPanelHeaderActions>().props().specs.size(), 1u);
        EXPECT_TRUE(tester.find(ui::byKey("refresh")).exists());
    }
}

TEST(HvPanel, SampleBadgeGoesToTheCornerOrJoinsTheHeaderControls) {
    ui::ViewTester tester;
    auto badge = ui::make<HvSampleDataBadge>({});
    tester.pump(ui::make<HvPanel>({.sampleBadge = badge, .child = body()}));
    EXPECT_NE(layoutOf(tester).badge, nullptr);
    tester.pump(ui::make<HvPanel>({.controls = {refresh()}, .sampleBadge = badge, .child = body()}));
    EXPECT_EQ(layoutOf(tester).badge, nullptr);
    EXPECT_NE(tester.find(ui::byType<HvPanelHeaderActions>().first()).viewAs<HvPanelHeaderActions>().props().badge, nullptr);
    tester.pump(ui::make<HvPanel>({.variant = HvPanelVariant::frame, .sampleBadge = badge, .child = body()}));
    EXPECT_EQ(layoutOf(tester).badge, nullptr);  // frames never show it
}

TEST(HvPanel, ClassicFooterOpensTheBottomAndAddsRoomForItsOverhang) {
    struct Case {
        const char* name;
        bool footer;
        int actions;
        bool bounds;
        bool footerSlot;
        double bottomPadding;
        double overlap;
        bool bottomCut;
    };
    const Case cases[] = {
        {"no footer", false, 0, false, false, 16, 0, true},
        {"a footer without actions changes nothing", true, 0, false, false, 16, 0, true},
        {"a footer with actions", true, 1, false, true, 26, 10, false},
        {"inside footer bounds: no extra room and no overhang, still square below", true, 1, true, true, 16, 0, false},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        ui::ViewPtr panel = ui::make<HvPanel>(
            {.footer = c.footer ? footerWith(c.actions) : nullptr,
             .child = body()});
        if (c.bounds) panel = ui::make<HvPanelFooterBounds>({.child = panel});
        tester.pump(level(true, panel));
        EXPECT_EQ(layoutOf(tester).footer != nullptr, c.footerSlot) << c.name;
        EXPECT_EQ(surfacePadding(tester).bottom, c.bottomPadding) << c.name;
        EXPECT_EQ(layoutOf(tester).footerOverlap, c.overlap) << c.name;
        EXPECT_EQ(surfaceBorder(tester).corners().bl, c.bottomCut) << c.name;
        EXPECT_EQ(surfaceBorder(tester).cut(), 0) << c.name;  // classic panels are square
    }
}

TEST(HvPanel, ModernPanelsEmbedHeaderAndFooterInTheSurface) {
    ui::ViewTester tester;
    tester.pump(level(false, ui::make<HvPanel>({.header = ui::make<HvPanelHeader>({.title = "Roster"}),
                                                .footer = footerWith(2),
                                                .child = body()})));
    EXPECT_EQ(layoutOf(tester).header, nullptr);
    EXPECT_EQ(layoutOf(tester).footer, nullptr);
    EXPECT_EQ(surfacePadding(tester), ui::EdgeInsets::symmetric(16, 12));
    EXPECT_EQ(surfaceBorder(tester).cut(), 14.3);
    EXPECT_TRUE(surfaceBorder(tester).corners().bl);
    const auto& scope = tester.find(ui::byType<HvPanelScope>().first()).viewAs<HvPanelScope>();
    EXPECT_TRUE(scope.embedded());
}

TEST(HvPanel, FrameLoadingRoutesThroughThePanelBody) {
    for (const auto& [loading, expectBody] : {std::pair{std::optional<bool>{}, false}, std::pair{std::optional(false), true}}) {
        ui::ViewTester tester;
        tester.pump(ui::make<HvPanel>({.variant = HvPanelVariant::frame, .loading = loading, .child = body()}));
        EXPECT_EQ(tester.find(ui::byType<PanelBody>()).exists(), expectBody);
        if (expectBody) {
            EXPECT_TRUE(tester.find(ui::byType<PanelBody>()).viewAs<PanelBody>().props().entrance);
        }
    }
}

TEST(HvPanel, ExpandFromThePanelWinsOverTheTheme) {
    ui::ViewTester tester;
    HvPanelThemeData theme;
    theme.expand = true;
    auto themed = [&](ui::ViewPtr panel) { return ui::make<HvPanelTheme>({.data = theme, .child = panel}); };
    tester.pump(themed(ui::make<HvPanel>({.child = body()})));
    EXPECT_TRUE(layoutOf(tester).pinFooter);
    tester.pump(themed(ui::make<HvPanel>({.expand = false, .child = body()})));
    EXPECT_FALSE(layoutOf(tester).pinFooter);
    tester.pump(ui::make<HvPanel>({.child = body()}));
    EXPECT_FALSE(layoutOf(tester).pinFooter);
}

TEST(HvPanel, TablesIgnorePaddingAndFramesIgnoreFill) {
    ui::ViewTester tester;
    tester.pump(level(true, ui::make<HvPanel>({.variant = HvPanelVariant::table, .padding = ui::EdgeInsets::all(40), .child = body()})));
    EXPECT_EQ(surfacePadding(tester), ui::EdgeInsets::all(16));
    tester.pump(ui::make<HvPanel>({.variant = HvPanelVariant::frame, .expand = true, .fill = true, .child = body()}));
    EXPECT_FALSE(layoutOf(tester).pinFooter);
    EXPECT_FALSE(layoutOf(tester).fillHeight);
    EXPECT_FALSE(layoutOf(tester).stackSlots);  // body-only without a footer
}

TEST(HvPanel, HeightKeyDefaultsToTheTitleAndTestIdMarksThePanel) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvPanel>({.header = ui::make<HvPanelHeader>({.title = "Roster"}), .testId = "roster-panel", .child = body()}));
    EXPECT_EQ(tester.find(ui::byType<PanelBody>()).viewAs<PanelBody>().props().heightKey, "Roster");
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("roster-panel")).exists());
    EXPECT_TRUE(tester.find(ui::byKey("roster-panel")).exists());
}

// ------------------------------------------------------------------------------------------ look

struct LookSeen {
    HvPanelLook look;
};

ui::ViewPtr lookProbe(LookSeen& seen, HvPanelVariant variant, HvPanelStyle style, bool classic) {
    return ui::make<ui::Builder>({.builder = [&seen, variant, style, classic](ui::BuildContext& c) -> ui::ViewPtr {
        seen.look = resolvePanelLook(c, variant, style, classic);
        return ui::make<ui::SizedBox>({});
    }});
}

TEST(PanelLook, ModernCutAndGradientClassicSquareAndFilled) {
    ui::ViewTester tester;
    LookSeen seen;
    tester.pump(lookProbe(seen, HvPanelVariant::section, {.borderColor = ui::Color(0xFF112233)}, false));
    EXPECT_EQ(seen.look.cut, 14.3);
    EXPECT_NE(seen.look.gradient, nullptr);
    EXPECT_EQ(seen.look.borderColor, ui::Color(0xFF112233));

    tester.pump(lookProbe(seen, HvPanelVariant::section, {}, true));
    EXPECT_EQ(seen.look.cut, 0);
    EXPECT_EQ(seen.look.fill, ui::Color(0xFF20242C));
    EXPECT_EQ(seen.look.gradient, nullptr);
    tester.pump(ui::make<SiteThemeScope>({.theme = SiteTheme::light, .child = lookProbe(seen, HvPanelVariant::section, {}, true)}));
    EXPECT_EQ(seen.look.fill, ui::Color(0xFFFFFFFF));

    const ui::Color fill(0xFF334455);
    tester.pump(lookProbe(seen, HvPanelVariant::section, {.fill = fill}, false));
    EXPECT_EQ(seen.look.gradient, nullptr);
    EXPECT_EQ(seen.look.headerColor, fill);
    EXPECT_EQ(seen.look.footerColor, fill);
    tester.pump(lookProbe(seen, HvPanelVariant::table, {.fill = fill}, false));
    EXPECT_EQ(seen.look.headerColor, fill);
    EXPECT_EQ(seen.look.footerColor, std::nullopt);
    tester.pump(lookProbe(seen, HvPanelVariant::frame, {.fill = fill}, false));
    EXPECT_EQ(seen.look.headerColor, std::nullopt);
}

TEST(PanelShellGradient, SharedForTheDarkSchemeAndNewOtherwise) {
    const HvColorScheme& dark = HvColorScheme::dark();
    EXPECT_EQ(panelShellGradient(dark), panelShellGradient(dark));
    HvColorScheme other = dark;
    other.danger = ui::Color(0xFF000001);  // a colour the gradient does not use
    const auto a = panelShellGradient(other);
    EXPECT_NE(a, panelShellGradient(dark));
    EXPECT_NE(a, panelShellGradient(other));
    EXPECT_EQ(a->colors(), (std::vector<ui::Color>{other.topBar, other.expanded, other.cardHover}));
    EXPECT_EQ(a->degrees(), 270);
}

TEST(PanelStyles, MergeInterpolateAndCompare) {
    const HvPanelStyle own{.cut = 8};
    const HvPanelStyle theme{.cut = 4, .fill = ui::Color(0xFF101010), .flag = true};
    const HvPanelStyle merged = own.merge(theme);
    EXPECT_EQ(merged.cut, 8);
    EXPECT_EQ(merged.fill, theme.fill);
    EXPECT_EQ(merged.flag, true);
    const auto half = HvPanelStyle::lerp(own, HvPanelStyle{}, 0.5);
    EXPECT_EQ(half->cut, 4);
    EXPECT_EQ(HvPanelStyle::lerp(own, theme, 0.5)->flag, true);
    EXPECT_EQ(HvPanelStyle::lerp(own, theme, 0.4)->flag, std::nullopt);

    HvPanelThemeData a, b;
    b.expand = true;
    HvPanelActionStyle action;
    action.backgroundColor = HvStateProperty<ui::Color>::all(ui::Color(0xFFFF0000));
    action.foregroundColor = HvStateProperty<ui::Color>::all(ui::Color(0xFF00FF00));
    action.minWidth = 80;
    b.action = action;
    EXPECT_EQ(a.lerp(&b, 0.5).expand, true);
    EXPECT_EQ(a.lerp(&b, 0.49).expand, std::nullopt);
    const auto lerped = HvPanelActionStyle::lerp(std::nullopt, action, 1.0);
    EXPECT_EQ(lerped->backgroundColor, nullptr);
    EXPECT_EQ(lerped->foregroundColor->resolve({}), ui::Color(0xFF00FF00));
    EXPECT_EQ(lerped->minWidth, 80);
    EXPECT_EQ(b, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(toString(HvPanelHeaderAlign::start), "HvPanelHeaderAlign.start");
    EXPECT_EQ(toString(HvPanelHeaderActionLabelMode::automatic), "HvPanelHeaderActionLabelMode.auto");
}

}  // namespace
}  // namespace hv
