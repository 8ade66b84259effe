#include "src/nav/stack_navigator_view.h"

#include <set>
#include <utility>
#include <vector>

#include "src/nav/club_only_route.h"
#include "src/nav/directional_entrance.h"
#include "src/nav/navigation_handle.h"
#include "src/nav/page_holds.h"
#include "src/nav/placeholder_screen.h"
#include "src/nav/route_guards.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

// Whether an entry of the stack hosted by `entry` (at any depth) holds unsaved changes.
bool childHoldsUnsavedChanges(const StackEntry& entry) {
    const auto& child = entry.child();
    if (!child) return false;
    for (const auto& e : child->entries()) {
        if (RouteGuards::holdsUnsavedChanges(*e) || childHoldsUnsavedChanges(*e)) return true;
    }
    return false;
}

// The page's view storage (scroll offsets and the like) lives in its entry's bucket, so a page built
// again from the same entry finds it.
std::shared_ptr<ui::PageStorageBucket> storageOf(const StackEntry& entry) {
    static const std::string kKey = "page-storage";
    const PageBucketPtr& bucket = entry.bucket();
    const std::any stored = bucket->read(kKey);
    if (const auto* found = std::any_cast<std::shared_ptr<ui::PageStorageBucket>>(&stored)) return *found;
    auto made = std::make_shared<ui::PageStorageBucket>();
    bucket->write(kKey, made);
    return made;
}

struct PageBodyProps {
    std::shared_ptr<StackEntry> entry = nullptr;
    std::shared_ptr<const HvNavigation> navigation = nullptr;
    HvStackRouteInfo info = {};
    HvScreenBuilder builder = nullptr;
    HvPageLayout pageLayout = nullptr;
    ui::Key key = {};
};

// One page's content: rebuilt when its entry notifies (params, title) or its visibility changes.
class PageBody final : public ui::StatefulView {
public:
    using Props = PageBodyProps;
    explicit PageBody(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class PageBodyState final : public ui::State<PageBody> {
public:
    void initState() override {
        const auto& entry = view().props().entry;
        auto rebuild = [this, alive = alive_] {
            if (*alive && mounted()) setState();
        };
        stopEntry_ = entry->addListener(rebuild);
        stopVisible_ = entry->isVisible().addListener(rebuild);
    }
    void dispose() override {
        *alive_ = false;
        ui::runAndClear(stopEntry_);
        ui::runAndClear(stopVisible_);
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const auto& entry = p.entry;
        ui::ViewPtr screen;
        if (p.builder) {
            screen = p.builder(context, HvScreenContext{.route = HvRoute{.name = entry->screen(),
                                                                         .params = entry->params(),
                                                                         .path = entry->path()},
                                                        .navigation = p.navigation});
        } else {
            screen = ui::make<PlaceholderScreen>({.screen = entry->screen(), .explicitTitle = entry->title()});
        }
        if (p.info.clubOnly) screen = ui::make<ClubOnlyRoute>({.navigation = p.navigation, .child = screen});
        if (!p.info.transparent && p.pageLayout) screen = p.pageLayout(context, entry, p.navigation, screen);
        const bool transparent = p.info.transparent;
        screen = ui::make<DirectionalEntrance>(
            {.entry = entry, .shouldAnimate = [transparent](const StackEntry&) { return !transparent; }, .child = screen});
        screen = ui::make<ui::TickerMode>({.enabled = entry->isVisible().value(), .child = screen});
        screen = ui::make<HvRouteScope>({.entry = entry, .navigation = p.navigation, .child = screen});
        return ui::make<ui::PageStorage>({.bucket = storageOf(*entry), .child = screen});
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopEntry_;
    ui::Remover stopVisible_;
};

std::unique_ptr<ui::StateBase> PageBody::createState() const { return std::make_unique<PageBodyState>(); }

class StackNavigatorState final : public ui::State<HvStackNavigator> {
public:
    void initState() override { attach(); }

    void didUpdateView(const HvStackNavigator& oldView) override {
        if (oldView.props().controller == view().props().controller) return;
        if (oldView.props().controller) oldView.props().controller->clearPending();
        detach();
        pageCache_.clear();
        attach();
    }

    void dispose() override {
        *alive_ = false;
        if (view().props().controller) view().props().controller->clearPending();
        detach();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const auto& stack = p.controller;
        const std::vector<std::shared_ptr<StackEntry>> entries = stack->entries();

        // 1-2. Forget what belongs to entries that left; listen to every entry's guards.
        std::set<std::string> inUse;
        for (const auto& e : entries) inUse.insert(e->key());
        std::erase_if(pageCache_, [&](const auto& item) { return !inUse.count(item.first); });
        for (auto it = guardListeners_.begin(); it != guardListeners_.end();) {
            if (inUse.count(it->first)) {
                ++it;
            } else {
                ui::runAndClear(it->second);
                it = guardListeners_.erase(it);
            }
        }
        for (const auto& e : entries) {
            if (guardListeners_.count(e->key())) continue;
            guardListeners_[e->key()] = RouteGuards::of(*e).addListener([this, alive = alive_] {
                if (*alive) onGuardChanged();
            });
        }

        // 3. Which pages are built.
        const int depth = p.keepBuiltDepth.value_or(1);
        std::set<std::string> built;
        int level = 0;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const StackEntry& e = **it;
            if (level < depth || pageIsHeld(e) || RouteGuards::holdsUnsavedChanges(e) || childHoldsUnsavedChanges(e)) {
                built.insert(e.key());
            }
            if (!infoOf(e.screen()).transparent) ++level;
        }

        // 4. One page per entry, bottom first.
        std::vector<ui::PagePtr> pages;
        pages.reserve(entries.size());
        for (const auto& e : entries) {
            const HvStackRouteInfo info = infoOf(e->screen());
            ui::ViewPtr child;
            if (built.count(e->key())) {
                auto& cached = pageCache_[e->key()];
                if (!cached) cached = bodyFor(e, info);
                child = cached;
            } else {
                child = ui::SizedBox::shrink();
            }
            pages.push_back(std::make_shared<ui::TransitionPage>(ui::TransitionPage::Props{
                .key = ui::ValueKey<std::string>(e->key()),
                .name = e->screen(),
                .canPop = !RouteGuards::holdsUnsavedChanges(*e),
                .onPopInvoked =
                    [weak = std::weak_ptr(stack), key = e->key()](bool didPop, const std::any&) {
                        if (didPop) return;
                        if (const auto s = weak.lock()) s->platformPop(key);
                    },
                .child = child,
                .transitionDuration = ui::Duration(0),
                .reverseTransitionDuration = ui::Duration(0),
                .opaque = !info.transparent,
            }));
        }

        // 5. The inner navigator.
        ui::ViewPtr navigator = ui::make<ui::Navigator>({
            .pages = std::move(pages),
            .onDidRemovePage =
                [weak = std::weak_ptr(stack)](const ui::PagePtr& page) {
                    const auto s = weak.lock();
                    if (!s) return;
                    for (const auto& e : s->entries()) {
                        if (page->key() == ui::ValueKey<std::string>(e->key())) {
                            s->removeEntry(e->key());
                            return;
                        }
                    }
                },
            .routeTraversalEdgeBehavior = ui::TraversalEdgeBehavior::stop,
            .key = navigatorKey_,
        });
        if (!p.pageBackground) return navigator;
        return ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = {p.pageBackground(context), navigator}});
    }

private:
    HvStackRouteInfo infoOf(const std::string& screen) const {
        const auto& routeInfo = view().props().routeInfo;
        return routeInfo ? routeInfo(screen) : HvStackRouteInfo{};
    }

