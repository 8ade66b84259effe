#pragma once
// The framed pieces around and below panel content:
// - HvPanelFooter: the row of actions at the foot of a panel. Inside a modern panel's surface it sits
//   under a slate line; otherwise it is a separate bar (its two lower corners cut outside the classic
//   interface) whose actions overhang it above and below;
// - HvPanelSurface: a stand-alone surface with the panel look;
// - HvDialogSurface and HvDialogCloseButton: the frame of the app's dialogs;
// - HvOptionPopupSurface and HvOptionPopupLinkFace: the frame of option popups and a link row in them.
// In the classic interface every cut here is 0 and the surfaces take the classic panel colours.
//
//   ui::make<HvPanelFooter>({.actions = {save, cancel}, .alignment = HvPanelFooterAlignment::stretch});

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/panels/panel_style.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvPanelFooterStyle {
    std::optional<ui::Color> color = std::nullopt;
    double cut = 10;
};

struct HvPanelFooterProps {
    std::vector<ui::ViewPtr> actions{};
    HvPanelFooterAlignment alignment = HvPanelFooterAlignment::center;
    // Overhang 14 when true, 10 when false; absent: 14 if any action is a large HvPanelAction.
    std::optional<bool> large = std::nullopt;
    std::optional<HvPanelFooterStyle> style = std::nullopt;
    ui::Axis axis = ui::Axis::horizontal;
    bool flag = false;
    ui::Key key = {};
};

class HvPanelFooter final : public ui::StatelessView {
public:
    using Props = HvPanelFooterProps;
    explicit HvPanelFooter(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    bool hasActions() const { return !props_.actions.empty(); }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// 14 when the footer's large flag is true, 10 when false; unset: 14 if any action is a large panel action.
double panelFooterOverlapFor(const HvPanelFooter& footer);

struct HvPanelSurfaceProps {
    ui::ViewPtr child = nullptr;
    double cut = 14.3;
    // Default: the colour scheme's border.
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 1;
    std::optional<ui::Color> color = std::nullopt;
    ui::GradientPtr gradient = nullptr;
    ui::ViewPtr background = nullptr;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    std::optional<ui::BoxConstraints> constraints = std::nullopt;
    bool clip = false;
    ui::Key key = {};
};

class HvPanelSurface final : public ui::StatelessView {
public:
    using Props = HvPanelSurfaceProps;
    explicit HvPanelSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvDialogCloseButtonProps {
    // None: disabled.
    std::function<void()> onPressed = nullptr;
    std::optional<std::string> testId = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    // Default: the translation of "shared.closeDialog".
    std::optional<std::string> label = std::nullopt;
    ui::Key key = {};
};

class HvDialogCloseButton final : public ui::StatelessView {
public:
    using Props = HvDialogCloseButtonProps;
    explicit HvDialogCloseButton(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvDialogSurfaceProps {
    std::string title{};
    std::function<void()> onClose = nullptr;
    bool closable = true;
    ui::ViewPtr child = nullptr;
    ui::ViewPtr leading = nullptr;
    ui::ViewPtr trailing = nullptr;
    std::optional<std::string> testId = std::nullopt;
    std::optional<std::string> closeTestId = std::nullopt;
    ui::Key key = {};
};

class HvDialogSurface final : public ui::StatelessView {
public:
    using Props = HvDialogSurfaceProps;
    explicit HvDialogSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvOptionPopupSurfaceProps {
    ui::ViewPtr child = nullptr;
    ui::EdgeInsetsGeometry padding{};
    ui::Key key = {};
};

class HvOptionPopupSurface final : public ui::StatelessView {
public:
    using Props = HvOptionPopupSurfaceProps;
    explicit HvOptionPopupSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvOptionPopupLinkFaceProps {
    std::string label{};
    ui::Key key = {};
};

class HvOptionPopupLinkFace final : public ui::StatelessView {
public:
    using Props = HvOptionPopupLinkFaceProps;
    explicit HvOptionPopupLinkFace(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
