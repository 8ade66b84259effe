#include "src/design_system/hub/scrollbars.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollbar_painter.h"

namespace hv {

bool hasOverflow(const ui::ScrollMetrics& m) {
    return m.hasContentDimensions() && m.maxScrollExtent() - m.minScrollExtent() > 1e-10;
}

namespace {

bool scrollbarsSwitchedOff(ui::BuildContext& context) {
    const auto* prefs = HvInteractionPreferences::maybeOf(context);
    return prefs && !prefs->flags().scrollbars;
}

ui::Color defaultThumb(ui::BuildContext& context) { return paletteOf(context)[HvToken::textSecondary]; }
ui::Color defaultTrack(ui::BuildContext& context) { return paletteOf(context)[HvToken::bgTopBar]; }
ui::Color defaultActive(ui::BuildContext& context) { return paletteOf(context)[HvToken::textOrange]; }

ui::RawScrollbarProps standardConfiguration(const HvScrollbarProps& p) {
    return {.child = p.child,
            .controller = p.controller,
            .thumbVisibility = true,
            .trackVisibility = true,
            .thickness = kHvScrollbarThickness,
            .radius = 5,
            .thumbColor = p.thumbColor,
            .trackColor = p.trackColor,
            .trackBorderColor = ui::Color(0x00000000),
            .minThumbLength = 18,
            .minOverscrollLength = 18,
            .mainAxisMargin = 0,
            .crossAxisMargin = 0,
            .padding = ui::EdgeInsets{},
            .fadeDuration = ui::milliseconds(0),
            .timeToFade = ui::milliseconds(600),
            .key = p.key};
}

class HvScrollbarState final : public ui::RawScrollbarState {
public:
    void updateScrollbarPainter() override {
        RawScrollbarState::updateScrollbarPainter();
        // The raw configuration resets the colour.
        setThumbState();
    }
    void handleHover(const ui::PointerHoverEvent& event) override {
        RawScrollbarState::handleHover(event);
        setThumbState(std::nullopt, isPointerOverThumb(event.localPosition(), event.kind()));
    }
    void handleThumbPressStart(ui::Offset localPosition) override {
        RawScrollbarState::handleThumbPressStart(localPosition);
        pressed_ = true;
        setThumbState(true);
    }
    void handleThumbPressEnd(ui::Offset localPosition, ui::Velocity velocity) override {
        RawScrollbarState::handleThumbPressEnd(localPosition, velocity);
        setThumbState(false);
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        return ui::make<ui::Listener>({.onPointerUp = [this](const ui::PointerUpEvent& e) { pointerEnded(e, true); },
                                       .onPointerCancel = [this](const ui::PointerCancelEvent& e) { pointerEnded(e, false); },
                                       .behavior = ui::HitTestBehavior::translucent,
                                       .child = RawScrollbarState::build(context)});
    }

    bool overThumb() const { return overThumb_; }

private:
    ui::Color thumbColor() const {
        const auto& v = static_cast<const HvScrollbar&>(view());
        if (overThumb_ || dragging_) return v.activeThumbColor();
        return v.props().thumbColor.value_or(ui::Color(0xFFA0A0B0));
    }
    void setThumbState(std::optional<bool> dragging = std::nullopt, std::optional<bool> overThumb = std::nullopt) {
        if (dragging) dragging_ = *dragging;
        if (overThumb) overThumb_ = *overThumb;
        scrollbarPainter().setColor(thumbColor());
    }
    // A release ends the drag whichever of the gesture and this listener hears of it first: the thumb
    // stays active only when a mouse lets go over it.
    void pointerEnded(const ui::PointerEvent& event, bool up) {
        if (!pressed_ && !dragging_) return;
        pressed_ = false;
        const bool mouse = event.kind() == ui::PointerDeviceKind::mouse || event.kind() == ui::PointerDeviceKind::trackpad;
        setThumbState(false, up && mouse && isPointerOverThumb(event.localPosition(), event.kind()));
    }

    bool overThumb_ = false;
    bool dragging_ = false;
    bool pressed_ = false;
};

// ---------------------------------------------------------------- gutter

class RenderScrollbarGutter;

// Lets the notification listener above reach the render object below.
struct GutterLink {
    RenderScrollbarGutter* box = nullptr;
};

class RenderScrollbarGutter final : public ui::RenderBoxWithChild {
public:
    RenderScrollbarGutter(std::shared_ptr<ui::ScrollController> controller, ui::Axis axis, ui::TextDirection direction)
        : controller_(std::move(controller)), axis_(axis), direction_(direction) {}
    ~RenderScrollbarGutter() override {
        if (link_ && link_->box == this) link_->box = nullptr;
    }

