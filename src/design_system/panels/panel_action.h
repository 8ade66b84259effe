#pragma once
// HvPanelAction: the action button of panel footers and action rows. It becomes a design-system button
// whose sizes and paddings follow the enclosing action scope (a row or a column), whose state colours
// come from the panel theme's action style (a primary action resolves them as if selected), and whose
// own variant colours apply where the theme says nothing.
//
//   ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = translate("shared.save")}), .onPressed = save,
//                            .variant = HvPanelActionVariant::primary, .testId = "tactic-save"});

#include <functional>
#include <optional>
#include <string>

#include "src/design_system/panels/panel_style.h"
#include "src/services/sound/sound_cues.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvPanelActionProps {
    ui::ViewPtr label = nullptr;
    std::function<void()> onPressed = nullptr;
    std::optional<std::string> link = std::nullopt;
    ui::ViewPtr icon = nullptr;
    ui::ViewPtr activeIcon = nullptr;
    HvPanelActionVariant variant = HvPanelActionVariant::normal;
    bool loading = false;
    std::optional<SoundEffect> sound = std::nullopt;
    bool buttonFlag = false;
    std::optional<std::string> testId = std::nullopt;
    // Medium size, larger text and icon, a taller button.
    bool large = false;
    ui::Key key = {};
};

class HvPanelAction final : public ui::StatelessView {
public:
    using Props = HvPanelActionProps;
    explicit HvPanelAction(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
