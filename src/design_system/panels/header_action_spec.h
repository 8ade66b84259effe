#pragma once
// One action of a panel header: its label (also the default tooltip and accessibility label), icon,
// callback and how it shows (primary, loading, disabled, icon only).
//
//   HvPanelHeaderActionSpec{.label = translate("shared.refresh"), .icon = ui::icon(ui::Ionicon::refresh),
//                           .onPressed = reload, .testId = "roster-refresh"};

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/design_system/controls/tooltip.h"
#include "src/design_system/panels/panel_style.h"
#include "toolkit/views/icon.h"

namespace hv {

struct HvPanelHeaderActionSpec {
    std::string label{};
    ui::IconData icon{};
    std::function<void()> onPressed = nullptr;
    bool primary = false;
    bool loading = false;
    bool disabled = false;
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<std::string> tooltip = std::nullopt;
    std::shared_ptr<HvTooltipController> tooltipController = nullptr;
    std::optional<std::string> link = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    HvPanelHeaderActionLabelMode labelMode = HvPanelHeaderActionLabelMode::automatic;
    // Wraps the finished action; an absent result keeps it.
    std::function<ui::ViewPtr(ui::ViewPtr)> wrap = nullptr;
};

}  // namespace hv
