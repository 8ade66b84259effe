#include "src/design_system/hub/hub_tab_swipe.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "src/design_system/controls/window_class.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

constexpr double kDefaultWidth = 390.0;

double signOf(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

std::optional<std::size_t> indexOf(const std::vector<std::string>& tabs, const std::string& key) {
    const auto it = std::find(tabs.begin(), tabs.end(), key);
    if (it == tabs.end()) return std::nullopt;
    return static_cast<std::size_t>(it - tabs.begin());
}

ui::ViewPtr translated(double dx, ui::ViewPtr child) { return ui::Transform::translate({dx, 0}, std::move(child)); }

class HubTabSwipeState final : public ui::SingleTickerProviderStateMixin<HubTabSwipe> {
public:
    void initState() override { offset_ = ui::AnimationController::unbounded(0, this); }

    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        narrow_ = isNarrowWindow(context());
        const auto* media = ui::MediaQuery::maybeOf(context());
        reduceMotion_ = media && media->disableAnimations;
        rtl_ = ui::Directionality::of(context()) == ui::TextDirection::rtl;
        if (!swipeEnabled()) reset();
    }

    void didUpdateView(const HubTabSwipe& old) override {
        const auto& p = view().props();
        const auto& o = old.props();
        if ((p.activeTab == o.activeTab || committing_) && (p.enabled || !o.enabled)) return;
        reset();
        if (!p.pages || o.activeTab == p.activeTab || reduceMotion_) return;
        const auto from = indexOf(p.tabs, o.activeTab);
        const auto to = indexOf(p.tabs, p.activeTab);
        if (!from) return;
        // The new page slides in from the side of its tab.
        target_ = o.activeTab;
        const double r = rtl_ ? -1 : 1;
        d_ = (to && *from < *to ? 1.0 : -1.0) * w_ * r;
        offset_->setValue(d_);
        const int generation = generation_;
        offset_->animateTo(0, ui::milliseconds(260), ui::Curves::easeInOutCubic)
            .orCancel()
            .onComplete([this, generation, token = alive_.token()](const ui::Future<void>& done) {
                if (done.hasError()) {
                    done.ignore();
                    return;
                }
                if (!token || !mounted() || generation != generation_) return;
                setState([this] { reset(); });
            });
    }

    void dispose() override {
        alive_.kill();
        offset_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        ui::ViewPtr content = ui::make<ui::AnimatedBuilder>(
            {.animation = offset_,
             .builder = [this](ui::BuildContext&, const ui::ViewPtr&) {
                 return view().props().pages ? buildPages() : buildChild();
             }});
        content = ui::make<ui::ClipRect>({.child = content});
        ui::GestureDetectorProps gestures{.behavior = ui::HitTestBehavior::translucent,
                                          .dragStartBehavior = ui::DragStartBehavior::down,
                                          .supportedDevices = {ui::PointerDeviceKind::touch,
                                                               ui::PointerDeviceKind::stylus}};
        if (swipeEnabled()) {
            gestures.onHorizontalDragStart = [this](const ui::DragStartDetails&) { dragStart(); };
            gestures.onHorizontalDragUpdate = [this](const ui::DragUpdateDetails& d) {
                dragUpdate(d.primaryDelta.value_or(0));
            };
            gestures.onHorizontalDragEnd = [this](const ui::DragEndDetails& d) {
                dragEnd(d.primaryVelocity.value_or(0));
            };
            gestures.onHorizontalDragCancel = [this] { settle(false); };
        }
        gestures.child = content;
        content = ui::make<ui::GestureDetector>(std::move(gestures));
        content = ui::make<ui::Listener>(
            {.onPointerDown =
                 [this](const ui::PointerDownEvent& e) {
                     pointers_.insert(e.pointer());
                     // A second finger during a drag springs the page back.
                     if (pointers_.size() > 1 && dragOrigin_) settle(false);
                 },
             .onPointerUp = [this](const ui::PointerUpEvent& e) { pointers_.erase(e.pointer()); },
             .onPointerCancel = [this](const ui::PointerCancelEvent& e) { pointers_.erase(e.pointer()); },
             .behavior = ui::HitTestBehavior::translucent,
             .child = content});
        (void)p;
        return ui::make<HubTabSwipeScope>({.committing = committing_, .child = content});
    }

private:
    bool swipeEnabled() const {
        const auto& p = view().props();
        return p.enabled && narrow_ && p.tabs.size() >= 2 && indexOf(p.tabs, p.activeTab).has_value();
    }

    bool settledOnTarget() const { return committing_ && target_ && view().props().activeTab == *target_; }

    ui::ViewPtr buildChild() {
        const auto& p = view().props();
        const double x = settledOnTarget() ? 0 : offset_->value();
        std::vector<ui::ViewPtr> children{translated(x, ui::make<ui::RepaintBoundary>({.child = p.child}))};
        if (preview_ && !settledOnTarget()) {
            ui::ViewPtr preview = ui::make<ui::RepaintBoundary>(
                {.child = ui::make<HubTabPreviewScope>({.child = preview_})});
            preview = translated(d_ >= 0 ? x - w_ : x + w_, preview);
            preview = ui::make<ui::TickerMode>({.enabled = false, .child = preview});
            preview = ui::make<ui::IgnorePointer>({.child = preview});
            preview = ui::make<ui::ExcludeSemantics>({.child = preview});
            children.push_back(ui::make<ui::Positioned>(
                {.left = 0, .top = 0, .right = 0,
                 .bottom = p.shrinkWrap ? std::nullopt : std::optional<double>(0), .child = preview}));
        }
        return ui::make<ui::Stack>({.fit = p.shrinkWrap ? ui::StackFit::loose : ui::StackFit::expand,
                                    .children = std::move(children)});
    }

    ui::ViewPtr buildPages() {
        return ui::make<ui::LayoutBuilder>({.builder = [this](ui::BuildContext&, const ui::BoxConstraints& c) {
            if (std::isfinite(c.maxWidth)) w_ = c.maxWidth;
            const auto& p = view().props();
            const double x = settledOnTarget() ? 0 : offset_->value();
            std::vector<ui::ViewPtr> children;
            for (const auto& [tab, page] : *p.pages) {
                const bool active = tab == p.activeTab;
                const bool isTarget = target_ && *target_ == tab;
                const bool shown = active || (isTarget && !committing_);
                ui::ViewPtr v = ui::make<ui::RepaintBoundary>({.child = page});
                v = translated(active ? x : (d_ >= 0 ? x - w_ : x + w_), v);
                if (!active) {
                    v = ui::make<ui::ExcludeSemantics>({.child = v});
                    v = ui::make<ui::IgnorePointer>({.child = v});
                    v = ui::make<ui::ExcludeFocus>({.child = v});
                }
                v = ui::make<ui::TickerMode>({.enabled = active, .child = v});
                v = ui::make<ui::Offstage>({.offstage = !shown, .child = v});
                children.push_back(ui::make<ui::KeyedSubtree>({.child = v, .key = ui::ValueKey(tab)}));
            }
            return ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = std::move(children)});
        }});
    }

    void dragStart() {
        if (committing_ || offset_->isAnimating()) return;
        const auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject());
        w_ = box && box->hasSize() ? box->size().width : kDefaultWidth;
        d_ = 0;
        dragOrigin_ = pointers_.size() == 1 ? std::optional(view().props().activeTab) : std::nullopt;
    }

    void dragUpdate(double delta) {
        const auto& p = view().props();
        if (dragOrigin_ != p.activeTab || pointers_.size() != 1) return;
        d_ += delta;
        const auto next = HubTabSwipe::neighbourFor(p.tabs, p.activeTab, d_, rtl_);
        if (next != target_) {
            setState([&] {
                target_ = next;
                preview_ = next && p.previewBuilder ? p.previewBuilder(*next) : nullptr;
            });
        }
        if (!target_) {
            // Rubber band at the ends of the list: never beyond 12% of the width.
            offset_->setValue(signOf(d_) * w_ * 0.12 * (1 - std::exp(-std::abs(d_) / w_)));
        } else {
            offset_->setValue(std::clamp(d_, -w_, w_));
        }
    }

    void dragEnd(double velocity) {
        if (dragOrigin_ != view().props().activeTab) return;
        settle(target_.has_value() && HubTabSwipe::commits(d_, velocity, w_));
    }

    void settle(bool commit) {
        const int generation = ++generation_;
        dragOrigin_.reset();
        const auto target = target_;
        const double end = commit && target ? signOf(offset_->value()) * w_ : 0;
        auto finish = [this, commit, target, generation, token = alive_.token()] {
            if (!token || !mounted() || generation != generation_) return;
            if (!commit || !target) {
                setState([this] { reset(); });
                if (view().props().onPreviewEnd) view().props().onPreviewEnd();
                return;
            }
            setState([this] { committing_ = true; });
            if (view().props().onTabSelected) view().props().onTabSelected(*target);
            ui::Scheduler::instance().scheduleFrame();
            ui::Scheduler::instance().addPostFrameCallback(
                [this, target, generation, token = alive_.token()](ui::Duration) {
                    if (!token || !mounted() || generation != generation_) return;
                    if (view().props().activeTab == *target) {
                        setState([this] { reset(); });
                        if (view().props().onPreviewEnd) view().props().onPreviewEnd();
                    } else {
                        // The owner refused the tab: the page springs back.
                        setState([this] { committing_ = false; });
                        settle(false);
                    }
                });
        };
        if (reduceMotion_) {
            offset_->setValue(end);
            finish();
            return;
        }
        const double fraction = std::clamp(std::abs(end - offset_->value()) / w_, 0.25, 1.0);
        const auto duration = ui::milliseconds(static_cast<int>(std::lround(220 * fraction)));
        offset_->animateTo(end, duration, ui::Curves::easeOutCubic)
            .orCancel()
            .onComplete([finish](const ui::Future<void>& done) {
                if (done.hasError()) {
                    done.ignore();
                    return;
                }
                finish();
            });
    }

    void reset() {
        ++generation_;
        offset_->stop();
        offset_->setValue(0);
        dragOrigin_.reset();
        target_.reset();
        preview_ = nullptr;
        committing_ = false;
    }

    std::shared_ptr<ui::AnimationController> offset_;
    double d_ = 0;
    std::optional<std::string> dragOrigin_;
    std::optional<std::string> target_;
    ui::ViewPtr preview_;
    bool committing_ = false;
    int generation_ = 0;
    std::set<int> pointers_;
    double w_ = kDefaultWidth;
    bool narrow_ = false;
    bool reduceMotion_ = false;
    bool rtl_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HubTabSwipe::createState() const { return std::make_unique<HubTabSwipeState>(); }

std::optional<std::string> HubTabSwipe::neighbourFor(const std::vector<std::string>& tabs,
                                                     const std::string& activeTab, double distance, bool rtl) {
    const double r = rtl ? -1 : 1;
    const long step = distance * r >= 0 ? -1 : 1;
    const auto index = indexOf(tabs, activeTab);
    if (!index) return std::nullopt;
    const long next = static_cast<long>(*index) + step;
    if (next < 0 || next >= static_cast<long>(tabs.size())) return std::nullopt;
    return tabs[static_cast<std::size_t>(next)];
}

bool HubTabSwipe::commits(double distance, double velocity, double width) {
    const double threshold = std::clamp(0.12 * width, 48.0, 80.0);
    if (std::abs(distance) >= threshold) return true;
    return std::abs(distance) >= 24 && std::abs(velocity) >= 500 && velocity * distance > 0;
}

}  // namespace hv
