#include "src/design_system/hub/hub_tab_body_transition.h"

#include <algorithm>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/hub/hub_tab_swipe.h"
#include "src/nav/hub_tab_motion_scope.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"
#include "toolkit/views/transitions.h"

namespace hv {

ui::ViewPtr HubTabBodySlide::build(ui::BuildContext&) const {
    auto props = props_;
    return ui::make<ui::AnimatedBuilder>(
        {.animation = props.animation,
         .builder =
             [props](ui::BuildContext&, const ui::ViewPtr& child) -> ui::ViewPtr {
                 const double t = props.animation ? props.animation->value() : 1.0;
                 return ui::make<ui::FractionalTranslation>(
                     {.translation = {fractionAt(t, props.direction, props.incoming), 0}, .child = child});
             },
         .child = ui::make<ui::RepaintBoundary>({.child = props.child})});
}

namespace {

std::optional<std::size_t> indexIn(const std::vector<std::string>& tabs, const std::string& key) {
    const auto it = std::find(tabs.begin(), tabs.end(), key);
    if (it == tabs.end()) return std::nullopt;
    return static_cast<std::size_t>(it - tabs.begin());
}

class HubTabBodyTransitionState final : public ui::SingleTickerProviderStateMixin<HubTabBodyTransition> {
public:
    void initState() override {
        controller_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.value = 1.0, .duration = ui::milliseconds(260), .vsync = this});
        progress_ = std::make_shared<ui::CurvedAnimation>(controller_, ui::Curves::easeInOutCubic);
        removeStatus_ = controller_->addStatusListener([this](ui::AnimationStatus status) {
            if (status == ui::AnimationStatus::completed && outgoing_ && mounted()) {
                setState([this] {
                    outgoing_ = nullptr;
                    outgoingKey_.clear();
                });
            }
        });
    }

    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        const auto* scope = HubTabMotionScope::maybeOf(context());
        routeMotion_ = scope && scope->routeMotion();
        const auto& tabs = view().props().tabs;
        order_ = !tabs.empty() ? tabs : (scope ? scope->tabs() : std::vector<std::string>{});
        narrow_ = isNarrowWindow(context());
        const auto* media = ui::MediaQuery::maybeOf(context());
        enabled_ = narrow_ && !(media && media->disableAnimations);
        rtl_ = ui::Directionality::of(context()) == ui::TextDirection::rtl;
        if (!enabled_ || routeMotion_) reset();
    }

    void didUpdateView(const HubTabBodyTransition& old) override {
        const auto& p = view().props();
        if (p.activeTab == old.props().activeTab) return;
        if (!p.tabs.empty()) order_ = p.tabs;
        const auto i = indexIn(order_, old.props().activeTab);
        const auto j = indexIn(order_, p.activeTab);
        const auto* swipe = context().getInheritedViewOfExactType<HubTabSwipeScope>();
        const bool swipeCommitting = swipe && swipe->committing();
        if (!(enabled_ && !routeMotion_ && !swipeCommitting && i && j)) {
            reset();
            return;
        }
        outgoing_ = old.props().child;
        outgoingKey_ = old.props().activeTab;
        direction_ = (*i < *j ? 1.0 : -1.0) * (rtl_ ? -1.0 : 1.0);
        controller_->setValue(0);
        const int generation = ++generation_;
        ui::Scheduler::instance().addPostFrameCallback([this, generation, token = alive_.token()](ui::Duration) {
            if (!token || !mounted() || generation != generation_) return;
            (void)controller_->forward();
        });
    }

    void dispose() override {
        alive_.kill();
        ui::runAndClear(removeStatus_);
        progress_.reset();
        controller_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        if (routeMotion_ || !narrow_) return p.child;
        const bool tickers = ui::TickerMode::of(context);
        std::vector<ui::ViewPtr> children;
        if (outgoing_) {
            ui::ViewPtr page = buildPage(outgoingKey_, outgoing_, false, tickers);
            if (p.shrinkWrap) page = ui::make<ui::Positioned>({.left = 0, .top = 0, .right = 0, .child = page});
            children.push_back(page);
        }
        children.push_back(buildPage(p.activeTab, p.child, true, tickers));
        return ui::make<ui::ClipRect>(
            {.child = ui::make<ui::Stack>({.fit = p.shrinkWrap ? ui::StackFit::loose : ui::StackFit::expand,
                                           .children = std::move(children)})});
    }

private:
    ui::ViewPtr buildPage(const std::string& key, ui::ViewPtr child, bool incoming, bool tickers) {
        ui::AnimationPtr<double> animation =
            outgoing_ ? progress_ : std::make_shared<ui::AlwaysStoppedAnimation<double>>(1.0);
        ui::ViewPtr page = ui::make<HubTabBodySlide>(
            {.animation = animation, .direction = direction_, .incoming = incoming, .child = std::move(child)});
        page = ui::make<ui::TickerMode>({.enabled = incoming && tickers, .child = page});
        page = ui::make<ui::IgnorePointer>({.ignoring = !incoming, .child = page});
        page = ui::make<ui::ExcludeSemantics>({.excluding = !incoming, .child = page});
        return ui::make<ui::KeyedSubtree>({.child = page, .key = ui::ValueKey(key)});
    }

    void reset() {
        ++generation_;
        controller_->stop();
        controller_->setValue(1);
        outgoing_ = nullptr;
        outgoingKey_.clear();
    }

    std::shared_ptr<ui::AnimationController> controller_;
    ui::AnimationPtr<double> progress_;
    ui::Remover removeStatus_;
    ui::ViewPtr outgoing_;
    std::string outgoingKey_;
    double direction_ = 1;
    bool enabled_ = false;
    bool narrow_ = false;
    bool routeMotion_ = false;
    bool rtl_ = false;
    std::vector<std::string> order_;
    int generation_ = 0;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HubTabBodyTransition::createState() const {
    return std::make_unique<HubTabBodyTransitionState>();
}

}  // namespace hv
