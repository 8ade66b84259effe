// Text buttons: the style layers (own style, theme, defaults), sizes, disabled and busy looks, the
// readable icon colour and switching the hover effects off.
#include <gtest/gtest.h>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/controls/button.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "src/i18n/i18n.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/theme.h"
#include "src/design_system/foundation/text_defaults.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"
#include "toolkit/views/transitions.h"

namespace hv {
namespace {

ui::ViewPtr label(const char* text) { return ui::make<ui::Text>({.data = text}); }
ui::ViewPtr glyph() { return ui::make<ui::Icon>({.icon = ui::icon(ui::Ionicon::closeOutline)}); }

ui::ViewPtr centred(ui::ViewPtr child) {
    return ui::make<HvFeedback>({.child = ui::make<ui::Center>({.child = std::move(child)})});
}

const HvSurface& surfaceOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<HvSurface>()).viewAs<HvSurface>();
}

TEST(HvButton, SizesByClassLabelAndWindow) {
    struct Case {
        const char* name;
        HvButtonSize size;
        bool withLabel;
        double windowWidth;
        double minWidth, maxWidth, minHeight;  // the button's size range
    };
    const Case cases[] = {
        {"icon-only small: 36 wide, at least 36 high", HvButtonSize::small, false, 1280, 36, 36, 36},
        {"labelled small: at least 38 high", HvButtonSize::small, true, 1280, 24, 400, 38},
        {"labelled medium: at least 44 high", HvButtonSize::medium, true, 1280, 32, 400, 44},
        {"labelled medium in a narrow window: 50 high", HvButtonSize::medium, true, 900, 32, 400, 50},
        {"icon-only inline: 26 x 26", HvButtonSize::inline_, false, 1280, 26, 26, 26},
        {"labelled inline: 26 high", HvButtonSize::inline_, true, 1280, 24, 400, 26},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.setSize({c.windowWidth, 600});
        tester.pump(centred(ui::make<HvButton>({.onPressed = [] {}, .label = c.withLabel ? label("Save") : nullptr,
                                                .icon = glyph(), .size = c.size, .testId = "b"})));
        const ui::Size size = tester.find(ui::byKey("b")).size();
        EXPECT_GE(size.width, c.minWidth) << c.name;
        EXPECT_LE(size.width, c.maxWidth) << c.name;
        EXPECT_GE(size.height, c.minHeight) << c.name;
        if (c.size == HvButtonSize::inline_ || c.minHeight == 50 || c.minHeight == 44) {
            EXPECT_EQ(size.height, c.minHeight) << c.name;
        }
        if (!c.withLabel) {
            EXPECT_EQ(surfaceOf(tester).props().padding, ui::EdgeInsetsGeometry(ui::EdgeInsets::all(0))) << c.name;
        }
    }
}

TEST(HvButton, DisabledAndBusyLooks) {
    int taps = 0;
    ui::ViewTester tester;
    HvColorScheme scheme{};
    ui::Color accent{};
    auto capture = [&](ui::ViewPtr child) {
        return ui::make<ui::Builder>({.builder = [&, child](ui::BuildContext& c) {
            scheme = HvColorScheme::of(c);
            accent = accentColorOf(c);
            return centred(child);
        }});
    };
    // Disabled primary: the card fill with a 1.5 px border, and no tap.
    tester.pump(capture(ui::make<HvButton>({.label = label("Go"), .variant = HvButtonVariant::primary, .testId = "b"})));
    EXPECT_EQ(surfaceOf(tester).props().color, scheme.card);
    const auto& disabledShape = dynamic_cast<const CutCornerBorder&>(*surfaceOf(tester).props().shape);
    EXPECT_EQ(disabledShape.props().side.width, 1.5);
    EXPECT_EQ(disabledShape.props().side.color, scheme.border);
    tester.tap(ui::byKey("b"));
    EXPECT_EQ(taps, 0);

    // Busy primary: keeps the accent fill, shows only the indicator and takes no tap.
    tester.pump(capture(ui::make<HvButton>({.onPressed = [&] { ++taps; }, .label = label("Go"),
                                            .variant = HvButtonVariant::primary, .loading = true, .testId = "b"})));
    EXPECT_EQ(surfaceOf(tester).props().color, accent);
    EXPECT_TRUE(tester.find(ui::byType<HvActivityIndicator>()).exists());
    EXPECT_FALSE(tester.find(ui::byText("Go")).exists());
    tester.tap(ui::byKey("b"));
    tester.pump(ui::milliseconds(300));  // the indicator spins for ever
    EXPECT_EQ(taps, 0);

    // Enabled primary: the accent fill and no outline.
    tester.pump(capture(ui::make<HvButton>({.onPressed = [&] { ++taps; }, .label = label("Go"),
                                            .variant = HvButtonVariant::primary, .testId = "b"})));
    EXPECT_TRUE(dynamic_cast<const CutCornerBorder&>(*surfaceOf(tester).props().shape).props().side.isNone());
    tester.tap(ui::byKey("b"));
    tester.pumpAndSettle();
    EXPECT_EQ(taps, 1);
}

