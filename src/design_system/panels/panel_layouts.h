#pragma once
// The layout views of the panel family (their layout objects are in render_panel_layouts.h):
// - HvPanelLayout stacks a panel's header, body and footer at one width (or lets the body alone decide
//   the size), pins the badge into the top right corner and keeps the footer's overhanging actions
//   clickable;
// - HvPanelHeaderLayout places the title tab, label, trailing piece and actions of a header strip;
// - HvPanelHeaderRow splits one line between a leading group and a trailing group;
// - ClassicHeaderWrap wraps header pieces into runs with grow and shrink factors;
// - BadgeControlsLayout puts a badge beside a row of controls, or above it when there is no room;
// - HvPanelFooterLayout sizes a footer bar and its taller actions.
//
//   ui::make<HvPanelLayout>({.header = header, .body = surface, .footerOverlap = 10, .footer = footer});

#include <optional>
#include <utility>
#include <vector>

#include "src/design_system/painting/trapezoid_borders.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/multi_child.h"
#include "toolkit/views/slotted.h"

namespace hv {

struct HvPanelLayoutProps {
    ui::ViewPtr header = nullptr;
    ui::ViewPtr body = nullptr;
    ui::ViewPtr footer = nullptr;
    ui::ViewPtr badge = nullptr;
    ui::ViewPtr chips = nullptr;
    double headerOverlap = 1;
    double footerOverlap = 0;
    bool pinFooter = false;
    bool fillHeight = false;
    bool stackSlots = true;
    double badgeTop = 3;
    double badgeEndInset = 0;
    double chipsOffset = 0;
    ui::Key key = {};
};

class HvPanelLayout final : public ui::SlottedMultiChildRenderObjectView {
public:
    using Props = HvPanelLayoutProps;
    explicit HvPanelLayout(Props p) : SlottedMultiChildRenderObjectView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    int slotCount() const override { return 5; }
    ui::ViewPtr childForSlot(int slot) const override;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

struct HvPanelHeaderLayoutProps {
    ui::ViewPtr title = nullptr;
    ui::ViewPtr label = nullptr;
    ui::ViewPtr trailing = nullptr;
    ui::ViewPtr actions = nullptr;
    HvPanelHeaderAlign align = HvPanelHeaderAlign::start;
    double titleLeftInset = 9;
    double titleRightInset = 9;
    double labelGap = 0;
    bool titleShrinks = false;
    bool alignTop = false;
    // Absent: the ambient direction.
    std::optional<ui::TextDirection> textDirection = std::nullopt;
    ui::Key key = {};
};

class HvPanelHeaderLayout final : public ui::SlottedMultiChildRenderObjectView {
public:
    using Props = HvPanelHeaderLayoutProps;
    explicit HvPanelHeaderLayout(Props p) : SlottedMultiChildRenderObjectView(p.key), props_(std::move(p)) {}
    int slotCount() const override { return 4; }
    ui::ViewPtr childForSlot(int slot) const override;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

struct HvPanelHeaderRowProps {
    bool narrow = false;
    std::optional<ui::TextDirection> textDirection = std::nullopt;
    double minTrailingWidth = 0;
    // The leading group, then the optional trailing group.
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class HvPanelHeaderRow final : public ui::MultiChildPropsView<HvPanelHeaderRowProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

struct ClassicHeaderWrapProps {
    // (grow, shrink) per child index; missing entries count as (0, 0).
    std::vector<std::pair<double, double>> flexFactors{};
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class ClassicHeaderWrap final : public ui::MultiChildPropsView<ClassicHeaderWrapProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

struct BadgeControlsLayoutProps {
    std::optional<ui::TextDirection> textDirection = std::nullopt;
    double minControlsWidth = 0;
    // The badge, then the controls.
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class BadgeControlsLayout final : public ui::MultiChildPropsView<BadgeControlsLayoutProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

struct HvPanelFooterLayoutProps {
    ui::ViewPtr bar = nullptr;
    ui::ViewPtr actions = nullptr;
    double actionOverhang = 10;
    bool containOverhang = false;
    ui::Key key = {};
};

class HvPanelFooterLayout final : public ui::SlottedMultiChildRenderObjectView {
public:
    using Props = HvPanelFooterLayoutProps;
    explicit HvPanelFooterLayout(Props p) : SlottedMultiChildRenderObjectView(p.key), props_(std::move(p)) {}
    int slotCount() const override { return 2; }
    ui::ViewPtr childForSlot(int slot) const override { return slot == 0 ? props_.bar : props_.actions; }
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
