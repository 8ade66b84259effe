#include "src/design_system/hub/hub_layout.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/hub/hub_tab_body_transition.h"
#include "src/design_system/hub/hub_tab_swipe.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/nav/hub_tab_motion_scope.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

// ---------------------------------------------------------------- scope

bool HubScroll::updateShouldNotify(const ui::InheritedView& oldView) const {
    const HubScrollData& o = static_cast<const HubScroll&>(oldView).data_;
    return o.topInset != data_.topInset || o.scrollOffset != data_.scrollOffset || !(o.collapse == data_.collapse) ||
           o.registerController != data_.registerController || o.scrollToStickyTabs != data_.scrollToStickyTabs ||
           o.reportScroll != data_.reportScroll;
}

const HubScrollData* HubScroll::maybeOf(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HubScroll>();
    return scope ? &scope->data() : nullptr;
}

// ---------------------------------------------------------------- geometry

bool HubChromeGeometry::compactOnly() const {
    return narrow && behavior == HubMobileHeaderBehavior::alwaysCompact && (hasCompactHeader || hasHeader);
}

double HubChromeGeometry::compactBarHeight() const { return narrow && hasHeader && hasCompactHeader ? safeTop + 64 : 0; }

double HubChromeGeometry::headerExtent() const {
    if (compactOnly()) return compactHeaderHeight > 0 ? compactHeaderHeight : safeTop + 64;
    return hasHeader ? headerHeight : 0;
}

double HubChromeGeometry::collapsibleExtent() const {
    const double e = headerExtent();
    return std::clamp(e - compactBarHeight(), 0.0, std::max(e, 0.0));
}

bool HubChromeGeometry::compactOverlayShown() const {
    return !compactOnly() && compactBarHeight() > 0 && hasCompactHeader;
}

double HubChromeGeometry::stickyTabsOffset() const {
    if (compactOnly()) return 0;
    return std::clamp(headerHeight - compactBarHeight(), 0.0, std::max(headerHeight, 0.0));
}

double HubChromeGeometry::collapseAt(double offset) const {
    if (compactOnly()) return 0;
    const double v = stickyTabsOffset();
    return -v * std::clamp(offset / std::max(v, 1.0), 0.0, 1.0);
}

bool HubChromeGeometry::headerCoveredAt(double offset) const {
    const double k = collapsibleExtent();
    return compactOverlayShown() && k > 0 && offset >= k;
}

double HubChromeGeometry::compactOpacityAt(double offset) const {
    const double k = collapsibleExtent();
    const double b = std::clamp(k, 0.0, 24.0);
    if (b == 0) return 0;
    return std::clamp((offset - k + b) / b, 0.0, 1.0);
}

