#pragma once
// HvButton: the design-system button (a cut-corner face with an icon and an upper-cased label) and
// HvIconButton (an icon alone). Both sit on HvPressable. A button's look comes from its style, then the
// button theme, then its variant's and size's defaults (button_style.h); its label and icon colours are
// made readable on the surfaces it is drawn over.
//
//   ui::make<HvButton>({.onPressed = save, .label = ui::make<HvText>({.data = translate("shared.save")}),
//                       .variant = HvButtonVariant::primary, .testId = "settings-save"});

#include <functional>
#include <optional>
#include <string>

#include "src/design_system/controls/button_style.h"
#include "src/services/sound/sound_cues.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvButtonProps {
    std::function<void()> onPressed = nullptr;
    std::optional<std::string> link = std::nullopt;
    ui::ViewPtr label = nullptr;
    ui::ViewPtr icon = nullptr;
    // Shown instead of `icon` while pressed, and always on primary buttons.
    ui::ViewPtr activeIcon = nullptr;
    HvIconPosition iconPosition = HvIconPosition::leading;
    ui::Axis axis = ui::Axis::horizontal;
    HvButtonVariant variant = HvButtonVariant::neutral;
    HvButtonSize size = HvButtonSize::small;
    bool upperCase = true;
    // Busy: shows an activity indicator instead of the content, keeps its colours and takes no presses.
    bool loading = false;
    HvButtonStyle style{};
    // Default: confirm for primary buttons, tap for the others.
    std::optional<SoundEffect> sound = std::nullopt;
    bool silent = false;
    bool autofocus = false;
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    // Passed through for callers that mark the button (not read by the button itself).
    bool flag = false;
    ui::Key key = {};
};

class HvButton final : public ui::StatelessView {
public:
    using Props = HvButtonProps;
    explicit HvButton(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

enum class HvIconButtonVariant { ghost, primary, neutral, active };
enum class HvIconButtonSize { small, medium };

struct HvIconButtonStyle {
    StateProperty<ui::Color> backgroundColor = nullptr;
    StateProperty<ui::Color> foregroundColor = nullptr;
    std::function<std::shared_ptr<const ui::OutlinedBorder>(ui::InteractionStates)> shape = nullptr;
    std::optional<ui::Size> size = std::nullopt;
    std::optional<double> iconSize = std::nullopt;
    std::optional<InteractionMotion> motion = std::nullopt;
    std::optional<double> pressedOpacity = std::nullopt;
};

struct HvIconButtonThemeProps {
    std::optional<HvIconButtonStyle> style = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Carries an icon-button style for every icon button below it.
class HvIconButtonTheme final : public ui::InheritedView {
public:
    using Props = HvIconButtonThemeProps;
    explicit HvIconButtonTheme(Props p) : InheritedView(p.key, p.child), style_(std::move(p.style)) {}
    const std::optional<HvIconButtonStyle>& style() const { return style_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }

private:
    std::optional<HvIconButtonStyle> style_;
};

// The catalogue key that names a glyph of the Ionicons font for accessibility ("shared.action" for
// any glyph without one).
const char* iconSemanticKeyOf(const ui::IconData& icon);

// The focus ring radius that follows a shape in a box: half the shorter side for a circle, the top-left
// radius for a rounded rectangle, 0 otherwise.
double focusRingRadiusOf(const ui::ShapeBorder* shape, ui::Size box, ui::TextDirection direction);

struct HvIconButtonProps {
    ui::IconData icon{};
    // None: disabled.
    std::function<void()> onPressed = nullptr;
    std::optional<std::string> link = std::nullopt;
    HvIconButtonVariant variant = HvIconButtonVariant::ghost;
    HvIconButtonSize size = HvIconButtonSize::small;
    // Shows an activity indicator at the icon size and takes no presses.
    bool busy = false;
    std::optional<double> iconSize = std::nullopt;
    // The icon colour before it is made readable.
    std::optional<ui::Color> color = std::nullopt;
    // Default: the glyph's own label (iconSemanticKeyOf).
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<bool> selected = std::nullopt;
    // Default: the pressable's cue for a button or a link.
    std::optional<SoundEffect> sound = std::nullopt;
    std::optional<HvIconButtonStyle> style = std::nullopt;
    std::shared_ptr<ui::FocusNode> focusNode = nullptr;
    std::optional<std::string> testId = std::nullopt;
    ui::Key key = {};
};

class HvIconButton final : public ui::StatelessView {
public:
    using Props = HvIconButtonProps;
    explicit HvIconButton(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
