#include "src/nav/router_delegate.h"

#include "src/i18n/i18n.h"
#include "src/nav/app_navigation.h"
#include "src/nav/mobile_tab_stacks.h"
#include "src/nav/mobile_tabs.h"
#include "src/nav/route_table.h"
#include "src/nav/stack_controller.h"
#include "src/nav/window_title.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/views/back_action.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/route_information.h"

namespace hv {

std::string startLocationFromArguments(const std::vector<std::string>& arguments) {
    const std::string option = "--location";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind(option + "=", 0) == 0) {
            const std::string value = argument.substr(option.size() + 1);
            return value.empty() ? "/" : value;
        }
        if (argument == option && i + 1 < arguments.size() && !arguments[i + 1].empty()) return arguments[i + 1];
    }
    return "/";
}

std::optional<HvNavState> mainStateOf(const HvNavState& state) {
    for (const HvRoute& route : state.routes) {
        if (route.name != "AppContent") continue;
        if (!route.state) return std::nullopt;
        const HvRoute* main = route.state->focused();
        if (!main || main->name != "Main" || !main->state) return std::nullopt;
        return *main->state;
    }
    return std::nullopt;
}

std::optional<HvRoute> teamCreateRouteOf(const HvNavState& state) {
    const HvRoute* focused = state.focused();
    if (!focused || focused->name != "TeamCreate") return std::nullopt;
    return *focused;
}

HvRouterDelegate::HvRouterDelegate(std::shared_ptr<HvAppNavigation> navigation, OuterBuilder outerBuilder,
                                   ShellBuilder shellBuilder, HvPageLayout pageLayout)
    : navigation_(std::move(navigation)),
      outerBuilder_(std::move(outerBuilder)),
      shellBuilder_(std::move(shellBuilder)),
      pageLayout_(std::move(pageLayout)),
      seenGeneration_(navigation_->generation()),
      seenPhoneLayout_(navigation_->useMobileTabs()) {
    stopNavigation_ = navigation_->addListener([this, alive = alive_] {
        if (*alive) onNavigationChanged();
    });
    // The title follows the language too.
    stopLocale_ = I18n::instance().addListener([this, alive = alive_] {
        if (*alive) applyTitle();
    });
}

HvRouterDelegate::~HvRouterDelegate() {
    *alive_ = false;
    ui::runAndClear(stopNavigation_);
    ui::runAndClear(stopLocale_);
}

void HvRouterDelegate::dispose() {
    if (disposed_) return;
    disposed_ = true;
    *alive_ = false;
    ui::runAndClear(stopNavigation_);
    ui::runAndClear(stopLocale_);
    teamCreateRoute_.dispose();
    ChangeNotifier::dispose();
}

HvNavLocation HvRouterDelegate::currentLocation() const {
    return HvNavLocation{.location = navigation_->currentPath()};
}

void HvRouterDelegate::setInitialRoutePath(const HvNavLocation& location) {
    if (location.state) {
        if (auto teamCreate = teamCreateRouteOf(*location.state)) teamCreateRoute_.setValue(std::move(teamCreate));
        if (auto main = mainStateOf(*location.state)) navigation_->applyRoute(main);
    }
    applyTitle();
}

void HvRouterDelegate::setNewRoutePath(const HvNavLocation& location) {
    // A location that matched no pattern changes nothing.
    if (!location.state) return;
    if (auto teamCreate = teamCreateRouteOf(*location.state)) {
        teamCreateRoute_.setValue(std::move(teamCreate));
        return;
    }
    if (auto main = mainStateOf(*location.state)) navigation_->applyRoute(main, /*forward*/ true);
}

ui::Future<bool> HvRouterDelegate::popRoute() {
    const auto self = shared_from_this();
    ui::NavigatorState* navigator = rootNavigatorKey_.currentState();
    if (navigator && navigator->mounted() && navigator->canPop()) {
        auto asked = navigator->maybePop();
        const bool popped = co_await asked;
        if (popped) co_return true;
    }
    co_return self->navigation_->goBack();
}

HvStackRouteInfo HvRouterDelegate::routeInfo(const std::string& screen) const {
    const HvRouteDef* def = navigation_->routeTable().find(screen);
    if (!def) return {};
    return HvStackRouteInfo{.transparent = def->transparent, .clubOnly = def->clubOnly};
}

void HvRouterDelegate::onNavigationChanged() {
    // Navigation inside the stacks does not concern the router; a layout switch does (the router
    // rebuilds and reports the location).
    if (navigation_->generation() != seenGeneration_ || navigation_->useMobileTabs() != seenPhoneLayout_) {
        seenGeneration_ = navigation_->generation();
        seenPhoneLayout_ = navigation_->useMobileTabs();
        notifyListeners();
    }
    applyTitle();
}

void HvRouterDelegate::applyTitle() { applyWindowTitle(*navigation_); }