namespace {

// A value computed from a source listenable; notifies only when the computed value changes.
template <class T>
class DerivedValue final : public ui::ChangeNotifier {
public:
    DerivedValue(std::shared_ptr<ui::Listenable> source, std::function<T()> compute)
        : compute_(std::move(compute)), value_(compute_()) {
        removeSource_ = source->addListener([this] { refresh(); });
    }
    const T& value() const { return value_; }
    void refresh() {
        T next = compute_();
        if (next == value_) return;
        value_ = std::move(next);
        notifyListeners();
    }
    void dispose() override {
        ui::runAndClear(removeSource_);
        compute_ = [v = value_] { return v; };
        ChangeNotifier::dispose();
    }

private:
    std::function<T()> compute_;
    T value_;
    ui::Remover removeSource_;
};

// Reports its child's size after the frame in which it changed.
class RenderSizeListener final : public ui::RenderProxyBox {
public:
    explicit RenderSizeListener(std::function<void(ui::Size)> onSize) : onSize_(std::move(onSize)) {}
    void setOnSize(std::function<void(ui::Size)> onSize) { onSize_ = std::move(onSize); }

protected:
    void performLayout() override {
        RenderProxyBox::performLayout();
        const ui::Size now = size();
        if (reported_ && *reported_ == now) return;
        reported_ = now;
        ui::Scheduler::instance().addPostFrameCallback([this, now, token = alive_.token()](ui::Duration) {
            if (!token || !attached() || !onSize_) return;
            onSize_(now);
        });
    }

private:
    std::function<void(ui::Size)> onSize_;
    std::optional<ui::Size> reported_;
    ui::Liveness alive_;
};

struct SizeListenerProps {
    std::function<void(ui::Size)> onSize = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class SizeListener final : public ui::SingleChildRenderObjectView {
public:
    using Props = SizeListenerProps;
    explicit SizeListener(Props p) : SingleChildRenderObjectView(p.key, p.child), onSize_(std::move(p.onSize)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderSizeListener>(onSize_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderSizeListener&>(ro).setOnSize(onSize_);
    }

private:
    std::function<void(ui::Size)> onSize_;
};

// Clips the body below the chrome's current lower edge.
class BelowChromeClipper final : public ui::CustomClipper<ui::Rect> {
public:
    BelowChromeClipper(std::shared_ptr<DerivedValue<double>> collapse, double chromeHeight)
        : CustomClipper(collapse), collapse_(std::move(collapse)), chromeHeight_(chromeHeight) {}
    ui::Rect getClip(ui::Size size) const override {
        const double top = std::clamp(chromeHeight_ + collapse_->value(), 0.0, std::max(size.height, 0.0));
        return ui::Rect::fromLTRB(0, top, size.width, size.height);
    }
    bool shouldReclip(const ui::CustomClipper<ui::Rect>&) const override { return true; }

private:
    std::shared_ptr<DerivedValue<double>> collapse_;
    double chromeHeight_;
};

double outCubic(double t) { return 1 - std::pow(1 - t, 3); }

class HubLayoutState final : public ui::SingleTickerProviderStateMixin<HubLayout> {
public:
    void initState() override {
        scrollOffset_ = std::make_shared<ui::ValueNotifier<double>>(0.0);
        collapse_ = std::make_shared<DerivedValue<double>>(scrollOffset_,
                                                            [this] { return geometry().collapseAt(offset()); });
        headerCovered_ = std::make_shared<DerivedValue<bool>>(scrollOffset_,
                                                              [this] { return geometry().headerCoveredAt(offset()); });
        compactOpacity_ = std::make_shared<DerivedValue<double>>(
            scrollOffset_, [this] { return geometry().compactOpacityAt(offset()); });
        reset_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = ui::milliseconds(280), .vsync = this});
        removeResetTick_ = reset_->addListener([this] {
            scrollOffset_->setValue(resetStart_ * (1 - outCubic(reset_->value())));
        });
        controllers_ = std::make_shared<std::vector<std::shared_ptr<HubScrollController>>>();
        std::weak_ptr<std::vector<std::shared_ptr<HubScrollController>>> list = controllers_;
        register_ = std::make_shared<const HubRegisterController>([list](std::shared_ptr<HubScrollController> c) {
            if (auto l = list.lock()) l->push_back(c);
            return ui::Remover([list, raw = c.get()] {
                auto l = list.lock();
                if (!l) return;
                l->erase(std::remove_if(l->begin(), l->end(), [raw](const auto& e) { return e.get() == raw; }),
                         l->end());
            });
        });
        sticky_ = std::make_shared<const std::function<void(bool)>>(
            [this, token = alive_.token()](bool animate) {
                if (token) scrollToStickyTabs(animate);
            });
        report_ = std::make_shared<const std::function<void(double)>>([this, token = alive_.token()](double o) {
            if (token) reportScroll(o);
        });
    }

    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        const auto* media = ui::MediaQuery::maybeOf(context());
        reduceMotion_ = media && media->disableAnimations;
        const bool narrow = isNarrowWindow(context());
        if (narrow != narrow_) {
            narrow_ = narrow;
            tabBarHeight_ = narrow ? 44 : 50;
        }
        safeTop_ = media ? media->padding.top : 0;
        refresh();
    }

