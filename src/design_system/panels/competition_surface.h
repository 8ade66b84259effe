#pragma once
// CompetitionSurface: the ready-made section panel of the competition pages. A section panel with a
// title, an optional icon and label, optional header controls and footer actions, whose label moves
// from the header into the body (above the children, upper-cased in the accent colour) when it would
// crowd the title in the classic interface, or on narrow phone columns when asked.
//
//   ui::make<CompetitionSurface>({.title = "Standings",
//                                 .icon = ui::make<HvPanelIcon>({.artwork = ...}),
//                                 .label = "Week 12",
//                                 .children = {table}});

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/panels/header_action_spec.h"
#include "src/design_system/panels/panel_style.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/view.h"

namespace hv {

class HvPanelAction;
class HvPanelIcon;

struct CompetitionSurfaceProps {
    std::string title{};
    std::shared_ptr<const HvPanelIcon> icon = nullptr;
    std::optional<std::string> label = std::nullopt;
    bool stackLabelOnPhones = false;
    std::vector<HvPanelHeaderActionSpec> controls{};
    bool hideHeader = false;
    std::vector<ui::ViewPtr> children{};
    ui::CrossAxisAlignment crossAxisAlignment = ui::CrossAxisAlignment::center;
    bool expand = false;
    bool fillBody = false;
    bool fill = false;
    // Shown in the footer in the normal variant, whatever variant they were made with.
    std::vector<std::shared_ptr<const HvPanelAction>> actions{};
    // The centre when absent.
    std::optional<HvPanelFooterAlignment> actionsAlignment = std::nullopt;
    std::optional<bool> loading = std::nullopt;
    std::optional<double> placeholderHeight = std::nullopt;
    // Keys the panel and names it for tests and assistive technology.
    std::optional<std::string> identifier = std::nullopt;
    ui::Key key = {};
};

class CompetitionSurface final : public ui::StatelessView {
public:
    using Props = CompetitionSurfaceProps;
    explicit CompetitionSurface(Props p);
    ~CompetitionSurface() override;
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