void HvRouterDelegate::checkLayout(ui::BuildContext& context) {
    const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context);
    if (!media) return;
    const double width = media->size.width;
    if (width <= 0) return;  // minimised
    const bool phone = width < kWideLayoutMinWidth;  // a width that is not a number counts as wide
    if (phone == navigation_->useMobileTabs() || layoutSwitchPending_) return;
    layoutSwitchPending_ = true;
    ui::Scheduler& scheduler = ui::Scheduler::instance();
    scheduler.addPostFrameCallback([this, alive = alive_, phone](ui::Duration) {
        if (!*alive) return;
        layoutSwitchPending_ = false;
        navigation_->setUseMobileTabs(phone);
    });
    scheduler.scheduleFrame();
}

ui::ViewPtr HvRouterDelegate::build(ui::BuildContext& context) {
    checkLayout(context);
    auto routeInfo = [weak = weak_from_this()](const std::string& screen) {
        const auto self = weak.lock();
        return self ? self->routeInfo(screen) : HvStackRouteInfo{};
    };
    // A new layout generation builds a fresh subtree.
    const std::string generation = "@" + std::to_string(navigation_->generation());
    ui::ViewPtr content;
    if (const auto& tabs = navigation_->tabs()) {
        content = ui::make<MobileTabStacks>(
            {.controller = tabs,
             .routeInfo = routeInfo,
             .pageLayout = pageLayout_,
             .stackKey = [generation](const NavigationStackController& stack) -> ui::Key {
                 return ui::ValueKey<std::string>("stack-" + stack.id() + generation);
             },
             .key = ui::ValueKey<std::string>("mobile-tabs" + generation)});
    } else {
        const auto& stack = navigation_->rootStack();
        content = ui::make<HvStackNavigator>({.controller = stack,
                                              .routeInfo = routeInfo,
                                              .pageLayout = pageLayout_,
                                              .key = ui::ValueKey<std::string>("stack-" + stack->id() + generation)});
    }
    ui::ViewPtr shell = shellBuilder_ ? shellBuilder_(context, navigation_, content) : content;
    auto page = std::make_shared<ui::TransitionPage>(ui::TransitionPage::Props{
        .key = ui::ValueKey<std::string>("hv-shell"),
        .child = shell,
        .transitionDuration = ui::Duration(0),
        .reverseTransitionDuration = ui::Duration(0),
    });
    ui::ViewPtr navigator = ui::make<ui::Navigator>({.pages = {page},
                                                     .onDidRemovePage = [](const ui::PagePtr&) {},
                                                     .clipBehavior = ui::Clip::none,
                                                     .routeTraversalEdgeBehavior = ui::TraversalEdgeBehavior::stop,
                                                     .key = rootNavigatorKey_});
    return outerBuilder_ ? outerBuilder_(context, navigator) : navigator;
}

namespace {

class RouterState final : public ui::State<HvRouter> {
public:
    void initState() override {
        const auto& p = view().props();
        parser_ = std::make_unique<HvRouteInformationParser>(p.delegate->navigation()->routeTable());
        p.delegate->setInitialRoutePath(parser_->parse(p.provider->value()));
        stopProvider_ = p.provider->addListener([this, alive = alive_] {
            if (!*alive) return;
            view().props().delegate->setNewRoutePath(parser_->parse(view().props().provider->value()));
        });
        stopDelegate_ = p.delegate->addListener([this, alive = alive_] {
            if (!*alive || !mounted()) return;
            const auto& props = view().props();
            props.provider->routerReportsNewRouteInformation(parser_->restore(props.delegate->currentLocation()));
            setState();
        });
        stopBack_ = ui::BackActionDispatcher::instance().addHandler([weak = std::weak_ptr(p.delegate)] {
            const auto delegate = weak.lock();
            return delegate ? delegate->popRoute() : ui::Future<bool>::value(false);
        });
        // Alt+Left is the desktop's back key, beside Escape and the mouse's back button.
        stopAltLeft_ = ui::FocusManager::instance().addLateKeyEventHandler([](const ui::KeyEvent& event) {
            const ui::ModifierState& m = event.modifiers;
            if (!event.isDown() || event.logicalKey != ui::LogicalKey::arrowLeft) return false;
            if (!m.alt() || m.shift() || m.control() || m.meta()) return false;
            ui::BackActionDispatcher::instance().dispatch().ignore();
            return true;
        });
    }
    void dispose() override {
        *alive_ = false;
        ui::runAndClear(stopProvider_);
        ui::runAndClear(stopDelegate_);
        ui::runAndClear(stopBack_);
        ui::runAndClear(stopAltLeft_);
    }
    ui::ViewPtr build(ui::BuildContext& context) override { return view().props().delegate->build(context); }

private:
    std::unique_ptr<HvRouteInformationParser> parser_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopProvider_;
    ui::Remover stopDelegate_;
    ui::Remover stopBack_;
    ui::Remover stopAltLeft_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvRouter::createState() const { return std::make_unique<RouterState>(); }

}  // namespace hv
