#pragma once
// Panel headers:
// - HvPanelHeader names a panel and carries its label, actions, extra controls and close button. In the
//   classic interface it is a filled bar with a coloured top line (a flowing wrap of its pieces, or a
//   row when it has trailing items); inside a modern panel's surface it is an italic upper-cased title
//   over a short accent rule; elsewhere it is a tab-shaped strip (HvPanelHeaderLayout).
// - HvPanelTitleBar is the flush title bar of frame panels;
// - HvPanelLabel is the accent label after a title (a badge inside a modern panel, a cut plate
//   elsewhere).
//
//   ui::make<HvPanelHeader>({.title = translate("team.roster"),
//                            .actions = {{.label = translate("shared.refresh"), .icon = ui::icon(ui::Ionicon::refresh)}}});

#include <optional>
#include <string>
#include <vector>

#include "src/design_system/panels/header_action_spec.h"
#include "src/design_system/painting/trapezoid_borders.h"
#include "src/design_system/icons/panel_icon.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvPanelLabelSize { text, value };

struct HvPanelLabelProps {
    std::string text{};
    HvPanelLabelSize size = HvPanelLabelSize::text;
    ui::Key key = {};
};

class HvPanelLabel final : public ui::StatelessView {
public:
    using Props = HvPanelLabelProps;
    explicit HvPanelLabel(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvPanelHeaderProps {
    std::optional<std::string> title = std::nullopt;
    // Preferred over `title`.
    ui::InlineSpanPtr titleSpan = nullptr;
    ui::ViewPtr icon = nullptr;
    // Replaces the icon as the leading view.
    ui::ViewPtr leading = nullptr;
    // Between the leading view and the title: 8 without an icon, 4 with one.
    std::optional<double> gap = std::nullopt;
    std::optional<HvPanelLabelProps> label = std::nullopt;
    ui::ViewPtr closeButton = nullptr;
    ui::ViewPtr bottom = nullptr;
    std::vector<ui::ViewPtr> trailing{};
    std::vector<HvPanelHeaderActionSpec> actions{};
    HvPanelHeaderAlign align = HvPanelHeaderAlign::start;
    HvTabEdge tabEdge = HvTabEdge::top;
    bool prominent = false;
    std::optional<ui::Color> titleColor = std::nullopt;
    std::optional<ui::Color> tint = std::nullopt;
    std::optional<ui::Color> background = std::nullopt;
    ui::EdgeInsets padding{};
    // Whether the title may give up width in the tab-shaped header; default: when there is an icon.
    std::optional<bool> titleShrinks = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    ui::Key key = {};
};

class HvPanelHeader final : public ui::StatelessView {
public:
    using Props = HvPanelHeaderProps;
    explicit HvPanelHeader(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    // The title text (the span's plain text when there is one).
    std::string titleText() const;
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    ui::ViewPtr buildEmbedded(ui::BuildContext& context) const;
    ui::ViewPtr buildClassic(ui::BuildContext& context) const;
    ui::ViewPtr buildTab(ui::BuildContext& context) const;
    std::vector<ui::ViewPtr> trailingItems(ui::BuildContext& context) const;
    ui::ViewPtr leadingView(std::optional<ui::Color> titleColor) const;
    Props props_;
};

struct HvPanelTitleBarProps {
    std::string title{};
    std::optional<PanelArtwork> icon = std::nullopt;
    ui::Key key = {};
};

class HvPanelTitleBar final : public ui::StatelessView {
public:
    using Props = HvPanelTitleBarProps;
    explicit HvPanelTitleBar(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The estimated width of a header's trailing items (HvAccent wrappers looked through): header action
// rows count their slots (and 24 for a badge), any other item one slot.
double headerItemsWidthEstimate(const std::vector<ui::ViewPtr>& items, bool narrow);

}  // namespace hv