    void set(std::shared_ptr<ui::ScrollController> controller, ui::Axis axis, ui::TextDirection direction,
             std::shared_ptr<GutterLink> link) {
        if (controller != controller_) {
            controller_ = std::move(controller);
            markNeedsLayout();
        }
        if (axis != axis_) {
            axis_ = axis;
            markNeedsLayout();
        }
        if (direction != direction_) {
            direction_ = direction;
            if (gutterActive_) markNeedsLayout();
        }
        if (link_ && link_->box == this) link_->box = nullptr;
        link_ = std::move(link);
        if (link_) link_->box = this;
    }
    bool lastOverflow() const { return lastOverflow_; }
    bool gutterActive() const { return gutterActive_; }

    void setupParentData(ui::RenderObject& child) override {
        if (!dynamic_cast<ui::BoxParentData*>(child.parentData()))
            child.setParentData(std::make_unique<ui::BoxParentData>());
    }

    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child()) context.paintChild(*child(), offset + childOffset_);
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!child()) return false;
        return result.addWithPaintOffset(childOffset_, position, [this](ui::BoxHitTestResult& r, ui::Offset p) {
            return child()->hitTest(r, p);
        });
    }
    bool hitTestSelf(ui::Offset position) override { return gutterRect().contains(position); }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        transform.translate(childOffset_.dx, childOffset_.dy);
    }

    void handleEvent(const ui::PointerEvent& event, const ui::HitTestEntry&) override {
        const auto* scroll = dynamic_cast<const ui::PointerScrollEvent*>(&event);
        ui::ScrollPosition* position = this->position();
        if (!scroll || !position || !hasOverflow(position->metrics())) return;
        if (position->physics() && !position->physics()->shouldAcceptUserOffset(position->metrics())) return;
        double delta = axis_ == ui::Axis::vertical ? scroll->scrollDelta().dy : scroll->scrollDelta().dx;
        const auto dir = position->axisDirection();
        if (dir == ui::AxisDirection::up || dir == ui::AxisDirection::left) delta = -delta;
        if (delta == 0) return;
        const double target =
            std::clamp(position->pixels() + delta, position->minScrollExtent(), position->maxScrollExtent());
        if (target == position->pixels()) return;
        std::weak_ptr<ui::ScrollPosition> weak;
        for (const auto& p : controller_->positions())
            if (p.get() == position) weak = p;
        ui::PointerBinding::instance().signalResolver().registerHandler(
            *scroll, [weak, delta](const ui::PointerSignalEvent&) {
                if (auto p = weak.lock()) p->pointerScroll(delta);
            });
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        if (!child()) return c.smallest();
        ui::Size s = child()->getDryLayout(gutterActive_ ? gutterConstraints(c) : c);
        return c.constrain(withGutter(s));
    }
    double computeMinIntrinsicWidth(double h) override { return intrinsicWidth(child() ? child()->getMinIntrinsicWidth(h) : 0); }
    double computeMaxIntrinsicWidth(double h) override { return intrinsicWidth(child() ? child()->getMaxIntrinsicWidth(h) : 0); }
    double computeMinIntrinsicHeight(double w) override { return intrinsicHeight(child() ? child()->getMinIntrinsicHeight(w) : 0); }
    double computeMaxIntrinsicHeight(double w) override { return intrinsicHeight(child() ? child()->getMaxIntrinsicHeight(w) : 0); }

    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        if (!child()) {
            gutterActive_ = lastOverflow_ = false;
            setSize(c.smallest());
            return;
        }
        const ui::BoxConstraints narrow = gutterConstraints(c);
        if (!initialised_) {
            initialised_ = true;
            // A vertical list is tried with the gutter first, a horizontal one without.
            gutterActive_ = axis_ == ui::Axis::vertical;
        }
        if (gutterActive_) {
            child()->layout(narrow, true);
            if (!overflows()) {
                child()->layout(c, true);
                if (!position()) gutterActive_ = false;
                else if (overflows()) child()->layout(narrow, true);
                else gutterActive_ = false;
            }
        } else {
            child()->layout(c, true);
            if (position() && overflows()) {
                gutterActive_ = true;
                child()->layout(narrow, true);
            }
        }
        lastOverflow_ = overflows();
        setSize(c.constrain(withGutter(child()->size())));
        childOffset_ = gutterActive_ && axis_ == ui::Axis::vertical && direction_ == ui::TextDirection::rtl
                           ? ui::Offset{size().width - child()->size().width, 0}
                           : ui::Offset{};
    }