    void didUpdateView(const HubLayout& oldView) override {
        const auto& p = view().props();
        const auto& o = oldView.props();
        if (!p.header && headerHeight_ != 0) {
            headerHeight_ = 0;
            refresh();
        }
        if (p.mobileHeaderBehavior != o.mobileHeaderBehavior || !p.header != !o.header ||
            !p.compactHeader != !o.compactHeader)
            refresh();
        if (p.activeTab == o.activeTab) return;
        const auto controllers = *controllers_;
        for (const auto& c : controllers)
            if (c->scrollToTop) c->scrollToTop(true);
        if (!reduceMotion_ && !geometry().compactOnly()) {
            resetStart_ = offset();
            (void)reset_->forward(0.0);
        } else {
            reset_->stop();
            scrollOffset_->setValue(0);
        }
    }

    void dispose() override {
        alive_.kill();
        reset_->stop();
        ui::runAndClear(removeResetTick_);
        reset_->dispose();
        collapse_->dispose();
        headerCovered_->dispose();
        compactOpacity_->dispose();
        scrollOffset_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const HubChromeGeometry g = geometry();
        const double extent = g.headerExtent();
        HubScrollData data{.topInset = extent + tabBarHeight_,
                           .scrollOffset = scrollOffset_,
                           .collapse = collapse_,
                           .registerController = register_,
                           .scrollToStickyTabs = sticky_,
                           .reportScroll = report_};

        const auto* motion = HubTabMotionScope::maybeOf(context);
        const auto onSelect = motion && motion->routeMotion() ? nullptr : p.onTabSelected;
        ui::ViewPtr content;
        if (onSelect) {
            content = ui::make<HubTabSwipe>(
                {.activeTab = p.activeTab,
                 .tabs = p.tabs,
                 .onTabSelected = onSelect,
                 .child = ui::make<HubTabBodyTransition>({.activeTab = p.activeTab, .tabs = p.tabs, .child = p.body}),
                 .previewBuilder = p.previewBuilder,
                 .shrinkWrap = false,
                 .enabled = true});
        } else {
            content = ui::make<HubTabBodyTransition>({.activeTab = p.activeTab, .tabs = p.tabs, .child = p.body});
        }
        ui::ViewPtr body = ui::make<ui::ClipRect>(
            {.clipper = std::make_shared<BelowChromeClipper>(collapse_, tabBarHeight_ + extent), .child = content});

        std::vector<ui::ViewPtr> chrome;
        if (g.compactOnly()) {
            chrome.push_back(ui::make<HubHeaderMode>(
                {.child = measured(p.compactHeader ? p.compactHeader : p.header, &HubLayoutState::measureCompactHeader)}));
        } else if (p.header) {
            chrome.push_back(ui::make<ui::ValueListenableBuilder<bool>>(
                {.valueListenable = headerCovered_,
                 .builder =
                     [](ui::BuildContext&, const bool& covered, const ui::ViewPtr& child) -> ui::ViewPtr {
                         return ui::make<ui::IgnorePointer>(
                             {.ignoring = covered,
                              .child = ui::make<ui::ExcludeSemantics>({.excluding = covered, .child = child})});
                     },
                 .child = measured(p.header, &HubLayoutState::measureHeader)}));
        }
        chrome.push_back(measured(p.tabBar ? p.tabBar : ui::make<ui::SizedBox>({}), &HubLayoutState::measureTabBar));
        ui::ViewPtr column = ui::make<ui::RepaintBoundary>({.child = ui::make<ui::Column>(
                                                                {.mainAxisSize = ui::MainAxisSize::min,
                                                                 .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                                 .children = std::move(chrome)})});
        column = ui::make<ui::ValueListenableBuilder<double>>(
            {.valueListenable = collapse_,
             .builder = [](ui::BuildContext&, const double& dy, const ui::ViewPtr& child) -> ui::ViewPtr {
                 return ui::Transform::translate({0, dy}, child);
             },
             .child = column});
        column = ui::make<ui::RepaintBoundary>({.child = column});

        std::vector<ui::ViewPtr> layers{
            body, ui::make<ui::Positioned>({.left = 0, .top = 0, .right = 0, .child = column})};
        if (g.compactOverlayShown()) {
            layers.push_back(ui::make<ui::Positioned>(
                {.left = 0,
                 .top = 0,
                 .right = 0,
                 .child = ui::make<ui::ValueListenableBuilder<double>>(
                     {.valueListenable = compactOpacity_,
                      .builder =
                          [](ui::BuildContext&, const double& opacity, const ui::ViewPtr& child) -> ui::ViewPtr {
                              ui::ViewPtr v = ui::make<HvLayerOpacity>({.opacity = opacity, .child = child});
                              if (opacity < 1) {
                                  v = ui::make<ui::IgnorePointer>(
                                      {.child = ui::make<ui::ExcludeSemantics>({.child = v})});
                              }
                              return v;
                          },
                      .child = ui::make<HubHeaderMode>({.child = p.compactHeader})})}));
        }
        return ui::make<HubScroll>(
            {.data = std::move(data),
             // The chrome slides up past the layout's top edge: clip to the layout's bounds.
             .child = ui::make<ui::ClipRect>({.child = ui::make<ui::Stack>(
                                                  {.fit = ui::StackFit::expand, .children = std::move(layers)})})});
    }

private:
    double offset() const { return scrollOffset_->value(); }

