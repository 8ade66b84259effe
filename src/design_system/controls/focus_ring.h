#pragma once
// HvFocusRing: the keyboard focus outline a pressable draws 3 pixels outside itself, following its
// corners, while its `visible` notifier says so. HvHitSlop: widens the area in which a small control
// is hit without changing its layout; a hit in the slop reaches the child at its nearest edge.
//
//   ui::make<HvFocusRing>({.visible = ringVisible, .focusRingRadius = 8, .child = face});
//   ui::make<HvHitSlop>({.slop = 8, .child = icon});

#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/color.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/view.h"

namespace hv {

class HvFocusRingPainter final : public ui::CustomPainter {
public:
    HvFocusRingPainter(double radius, ui::Color color, std::shared_ptr<ui::ValueNotifier<bool>> visible);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    double radius_;
    ui::Color color_;
    std::shared_ptr<ui::ValueNotifier<bool>> visible_;
};

struct HvFocusRingProps {
    std::shared_ptr<ui::ValueNotifier<bool>> visible = nullptr;
    double focusRingRadius = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvFocusRing final : public ui::StatelessView {
public:
    using Props = HvFocusRingProps;
    explicit HvFocusRing(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

class RenderHvHitSlop final : public ui::RenderProxyBox {
public:
    explicit RenderHvHitSlop(double slop) : slop_(slop) {}
    double slop() const { return slop_; }
    void setSlop(double slop) { slop_ = slop; }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override;

private:
    double slop_;
};

struct HvHitSlopProps {
    double slop = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHitSlop final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvHitSlopProps;
    explicit HvHitSlop(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