private:
    ui::ScrollPosition* position() const { return controller_ ? controller_->singlePosition() : nullptr; }
    bool overflows() const {
        const auto* p = position();
        return p && hasOverflow(p->metrics());
    }
    static double reduce(double v) { return std::isfinite(v) ? std::max(v - kHvScrollbarThickness, 0.0) : v; }
    ui::BoxConstraints gutterConstraints(const ui::BoxConstraints& c) const {
        ui::BoxConstraints r = c;
        if (axis_ == ui::Axis::vertical) {
            r.minWidth = reduce(c.minWidth);
            r.maxWidth = reduce(c.maxWidth);
        } else {
            r.minHeight = reduce(c.minHeight);
            r.maxHeight = reduce(c.maxHeight);
        }
        return r;
    }
    ui::Size withGutter(ui::Size s) const {
        if (!gutterActive_) return s;
        if (axis_ == ui::Axis::vertical) s.width += kHvScrollbarThickness;
        else s.height += kHvScrollbarThickness;
        return s;
    }
    double intrinsicWidth(double w) const {
        return gutterActive_ && axis_ == ui::Axis::vertical ? w + kHvScrollbarThickness : w;
    }
    double intrinsicHeight(double h) const {
        return gutterActive_ && axis_ == ui::Axis::horizontal ? h + kHvScrollbarThickness : h;
    }
    ui::Rect gutterRect() const {
        if (!gutterActive_ || !child()) return ui::Rect{};
        const ui::Size s = size(), cs = child()->size();
        if (axis_ == ui::Axis::horizontal) return ui::Rect::fromLTRB(0, cs.height, s.width, s.height);
        if (childOffset_.dx > 0) return ui::Rect::fromLTRB(0, 0, childOffset_.dx, s.height);
        return ui::Rect::fromLTRB(cs.width, 0, s.width, s.height);
    }

    std::shared_ptr<ui::ScrollController> controller_;
    ui::Axis axis_;
    ui::TextDirection direction_;
    std::shared_ptr<GutterLink> link_;
    bool gutterActive_ = false;
    bool initialised_ = false;
    bool lastOverflow_ = false;
    ui::Offset childOffset_{};
};

struct ScrollbarGutterBoxProps {
    std::shared_ptr<ui::ScrollController> controller;
    ui::Axis axis;
    ui::TextDirection direction;
    std::shared_ptr<GutterLink> link;
    ui::ViewPtr child;
    ui::Key key = {};
};

class ScrollbarGutterBox final : public ui::SingleChildRenderObjectView {
public:
    using Props = ScrollbarGutterBoxProps;
    explicit ScrollbarGutterBox(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderScrollbarGutter>(props_.controller, props_.axis, props_.direction);
        box->set(props_.controller, props_.axis, props_.direction, props_.link);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderScrollbarGutter&>(ro).set(props_.controller, props_.axis, props_.direction, props_.link);
    }

private:
    Props props_;
};

// ---------------------------------------------------------------- gap after non-empty

class RenderGapAfterNonEmpty final : public ui::RenderBoxWithChild {
public:
    explicit RenderGapAfterNonEmpty(double gap) : gap_(gap) {}
    void setGap(double gap) {
        if (gap == gap_) return;
        gap_ = gap;
        markNeedsLayout();
    }
    void setupParentData(ui::RenderObject& child) override {
        if (!dynamic_cast<ui::BoxParentData*>(child.parentData()))
            child.setParentData(std::make_unique<ui::BoxParentData>());
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child()) context.paintChild(*child(), offset);
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return child() && child()->hitTest(result, position);
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        if (!child()) return c.smallest();
        return sized(c, child()->getDryLayout(loosened(c)));
    }
    double computeMinIntrinsicHeight(double w) override { return withGap(child() ? child()->getMinIntrinsicHeight(w) : 0); }
    double computeMaxIntrinsicHeight(double w) override { return withGap(child() ? child()->getMaxIntrinsicHeight(w) : 0); }
    double computeMinIntrinsicWidth(double h) override { return child() ? child()->getMinIntrinsicWidth(h) : 0; }
    double computeMaxIntrinsicWidth(double h) override { return child() ? child()->getMaxIntrinsicWidth(h) : 0; }
    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        if (!child()) {
            setSize(c.smallest());
            return;
        }
        child()->layout(loosened(c), true);
        setSize(sized(c, child()->size()));
    }

