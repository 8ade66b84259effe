#pragma once
// The design system's desktop scrollbars: a 10 px rounded thumb on an always-shown track, tinted with
// the site palette and turning to the accent while the mouse is over the thumb or drags it.
// - HvScrollBehavior gives every scrollable of the application this scrollbar with its gutter;
// - HvPreferenceScrollbar wraps one scroll view explicitly (sidebar, match screens, tables);
// - HvScrollbarGutter reserves a 10 px strip beside the content while, and only while, it overflows,
//   so that the always-visible scrollbar never covers content.
// Both entry points obey the user's "scrollbars" interface control when interaction preferences are
// in scope.
//
//   ui::make<ui::ScrollConfiguration>({.behavior = std::make_shared<HvScrollBehavior>(true), .child = app});
//   ui::make<HvPreferenceScrollbar>({.controller = c, .child = list, .gutterAxis = ui::Axis::vertical});

#include <memory>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_metrics.h"
#include "toolkit/views/scrollbar.h"

namespace hv {

inline constexpr double kHvScrollbarThickness = 10;

// The metrics have extents and something to scroll.
bool hasOverflow(const ui::ScrollMetrics& metrics);

struct HvScrollbarProps {
    ui::ViewPtr child = nullptr;
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    std::optional<ui::Color> thumbColor = std::nullopt;
    std::optional<ui::Color> trackColor = std::nullopt;
    ui::Color activeThumbColor{};
    ui::Key key = {};
};

// The toolkit's raw scrollbar in the standard configuration, recolouring its thumb while hovered or
// dragged without rebuilding.
class HvScrollbar final : public ui::RawScrollbar {
public:
    using Props = HvScrollbarProps;
    explicit HvScrollbar(Props p);
    ui::Color activeThumbColor() const { return activeThumbColor_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    ui::Color activeThumbColor_;
};

struct HvPreferenceScrollbarProps {
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    ui::ViewPtr child = nullptr;
    std::optional<ui::Axis> gutterAxis = std::nullopt;
    std::optional<ui::Color> thumbColor = std::nullopt;
    std::optional<ui::Color> trackColor = std::nullopt;
    std::optional<ui::Color> activeThumbColor = std::nullopt;
    ui::Key key = {};
};

class HvPreferenceScrollbar final : public ui::StatefulView {
public:
    using Props = HvPreferenceScrollbarProps;
    explicit HvPreferenceScrollbar(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class HvScrollBehavior final : public ui::ScrollBehavior {
public:
    explicit HvScrollBehavior(bool designScrollbars = true) : designScrollbars_(designScrollbars) {}
    bool designScrollbars() const { return designScrollbars_; }
    ui::ViewPtr buildScrollbar(ui::BuildContext& context, ui::ViewPtr child,
                               const ui::ScrollableDetails& details) const override;
    bool shouldNotify(const ui::ScrollBehavior& oldBehavior) const override;

private:
    bool designScrollbars_;
};

struct HvScrollbarGutterProps {
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    ui::Axis axis = ui::Axis::vertical;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvScrollbarGutter final : public ui::StatelessView {
public:
    using Props = HvScrollbarGutterProps;
    explicit HvScrollbarGutter(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct GapAfterNonEmptyProps {
    double gap = 16;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Its child followed by `gap` of space, or nothing extra when the child is empty (0 high).
class GapAfterNonEmpty final : public ui::SingleChildRenderObjectView {
public:
    using Props = GapAfterNonEmptyProps;
    explicit GapAfterNonEmpty(Props p) : SingleChildRenderObjectView(p.key, p.child), gap_(p.gap) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    double gap_;
};

}  // namespace hv