TEST(HvButton, StyleThenThemeThenDefaultsPerState) {
    const ui::Color own(0xFF112233), themed(0xFF445566);
    HvButtonStyle style{.backgroundColor = [own](ui::InteractionStates s) -> std::optional<ui::Color> {
        if (s.has(ui::InteractionState::hovered)) return std::nullopt;  // asks the next layer
        return own;
    }};
    HvButtonStyle themeStyle{.backgroundColor = [themed](ui::InteractionStates s) -> std::optional<ui::Color> {
        if (s.has(ui::InteractionState::hovered)) return themed;
        return std::nullopt;
    }, .labelMaxLines = 1};
    ui::ViewTester tester;
    tester.pump(ui::make<HvButtonTheme>({.data = {.style = themeStyle},
                                         .child = centred(ui::make<HvButton>({.onPressed = [] {}, .label = label("Go"),
                                                                              .style = style, .testId = "b"}))}));
    EXPECT_EQ(surfaceOf(tester).props().color, own);
    tester.hover(ui::byKey("b"));
    tester.pump();
    EXPECT_EQ(surfaceOf(tester).props().color, themed);
    // Without the theme the hovered fill is the neutral default.
    tester.pump(centred(ui::make<HvButton>({.onPressed = [] {}, .label = label("Go"), .style = style, .testId = "b"})));
    tester.pump();
    EXPECT_NE(surfaceOf(tester).props().color, own);
    EXPECT_NE(surfaceOf(tester).props().color, themed);
}

TEST(HvButton, NeutralIconsAreOrangeAndNoHoverEffectsMeansNoMotion) {
    ui::ViewTester tester;
    tester.pump(centred(ui::make<HvButton>({.onPressed = [] {}, .label = label("Go"), .icon = glyph(), .testId = "b"})));
    const auto& iconTheme = tester.find(ui::byType<ui::IconTheme>()).viewAs<ui::IconTheme>();
    const auto& textColor = tester.find(ui::byType<HvTextDefaults>()).viewAs<HvTextDefaults>();
    ASSERT_TRUE(iconTheme.data().color && textColor.style()->color);
    EXPECT_NE(*iconTheme.data().color, *textColor.style()->color);
    EXPECT_TRUE(tester.find(ui::byType<ui::ScaleTransition>()).exists());

    tester.pump(centred(ui::make<HvButton>({.onPressed = [] {}, .label = label("Go"),
                                            .style = {.hoverEffects = false}, .testId = "b"})));
    EXPECT_FALSE(tester.find(ui::byType<ui::ScaleTransition>()).exists());
    EXPECT_FALSE(tester.find(ui::byType<ui::FadeTransition>()).exists());
}

TEST(HvIconButton, SpeaksItsGlyphAndRingsItsShape) {
    struct Case {
        const char* name;
        ui::IconData icon;
        std::optional<HvIconButtonStyle> style;
        const char* labelKey;
        double ringRadius;
    };
    const auto circle = [](ui::InteractionStates) -> std::shared_ptr<const ui::OutlinedBorder> {
        return std::make_shared<const ui::CircleBorder>();
    };
    const Case cases[] = {
        {"the close glyph, default shape", ui::icon(ui::Ionicon::close), std::nullopt, "shared.close", 8},
        {"a glyph without a label, circle", ui::icon(ui::Ionicon::closeOutline), HvIconButtonStyle{.shape = circle},
         "shared.action", 18},
    };
    for (const Case& c : cases) {
        ui::ViewTester tester;
        tester.pump(centred(ui::make<HvIconButton>({.icon = c.icon, .onPressed = [] {}, .style = c.style, .testId = "i"})));
        const auto* node = tester.find(ui::bySemanticsIdentifier("i")).semanticsNode();
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->data().label, translate(c.labelKey)) << c.name;
        EXPECT_EQ(tester.find(ui::byKey("i")).viewAs<HvPressable>().props().focusRingRadius, c.ringRadius) << c.name;
    }
}

TEST(HvIconButton, VariantColoursBusyAndDisabled) {
    ui::ViewTester tester;
    HvColorScheme scheme{};
    auto capture = [&](ui::ViewPtr child) {
        return ui::make<ui::Builder>({.builder = [&, child](ui::BuildContext& c) {
            scheme = HvColorScheme::of(c);
            return centred(child);
        }});
    };
    tester.pump(capture(ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::close), .onPressed = [] {},
                                                .variant = HvIconButtonVariant::active, .testId = "i"})));
    EXPECT_EQ(surfaceOf(tester).props().color, scheme.hardActive);

    // Busy: the spinner at the icon size, no tap; disabled (not busy) looks like an enabled ghost.
    int taps = 0;
    tester.pump(capture(ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::close), .onPressed = [&] { ++taps; },
                                                .busy = true, .iconSize = 18, .testId = "i"})));
    EXPECT_EQ(tester.find(ui::byType<HvActivityIndicator>()).size(), (ui::Size{18, 18}));
    tester.tap(ui::byKey("i"));
    tester.pump(ui::milliseconds(300));
    EXPECT_EQ(taps, 0);
    tester.pump(capture(ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::close), .testId = "i"})));
    EXPECT_EQ(surfaceOf(tester).props().color, ui::Color::transparent());
    EXPECT_EQ(tester.find(ui::byKey("i")).size(), (ui::Size{36, 36}));
}

}  // namespace
}  // namespace hv
