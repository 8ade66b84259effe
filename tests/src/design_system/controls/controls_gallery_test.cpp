// A gallery golden of the controls in their interaction states, in the dark and the light theme: one
// row per control (buttons in their four variants, a busy-capable icon button in its four variants, a
// text field), one column per state: rest, hovered, pressed, keyboard-focused, disabled, busy (the text
// field shows its error in the last column). Each cell is drawn in a window of its own with real
// pointer and key input, so the states are the ones a user would see.
#include <gtest/gtest.h>

#include <QPainter>

#include "src/design_system/controls/button.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/text_field.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/text/hv_text.h"
#include "src/theme/colors.h"
#include "src/theme/site_theme.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"
#include "toolkit/views/text_editing_controller.h"

namespace hv {
namespace {

enum class Cell { rest, hovered, pressed, focused, disabled, busy };
constexpr Cell kCells[] = {Cell::rest, Cell::hovered, Cell::pressed, Cell::focused, Cell::disabled, Cell::busy};

using Control = std::function<ui::ViewPtr(Cell)>;

Control button(HvButtonVariant variant) {
    return [variant](Cell cell) -> ui::ViewPtr {
        return ui::make<HvButton>({.onPressed = cell == Cell::disabled ? std::function<void()>() : [] {},
                                   .label = ui::make<HvText>({.data = "Save"}),
                                   .icon = ui::make<ui::Icon>({.icon = ui::icon(ui::Ionicon::checkmark)}),
                                   .variant = variant,
                                   .loading = cell == Cell::busy,
                                   .testId = "control"});
    };
}

Control iconButton(HvIconButtonVariant variant) {
    return [variant](Cell cell) -> ui::ViewPtr {
        return ui::make<HvIconButton>({.icon = ui::icon(ui::Ionicon::close),
                                       .onPressed = cell == Cell::disabled ? std::function<void()>() : [] {},
                                       .variant = variant,
                                       .busy = cell == Cell::busy,
                                       .iconSize = 18,
                                       .testId = "control"});
    };
}

Control textField() {
    return [](Cell cell) -> ui::ViewPtr {
        auto controller = std::make_shared<ui::TextEditingController>();
        controller->setText("Hawks");
        return ui::make<ui::SizedBox>(
            {.width = 150,
             .child = ui::make<HvTextField>({.controller = controller,
                                             .errorText = cell == Cell::busy ? std::optional<std::string>("Taken")
                                                                             : std::nullopt,
                                             .enabled = cell != Cell::disabled,
                                             .height = 36,
                                             .testId = "control"})});
    };
}

QImage drawCell(SiteTheme theme, const Control& control, Cell cell, ui::Size size) {
    ui::ViewTester tester({.size = size});
    tester.pump(ui::make<SiteThemeScope>(
        {.theme = theme, .child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                             return ui::make<ui::ColoredBox>(
                                 {.color = HvColorScheme::of(c).background,
                                  .child = ui::make<ui::Center>({.child = control(cell)})});
                         }})}));
    std::optional<ui::TestGesture> press;
    switch (cell) {
        case Cell::hovered: tester.hover(ui::byKey("control")); break;
        case Cell::pressed:
            press.emplace(tester.startGesture(tester.find(ui::byKey("control")).center()));
            break;
        case Cell::focused:
            HvInputModality::setKeyboardForTesting(true);
            tester.sendKey(ui::LogicalKey::tab);
            break;
        default: break;
    }
    // Long enough for every feedback to settle; the busy spinner keeps turning, so no settle loop.
    for (int i = 0; i < 8; ++i) tester.pump(ui::milliseconds(100));
    QImage image = tester.renderImage(size, 1.0);
    if (press) press->up();
    tester.pump(ui::milliseconds(500));
    return image;
}

QImage controlsSheet(SiteTheme theme) {
    const std::vector<Control> rows = {
        button(HvButtonVariant::primary),         button(HvButtonVariant::neutral),
        button(HvButtonVariant::outline),         button(HvButtonVariant::ghost),
        iconButton(HvIconButtonVariant::ghost),   iconButton(HvIconButtonVariant::primary),
        iconButton(HvIconButtonVariant::neutral), iconButton(HvIconButtonVariant::active),
        textField(),
    };
    const ui::Size cell{170, 70};
    QImage sheet(static_cast<int>(cell.width * std::size(kCells)), static_cast<int>(cell.height * rows.size()),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    struct ResetTokens {
        ~ResetTokens() { HvThemeTokens::reset(); }
    } resetTokens;
    const SiteThemeDefinition& definition = builtInSiteTheme(theme);
    HvThemeTokens::install(definition.palette, definition.artwork, definition.base == SiteBase::light);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < std::size(kCells); ++c) {
            painter.drawImage(QPointF(static_cast<double>(c) * cell.width, static_cast<double>(r) * cell.height),
                              drawCell(theme, rows[r], kCells[c], cell));
        }
    }
    HvInputModality::setKeyboardForTesting(false);
    return sheet;
}

TEST(ControlsGallery, EveryControlInEveryStateDark) {
    const auto result = ui::compareWithGolden(controlsSheet(SiteTheme::dark), "design_system/controls_dark.png");
    EXPECT_TRUE(result.matched) << result.message;
}

TEST(ControlsGallery, EveryControlInEveryStateLight) {
    const auto result = ui::compareWithGolden(controlsSheet(SiteTheme::light), "design_system/controls_light.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