    ui::ViewPtr bodyFor(const std::shared_ptr<StackEntry>& entry, const HvStackRouteInfo& info) const {
        const auto& p = view().props();
        const auto found = p.screenBuilders.find(entry->screen());
        HvScreenBuilder builder = found == p.screenBuilders.end()
                                      ? HvScreenRegistry::lookup(entry->screen(), p.navigatorName)
                                      : found->second;
        return ui::make<PageBody>({
            .entry = entry,
            .navigation = std::make_shared<HvNavigation>(entry, p.controller),
            .info = info,
            .builder = std::move(builder),
            .pageLayout = p.pageLayout,
            .key = ui::ValueKey<std::string>(pageBodyKeyFor(entry->key())),
        });
    }

    void attach() {
        const auto& stack = view().props().controller;
        if (!stack) return;
        lastTop_ = stack->topEntry();
        auto onChange = [this, alive = alive_] {
            if (*alive) onChanged();
        };
        auto onGuard = [this, alive = alive_] {
            if (*alive) onGuardChanged();
        };
        stopStack_ = stack->addListener(onChange);
        stopGuards_ = RouteGuards::anyChange().addListener(onGuard);
        stopHolds_ = pageHoldsChanged().addListener(onGuard);
    }

    void detach() {
        ui::runAndClear(stopStack_);
        ui::runAndClear(stopGuards_);
        ui::runAndClear(stopHolds_);
        for (auto& [key, remover] : guardListeners_) ui::runAndClear(remover);
        guardListeners_.clear();
    }

    // Every stack change rebuilds the page list (entries below the top may have come or gone); the
    // bodies of unchanged entries come from the cache.
    void onChanged() {
        if (!mounted()) return;
        lastTop_ = view().props().controller->topEntry();
        setState();
    }

    void onGuardChanged() {
        if (!mounted()) return;
        ui::Scheduler& scheduler = ui::Scheduler::instance();
        if (scheduler.phase() == ui::SchedulerPhase::persistentCallbacks) {
            scheduler.addPostFrameCallback([this, alive = alive_](ui::Duration) {
                if (*alive) onChanged();
            });
            scheduler.scheduleFrame();
            return;
        }
        setState();
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<StackEntry> lastTop_;
    std::map<std::string, ui::ViewPtr> pageCache_;
    std::map<std::string, ui::Remover> guardListeners_;
    ui::Remover stopStack_;
    ui::Remover stopGuards_;
    ui::Remover stopHolds_;
    ui::GlobalKey<ui::NavigatorState> navigatorKey_{"stack-navigator"};
};

}  // namespace

std::string pageBodyKeyFor(const std::string& entryKey) { return "page-body-" + entryKey; }

std::unique_ptr<ui::StateBase> HvStackNavigator::createState() const {
    return std::make_unique<StackNavigatorState>();
}

}  // namespace hv
