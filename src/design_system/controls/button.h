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

enum class HvIconButtonVariant { primary, neutral, ghost, active };

struct HvIconButtonProps {
    ui::IconData icon{};
    // None: disabled.
    std::function<void()> onPressed = nullptr;
    HvIconButtonVariant variant = HvIconButtonVariant::neutral;
    HvButtonSize size = HvButtonSize::small;
    std::optional<double> iconSize = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    // Default: the translation of "shared.action".
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<SoundEffect> sound = SoundEffect::tap;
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