    HubChromeGeometry geometry() const {
        const auto& p = view().props();
        return {.headerHeight = headerHeight_,
                .compactHeaderHeight = compactHeaderHeight_,
                .safeTop = safeTop_,
                .narrow = narrow_,
                .hasHeader = p.header != nullptr,
                .hasCompactHeader = p.compactHeader != nullptr,
                .behavior = p.mobileHeaderBehavior};
    }

    void refresh() {
        collapse_->refresh();
        headerCovered_->refresh();
        compactOpacity_->refresh();
    }

    using Measure = void (HubLayoutState::*)(ui::Size);
    ui::ViewPtr measured(ui::ViewPtr child, Measure measure) {
        return ui::make<SizeListener>({.onSize = [this, measure, token = alive_.token()](ui::Size size) {
                                           if (token && mounted()) (this->*measure)(size);
                                       },
                                       .child = std::move(child)});
    }

    static std::optional<double> measuredHeight(ui::Size size) {
        if (size.width == 0) return std::nullopt;  // not laid out for real yet
        return std::ceil(size.height);
    }
    void measureTabBar(ui::Size size) {
        const auto h = measuredHeight(size);
        if (h && *h != tabBarHeight_) setState([&] { tabBarHeight_ = *h; });
    }
    void measureHeader(ui::Size size) {
        const auto h = measuredHeight(size);
        if (!h || *h == headerHeight_) return;
        setState([&] { headerHeight_ = *h; });
        refresh();
    }
    void measureCompactHeader(ui::Size size) {
        const auto h = measuredHeight(size);
        if (!h || *h == compactHeaderHeight_) return;
        setState([&] { compactHeaderHeight_ = *h; });
        refresh();
    }

    void reportScroll(double o) {
        if (reset_->isAnimating()) reset_->stop();
        scrollOffset_->setValue(o);
    }

    void scrollToStickyTabs(bool animate) {
        const double target = geometry().stickyTabsOffset();
        const auto controllers = *controllers_;
        for (const auto& c : controllers)
            if (c->scrollToAtLeast) c->scrollToAtLeast(target, animate);
    }

    std::shared_ptr<ui::ValueNotifier<double>> scrollOffset_;
    std::shared_ptr<std::vector<std::shared_ptr<HubScrollController>>> controllers_;
    double headerHeight_ = 0;
    double compactHeaderHeight_ = 0;
    double tabBarHeight_ = 50;
    bool narrow_ = false;
    double safeTop_ = 0;
    double resetStart_ = 0;
    bool reduceMotion_ = false;
    std::shared_ptr<DerivedValue<double>> collapse_;
    std::shared_ptr<DerivedValue<bool>> headerCovered_;
    std::shared_ptr<DerivedValue<double>> compactOpacity_;
    std::shared_ptr<ui::AnimationController> reset_;
    ui::Remover removeResetTick_;
    std::shared_ptr<const HubRegisterController> register_;
    std::shared_ptr<const std::function<void(bool)>> sticky_;
    std::shared_ptr<const std::function<void(double)>> report_;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HubLayout::createState() const { return std::make_unique<HubLayoutState>(); }

}  // namespace hv
