#pragma once
// The inherited scopes of the panel family:
// - HvPanelScope: what a panel tells the header or footer it places (its cut, header and footer colours,
//   and whether the piece is drawn inside the surface);
// - HvPanelHeaderControlsScope: the panel's extra header controls and the badge that joins them;
// - HvPanelFooterBounds: panel footers below it stay within their panel (modal frames);
// - HvPanelActionScope: how a footer or action row lays out its actions.
//
//   const HvPanelScope* panel = HvPanelScope::maybeOf(context);
//   const double cut = panel ? panel->cut() : 10;

#include <optional>
#include <vector>

#include "src/design_system/panels/header_action_spec.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvPanelScopeProps {
    double cut = 10;
    std::optional<ui::Color> headerColor = std::nullopt;
    std::optional<ui::Color> footerColor = std::nullopt;
    bool embedded = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelScope final : public ui::InheritedView {
public:
    using Props = HvPanelScopeProps;
    explicit HvPanelScope(Props p)
        : InheritedView(p.key, p.child), cut_(p.cut), headerColor_(p.headerColor), footerColor_(p.footerColor),
          embedded_(p.embedded) {}
    double cut() const { return cut_; }
    const std::optional<ui::Color>& headerColor() const { return headerColor_; }
    const std::optional<ui::Color>& footerColor() const { return footerColor_; }
    bool embedded() const { return embedded_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest scope (with a dependency), or none.
    static const HvPanelScope* maybeOf(ui::BuildContext& context);
    // The enclosing panel's cut, 10 without one.
    static double cutOf(ui::BuildContext& context);

private:
    double cut_;
    std::optional<ui::Color> headerColor_;
    std::optional<ui::Color> footerColor_;
    bool embedded_;
};

struct HvPanelHeaderControlsScopeProps {
    std::vector<HvPanelHeaderActionSpec> controls{};
    ui::ViewPtr badge = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelHeaderControlsScope final : public ui::InheritedView {
public:
    using Props = HvPanelHeaderControlsScopeProps;
    explicit HvPanelHeaderControlsScope(Props p)
        : InheritedView(p.key, p.child), controls_(std::move(p.controls)), badge_(std::move(p.badge)) {}
    const std::vector<HvPanelHeaderActionSpec>& controls() const { return controls_; }
    const ui::ViewPtr& badge() const { return badge_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }
    static const HvPanelHeaderControlsScope* maybeOf(ui::BuildContext& context);

private:
    std::vector<HvPanelHeaderActionSpec> controls_;
    ui::ViewPtr badge_;
};

struct HvPanelFooterBoundsProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelFooterBounds final : public ui::InheritedView {
public:
    using Props = HvPanelFooterBoundsProps;
    explicit HvPanelFooterBounds(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
    static bool isAbove(ui::BuildContext& context);
};

struct HvPanelActionScopeProps {
    double cut = 6;
    bool stretch = false;
    ui::Axis axis = ui::Axis::horizontal;
    bool footer = true;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelActionScope final : public ui::InheritedView {
public:
    using Props = HvPanelActionScopeProps;
    explicit HvPanelActionScope(Props p)
        : InheritedView(p.key, p.child), cut_(p.cut), stretch_(p.stretch), axis_(p.axis), footer_(p.footer) {}
    double cut() const { return cut_; }
    bool stretch() const { return stretch_; }
    ui::Axis axis() const { return axis_; }
    bool footer() const { return footer_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    static const HvPanelActionScope* maybeOf(ui::BuildContext& context);

private:
    double cut_;
    bool stretch_;
    ui::Axis axis_;
    bool footer_;
};

}  // namespace hv
