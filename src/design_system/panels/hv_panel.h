#pragma once
// HvPanel: the framed card every screen is built from: a cut-corner surface holding a body, with an
// optional header (above it in the classic interface, inside it otherwise), an optional footer of
// actions, an optional sample-data badge and, for tables, a total band. The body goes through the panel
// body (loading placeholder and entrance), and the pieces are laid out by HvPanelLayout.
// LoadingBlock is a loading body without a frame; PanelEntranceBoundary keeps the panels below it from
// running their own entrance.
//
//   ui::make<HvPanel>({.header = ui::make<HvPanelHeader>({.title = translate("team.roster")}),
//                      .footer = ui::make<HvPanelFooter>({.actions = {save}}), .child = roster});

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/motion/panel_body.h"
#include "src/design_system/panels/header_action_spec.h"
#include "src/design_system/panels/panel_style.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/view.h"

namespace hv {

class HvPanelFooter;
class HvSampleDataBadge;

struct HvPanelProps {
    HvPanelVariant variant = HvPanelVariant::section;
    ui::ViewPtr header = nullptr;
    std::vector<HvPanelHeaderActionSpec> controls{};
    std::shared_ptr<const HvPanelFooter> footer = nullptr;
    std::shared_ptr<const HvSampleDataBadge> sampleBadge = nullptr;
    // The total line under a table panel.
    ui::ViewPtr totalBand = nullptr;
    // Stretch to a bounded height and keep the footer at the bottom; absent: the theme's, else false.
    std::optional<bool> expand = std::nullopt;
    bool fill = false;
    std::optional<bool> fillBody = std::nullopt;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    std::optional<ui::EdgeInsetsGeometry> bodyPadding = std::nullopt;
    ui::ViewPtr layer = nullptr;
    std::optional<HvPanelStyle> style = std::nullopt;
    std::optional<bool> loading = std::nullopt;
    std::optional<double> placeholderHeight = std::nullopt;
    std::optional<std::string> heightKey = std::nullopt;
    bool animate = true;
    std::optional<std::string> testId = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanel final : public ui::StatelessView {
public:
    using Props = HvPanelProps;
    explicit HvPanel(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    // The variants' constructors.
    static std::shared_ptr<const HvPanel> section(Props p);
    static std::shared_ptr<const HvPanel> frame(Props p);
    static std::shared_ptr<const HvPanel> table(Props p);
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct LoadingBlockProps {
    ui::ViewPtr child = nullptr;
    std::optional<bool> loading = std::nullopt;
    std::optional<double> placeholderHeight = std::nullopt;
    LoadingPlaceholderShape placeholder = LinesPlaceholder;
    std::optional<std::string> heightKey = std::nullopt;
    ui::Key key = {};
};

class LoadingBlock final : public ui::StatelessView {
public:
    using Props = LoadingBlockProps;
    explicit LoadingBlock(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct PanelEntranceBoundaryProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PanelEntranceBoundary final : public ui::StatelessView {
public:
    using Props = PanelEntranceBoundaryProps;
    explicit PanelEntranceBoundary(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