private:
    static ui::BoxConstraints loosened(ui::BoxConstraints c) {
        c.minHeight = 0;
        return c;
    }
    double withGap(double h) const { return h > 0 ? h + gap_ : h; }
    ui::Size sized(const ui::BoxConstraints& c, ui::Size s) const { return c.constrain({s.width, withGap(s.height)}); }
    double gap_;
};

class HvPreferenceScrollbarState final : public ui::State<HvPreferenceScrollbar> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        // Switching the scrollbar on or off moves the scroll view instead of rebuilding it.
        ui::ViewPtr child = ui::make<ui::KeyedSubtree>({.child = p.child, .key = childKey_});
        if (scrollbarsSwitchedOff(context)) return child;
        if (p.gutterAxis)
            child = ui::make<HvScrollbarGutter>({.controller = p.controller, .axis = *p.gutterAxis, .child = child});
        return ui::make<HvScrollbar>({.child = child,
                                      .controller = p.controller,
                                      .thumbColor = p.thumbColor.value_or(defaultThumb(context)),
                                      .trackColor = p.trackColor.value_or(defaultTrack(context)),
                                      .activeThumbColor = p.activeThumbColor.value_or(defaultActive(context))});
    }

private:
    ui::GlobalKey<> childKey_{"preference-scrollbar-child"};
};

}  // namespace

HvScrollbar::HvScrollbar(Props p) : RawScrollbar(standardConfiguration(p)), activeThumbColor_(p.activeThumbColor) {}

std::unique_ptr<ui::StateBase> HvScrollbar::createState() const { return std::make_unique<HvScrollbarState>(); }

std::unique_ptr<ui::StateBase> HvPreferenceScrollbar::createState() const {
    return std::make_unique<HvPreferenceScrollbarState>();
}

ui::ViewPtr HvScrollBehavior::buildScrollbar(ui::BuildContext& context, ui::ViewPtr child,
                                             const ui::ScrollableDetails& details) const {
    if (scrollbarsSwitchedOff(context)) return child;
    if (!designScrollbars_) return ScrollBehavior::buildScrollbar(context, std::move(child), details);
    if (!details.controller) return child;
    const ui::Axis axis = ui::axisDirectionToAxis(details.direction);
    child = ui::make<HvScrollbarGutter>({.controller = details.controller, .axis = axis, .child = child});
    return ui::make<HvScrollbar>({.child = child,
                                  .controller = details.controller,
                                  .thumbColor = defaultThumb(context),
                                  .trackColor = defaultTrack(context),
                                  .activeThumbColor = defaultActive(context)});
}

bool HvScrollBehavior::shouldNotify(const ui::ScrollBehavior& oldBehavior) const {
    const auto* old = dynamic_cast<const HvScrollBehavior*>(&oldBehavior);
    return !old || old->designScrollbars_ != designScrollbars_;
}

ui::ViewPtr HvScrollbarGutter::build(ui::BuildContext& context) const {
    auto link = std::make_shared<GutterLink>();
    const ui::Axis axis = props_.axis;
    return ui::make<ui::NotificationListener<ui::ScrollMetricsNotification>>(
        {.onNotification =
             [link, axis](const ui::ScrollMetricsNotification& n) {
                 if (n.depth() == 0 && ui::axisDirectionToAxis(n.metrics.axisDirection()) == axis && link->box &&
                     hasOverflow(n.metrics) != link->box->lastOverflow())
                     link->box->markNeedsLayout();
                 return false;
             },
         .child = ui::make<ScrollbarGutterBox>({.controller = props_.controller,
                                                .axis = props_.axis,
                                                .direction = ui::Directionality::maybeOf(context).value_or(ui::TextDirection::ltr),
                                                .link = link,
                                                .child = props_.child})});
}

std::shared_ptr<ui::RenderObject> GapAfterNonEmpty::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderGapAfterNonEmpty>(gap_);
}

void GapAfterNonEmpty::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    static_cast<RenderGapAfterNonEmpty&>(ro).setGap(gap_);
}

}  // namespace hv
