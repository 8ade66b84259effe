#include "toolkit/views/routes.h"

#include <algorithm>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/transitions.h"

namespace ui {

// ------------------------------------------------------------------ Route

Route::Route(RouteSettingsPtr settings) : settings_(std::move(settings)) {}

Route::~Route() {
    // A route dropped without being popped completes with nothing.
    if (!popCompleter_.isCompleted()) popCompleter_.complete(std::any{});
}

std::shared_ptr<const Page> Route::page() const {
    return std::dynamic_pointer_cast<const Page>(settings_);
}

NavigatorState* Route::navigator() const {
    return navigatorToken_ ? navigator_ : nullptr;
}

void Route::setSettings(RouteSettingsPtr settings) {
    if (settings_ == settings) return;
    settings_ = std::move(settings);
    changedInternalState();
}

void Route::install() {
    overlayEntries_ = createOverlayEntries();
}

Future<void> Route::didPush() {
    return Future<void>::value();
}

void Route::didAdd() {}

bool Route::didPop(const std::any& result) {
    didComplete(result);
    return true;
}

void Route::didComplete(const std::any& result) {
    if (!popCompleter_.isCompleted()) popCompleter_.complete(result);
}

void Route::didPopNext(Route&) {}
void Route::didChangeNext(Route*) {}
void Route::didChangePrevious(Route*) {}

void Route::dispose() {
    for (const OverlayEntryPtr& entry : overlayEntries_) entry->remove();
    overlayEntries_.clear();
    if (!popCompleter_.isCompleted()) popCompleter_.complete(std::any{});
}

RoutePopDisposition Route::popDisposition() const {
    if (auto p = page(); p && !p->canPop()) return RoutePopDisposition::doNotPop;
    return isFirst() ? RoutePopDisposition::bubble : RoutePopDisposition::pop;
}

void Route::onPopInvoked(bool didPop, const std::any& result) {
    if (auto p = page()) p->onPopInvoked(didPop, result);
}

bool Route::isCurrent() const {
    NavigatorState* n = navigator();
    return n && n->currentRoute() == this;
}

bool Route::isFirst() const {
    NavigatorState* n = navigator();
    if (!n) return false;
    const std::vector<RoutePtr> present = n->routes();
    return !present.empty() && present.front().get() == this;
}

bool Route::isActive() const {
    NavigatorState* n = navigator();
    if (!n) return false;
    const std::vector<RoutePtr> present = n->routes();
    return std::any_of(present.begin(), present.end(), [this](const RoutePtr& r) { return r.get() == this; });
}

// ------------------------------------------------------------------ TransitionRoute

TransitionRoute::~TransitionRoute() {
    if (removeStatusListener_) removeStatusListener_();
}

AnimationPtr<double> TransitionRoute::animation() const {
    return controller_;
}

bool TransitionRoute::canTransitionTo(const TransitionRoute&) const {
    return true;
}

bool TransitionRoute::canTransitionFrom(const TransitionRoute&) const {
    return true;
}

void TransitionRoute::install() {
    NavigatorState* n = navigator();
    controller_ = std::make_shared<AnimationController>(AnimationControllerOptions{
        .duration = transitionDuration(),
        .reverseDuration = reverseTransitionDuration(),
        .vsync = n,
    });
    removeStatusListener_ =
        controller_->addStatusListener([this](AnimationStatus status) { handleStatusChanged(status); });
    Route::install();
    if (!overlayEntries().empty()) overlayEntries().front()->setMaintainState(maintainState());
}

Future<void> TransitionRoute::didPush() {
    controller_->setDuration(transitionDuration());
    controller_->setReverseDuration(reverseTransitionDuration());
    TickerFuture done = controller_->forward();
    Route::didPush();
    return done.future();
}

void TransitionRoute::didAdd() {
    controller_->setValue(controller_->upperBound());
    Route::didAdd();
}

bool TransitionRoute::didPop(const std::any& result) {
    result_ = result;
    popping_ = true;
    controller_->setReverseDuration(reverseTransitionDuration());
    controller_->reverse();
    return Route::didPop(result);
}

void TransitionRoute::didPopNext(Route& nextRoute) {
    updateSecondaryAnimation(&nextRoute);
    Route::didPopNext(nextRoute);
}

void TransitionRoute::didChangeNext(Route* nextRoute) {
    updateSecondaryAnimation(nextRoute);
    Route::didChangeNext(nextRoute);
}

void TransitionRoute::updateSecondaryAnimation(Route* nextRoute) {
    auto* next = dynamic_cast<TransitionRoute*>(nextRoute);
    if (next && next->controller_ && canTransitionTo(*next) && next->canTransitionFrom(*this)) {
        secondary_->setParent(next->controller_);
    } else {
        secondary_->setParent(nullptr);
    }
}

void TransitionRoute::handleStatusChanged(AnimationStatus status) {
    const std::vector<OverlayEntryPtr>& entries = overlayEntries();
    switch (status) {
        case AnimationStatus::completed:
            // Fully in: an opaque route now hides what lies below (and mutes its tickers).
            if (!entries.empty()) entries.front()->setOpaque(opaque());
            break;
        case AnimationStatus::forward:
        case AnimationStatus::reverse:
            if (!entries.empty()) entries.front()->setOpaque(false);
            break;
        case AnimationStatus::dismissed:
            // Fully out after a pop: the navigator can drop it.
            if (popping_) {
                if (NavigatorState* n = navigator()) n->finalizeRoute(*this);
            }
            break;
    }
}

void TransitionRoute::dispose() {
    if (removeStatusListener_) removeStatusListener_();
    removeStatusListener_ = nullptr;
    // Views of the route may still hold the controller for the rest of the frame: stop it, keep it.
    if (controller_) controller_->stop(false);
    secondary_->setParent(nullptr);
    Route::dispose();
}

// ------------------------------------------------------------------ the modal scope

namespace {

// What descendants of a modal route's page learn with ModalRoute::of.
class ModalScopeStatus final : public InheritedView {
public:
    ModalScopeStatus(std::shared_ptr<ModalRoute> route, bool isCurrent, bool canPop, ViewPtr child)
        : InheritedView(Key{}, std::move(child)), route_(std::move(route)), isCurrent_(isCurrent), canPop_(canPop) {}
    ModalRoute* route() const { return route_.get(); }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        const auto& o = static_cast<const ModalScopeStatus&>(oldView);
        return o.route_ != route_ || o.isCurrent_ != isCurrent_ || o.canPop_ != canPop_;
    }

private:
    // Keeps the route alive while views below can still ask for it.
    std::shared_ptr<ModalRoute> route_;
    bool isCurrent_;
    bool canPop_;
};

struct ModalScopeProps {
    std::shared_ptr<ModalRoute> route = nullptr;
    Key key = {};
};

class ModalScope final : public StatefulView {
public:
    using Props = ModalScopeProps;
    explicit ModalScope(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace

class ModalScopeState final : public State<ModalScope> {
public:
    void initState() override {
        route()->scope_ = this;
        listen();
    }
    void didUpdateView(const ModalScope& oldView) override {
        if (oldView.props().route != view().props().route) {
            if (oldView.props().route->scope_ == this) oldView.props().route->scope_ = nullptr;
            route()->scope_ = this;
            listen();
        }
    }
    void dispose() override {
        if (removeStatus_) removeStatus_();
        if (route()->scope_ == this) route()->scope_ = nullptr;
    }
    void refresh() {
        if (mounted()) setState();
    }
    ViewPtr build(BuildContext&) override {
        const std::shared_ptr<ModalRoute> r = view().props().route;
        const AnimationPtr<double> animation = r->animation();
        const AnimationPtr<double> secondary = r->secondaryAnimation();
        const std::weak_ptr<ModalRoute> weak = r;
        // Built once per route state; the transitions below rebuild around it on every tick.
        ViewPtr page = make<RepaintBoundary>({.child = make<Builder>({.builder = [weak, animation, secondary](
                                                                         BuildContext& context) -> ViewPtr {
            auto route = weak.lock();
            return route ? route->buildPage(context, animation, secondary) : nullptr;
        }})});
        ViewPtr transitions = make<ListenableBuilder>(
            {.listenable = Listenable::merge({animation, secondary}),
             .builder = [weak, animation, secondary](BuildContext& context, const ViewPtr& child) -> ViewPtr {
                 auto route = weak.lock();
                 if (!route) return child;
                 // A route on its way out takes no more input.
                 return make<IgnorePointer>(
                     {.ignoring = animation->status() == AnimationStatus::reverse,
                      .child = route->buildTransitions(context, animation, secondary, child)});
             },
             .child = page});
        TraversalEdgeBehavior edge = TraversalEdgeBehavior::closedLoop;
        if (NavigatorState* n = r->navigator()) edge = n->props().routeTraversalEdgeBehavior;
        r->focusScopeNode()->setTraversalEdgeBehavior(edge);
        return std::make_shared<const ModalScopeStatus>(
            r, r->isCurrent(), r->navigator() && r->navigator()->canPop(),
            make<Semantics>({.container = true,
                             .explicitChildNodes = true,
                             .scopesRoute = true,
                             .child = make<FocusScope>({.node = r->focusScopeNode(),
                                                        .traversalEdgeBehavior = edge,
                                                        .child = make<RepaintBoundary>({.child = transitions})})}));
    }

private:
    ModalRoute* route() const { return view().props().route.get(); }
    void listen() {
        if (removeStatus_) removeStatus_();
        removeStatus_ = nullptr;
        if (auto animation = route()->animation()) {
            removeStatus_ = animation->addStatusListener([this](AnimationStatus) { refresh(); });
        }
    }
    Remover removeStatus_;
};

std::unique_ptr<StateBase> ModalScope::createState() const {
    return std::make_unique<ModalScopeState>();
}

// ------------------------------------------------------------------ ModalRoute

ModalRoute::~ModalRoute() = default;

ModalRoute* ModalRoute::of(BuildContext& context) {
    const auto* status = context.dependOnInheritedViewOfExactType<ModalScopeStatus>();
    return status ? status->route() : nullptr;
}

ModalRoute* ModalRoute::find(const BuildContext& context) {
    const auto* status = context.getInheritedViewOfExactType<ModalScopeStatus>();
    return status ? status->route() : nullptr;
}

std::vector<OverlayEntryPtr> ModalRoute::createOverlayEntries() {
    std::weak_ptr<ModalRoute> weak = std::static_pointer_cast<ModalRoute>(shared_from_this());
    auto barrier = OverlayEntry::create({.builder =
                                             [weak](BuildContext& context) -> ViewPtr {
                                                 auto route = weak.lock();
                                                 return route ? route->buildModalBarrier(context) : nullptr;
                                             },
                                         .debugLabel = "barrier"});
    auto scope = OverlayEntry::create({.builder =
                                           [weak](BuildContext&) -> ViewPtr {
                                               auto route = weak.lock();
                                               if (!route) return nullptr;
                                               return make<ModalScope>({.route = route});
                                           },
                                       .maintainState = maintainState(),
                                       .debugLabel = "page"});
    return {barrier, scope};
}

void ModalRoute::install() {
    focusScopeNode_ = std::make_shared<FocusScopeNode>(FocusScopeOptions{.debugLabel = "route"});
    TransitionRoute::install();
}

ViewPtr ModalRoute::buildModalBarrier(BuildContext&) {
    const std::optional<Color> color = barrierColor();
    const AnimationPtr<double> routeAnimation = animation();
    std::weak_ptr<ModalRoute> weak = std::static_pointer_cast<ModalRoute>(shared_from_this());
    const bool dismissible = barrierDismissible();
    const std::string label = barrierLabel();
    const CurvePtr curve = barrierCurve();
    auto barrier = [weak, dismissible, label](std::optional<Color> c) {
        return make<ModalBarrier>({.color = c,
                                   .dismissible = dismissible,
                                   .onDismiss =
                                       [weak] {
                                           auto route = weak.lock();
                                           if (!route || !route->isCurrent()) return;
                                           if (NavigatorState* n = route->navigator()) n->maybePop();
                                       },
                                   .semanticsLabel = label});
    };
    if (!color || color->isTransparent() || !routeAnimation) return barrier(color);
    return make<ListenableBuilder>(
        {.listenable = routeAnimation, .builder = [routeAnimation, color, curve, barrier](BuildContext&, const ViewPtr&) {
             const double t = curve ? curve->transform(std::clamp(routeAnimation->value(), 0.0, 1.0))
                                    : routeAnimation->value();
             return barrier(color->withOpacity(color->opacity() * t));
         }});
}

ViewPtr ModalRoute::buildTransitions(BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&,
                                     ViewPtr child) {
    return child;
}

Remover ModalRoute::registerPopEntry(PopEntry& entry) {
    popEntries_.push_back(&entry);
    std::weak_ptr<Route> weak = shared_from_this();
    PopEntry* raw = &entry;
    return [weak, raw] {
        if (auto route = std::static_pointer_cast<ModalRoute>(weak.lock())) std::erase(route->popEntries_, raw);
    };
}

RoutePopDisposition ModalRoute::popDisposition() const {
    for (const PopEntry* entry : popEntries_) {
        if (!entry->canPop()) return RoutePopDisposition::doNotPop;
    }
    return TransitionRoute::popDisposition();
}

void ModalRoute::onPopInvoked(bool didPop, const std::any& result) {
    const std::vector<PopEntry*> entries = popEntries_;
    for (PopEntry* entry : entries) {
        if (std::find(popEntries_.begin(), popEntries_.end(), entry) != popEntries_.end())
            entry->onPopInvoked(didPop, result);
    }
    TransitionRoute::onPopInvoked(didPop, result);
}

void ModalRoute::changedInternalState() {
    if (scope_) scope_->refresh();
    for (const OverlayEntryPtr& entry : overlayEntries()) entry->markNeedsBuild();
}

void ModalRoute::changedExternalState() {
    if (scope_) scope_->refresh();
}

void ModalRoute::setState(const std::function<void()>& fn) {
    if (fn) fn();
    changedInternalState();
}

void ModalRoute::requestFocusIfWanted() {
    NavigatorState* n = navigator();
    if (n && n->props().requestFocus && focusScopeNode_) focusScopeNode_->requestFocus();
}

Future<void> ModalRoute::didPush() {
    requestFocusIfWanted();
    return TransitionRoute::didPush();
}

void ModalRoute::didAdd() {
    requestFocusIfWanted();
    TransitionRoute::didAdd();
}

void ModalRoute::didPopNext(Route& nextRoute) {
    TransitionRoute::didPopNext(nextRoute);
    changedInternalState();
    if (isCurrent()) requestFocusIfWanted();
}

void ModalRoute::didChangeNext(Route* nextRoute) {
    TransitionRoute::didChangeNext(nextRoute);
    changedInternalState();
}

void ModalRoute::didChangePrevious(Route* previousRoute) {
    TransitionRoute::didChangePrevious(previousRoute);
    changedInternalState();
}

void ModalRoute::dispose() {
    popEntries_.clear();
    scope_ = nullptr;
    TransitionRoute::dispose();
    // The page's focus goes with it (the node detaches with its view; nothing may request it now).
}

bool PageRoute::canTransitionTo(const TransitionRoute& next) const {
    return dynamic_cast<const PageRoute*>(&next) != nullptr;
}

bool PageRoute::canTransitionFrom(const TransitionRoute& previous) const {
    return dynamic_cast<const PageRoute*>(&previous) != nullptr;
}

// ------------------------------------------------------------------ PageRouteBuilder

PageRouteBuilder::PageRouteBuilder(Props props) : PageRoute(props.settings), props_(std::move(props)) {}

ViewPtr PageRouteBuilder::buildPage(BuildContext& context, const AnimationPtr<double>& animation,
                                    const AnimationPtr<double>& secondaryAnimation) {
    if (!props_.pageBuilder) return nullptr;
    if (props_.capturedThemes.empty()) return props_.pageBuilder(context, animation, secondaryAnimation);
    // Built inside the captured themes, so that the page reads them as its opener did.
    const RoutePageBuilder builder = props_.pageBuilder;
    return props_.capturedThemes.wrap(make<Builder>({.builder = [builder, animation, secondaryAnimation](BuildContext& c) {
        return builder(c, animation, secondaryAnimation);
    }}));
}

ViewPtr PageRouteBuilder::buildTransitions(BuildContext& context, const AnimationPtr<double>& animation,
                                           const AnimationPtr<double>& secondaryAnimation, ViewPtr child) {
    if (!props_.transitionsBuilder) return child;
    if ((props_.curve || props_.reverseCurve) && animation) {
        // Made once: the curve direction follows the route's status for the whole of its life.
        if (!curved_) {
            curved_ = std::make_shared<CurvedAnimation>(animation, props_.curve ? props_.curve : Curves::linear,
                                                        props_.reverseCurve);
        }
        return props_.transitionsBuilder(context, curved_, secondaryAnimation, std::move(child));
    }
    return props_.transitionsBuilder(context, animation, secondaryAnimation, std::move(child));
}

// ------------------------------------------------------------------ RawPopupRoute

RawPopupRoute::RawPopupRoute(Props props) : PopupRoute(props.settings), props_(std::move(props)) {}

const AnimationPtr<double>& RawPopupRoute::curvedAnimation() {
    if (!curved_ && animation()) {
        curved_ = std::make_shared<CurvedAnimation>(animation(), props_.curve ? props_.curve : Curves::linear,
                                                    props_.reverseCurve);
    }
    return curved_;
}

ViewPtr RawPopupRoute::buildPage(BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) {
    // The content is built inside the captured themes, so that it reads them as its opener did.
    ViewPtr content;
    if (props_.builder) content = props_.capturedThemes.wrap(make<Builder>({.builder = props_.builder}));
    if (!props_.anchor) return content;
    return make<Align>({.alignment = Alignment::topLeft(),
                        .child = make<TransformFollower>({.link = props_.anchor->link,
                                                          .showWhenUnlinked = false,
                                                          .offset = props_.anchor->offset,
                                                          .targetAnchor = props_.anchor->targetAnchor,
                                                          .followerAnchor = props_.anchor->followerAnchor,
                                                          .child = content})});
}

ViewPtr RawPopupRoute::buildTransitions(BuildContext& context, const AnimationPtr<double>&,
                                        const AnimationPtr<double>& secondaryAnimation, ViewPtr child) {
    const AnimationPtr<double>& curved = curvedAnimation();
    if (props_.transitionBuilder) return props_.transitionBuilder(context, curved, secondaryAnimation, std::move(child));
    return make<FadeTransition>({.opacity = curved, .child = std::move(child)});
}

// ------------------------------------------------------------------ ModalBarrier

ViewPtr ModalBarrier::build(BuildContext&) const {
    ViewPtr fill;
    if (props_.color && !props_.color->isTransparent()) {
        fill = make<ColoredBox>({.color = *props_.color});
    } else {
        fill = make<SizedBox>({.width = kInfinity, .height = kInfinity});
    }
    std::function<void()> dismiss;
    if (props_.dismissible) {
        dismiss = props_.onDismiss;
    }
    ViewPtr barrier = make<GestureDetector>({.onTap = dismiss ? dismiss : [] {},
                                             .behavior = HitTestBehavior::opaque,
                                             .excludeFromSemantics = true,
                                             .child = fill});
    if (props_.dismissible && !props_.semanticsLabel.empty()) {
        return make<Semantics>({.container = true,
                                .label = props_.semanticsLabel,
                                .button = true,
                                .onTap = dismiss,
                                .onDismiss = dismiss,
                                .child = make<ExcludeSemantics>({.child = barrier})});
    }
    return make<ExcludeSemantics>({.child = barrier});
}

// ------------------------------------------------------------------ PopScope

namespace {

class PopScopeState final : public State<PopScope>, public PopEntry {
public:
    void didChangeDependencies() override {
        ModalRoute* route = ModalRoute::of(context());
        if (route == route_) return;
        unregister();
        route_ = route;
        if (route_) remove_ = route_->registerPopEntry(*this);
    }
    void dispose() override { unregister(); }
    ViewPtr build(BuildContext&) override { return view().props().child; }

    bool canPop() const override { return view().props().canPop; }
    void onPopInvoked(bool didPop, const std::any& result) override {
        if (view().props().onPopInvoked) view().props().onPopInvoked(didPop, result);
    }

private:
    void unregister() {
        if (remove_) remove_();
        remove_ = nullptr;
        route_ = nullptr;
    }
    ModalRoute* route_ = nullptr;
    Remover remove_;
};

}  // namespace

std::unique_ptr<StateBase> PopScope::createState() const {
    return std::make_unique<PopScopeState>();
}

UI_INSTANTIATE_MAKE(ModalBarrier);
UI_INSTANTIATE_MAKE(PopScope);

}  // namespace ui
