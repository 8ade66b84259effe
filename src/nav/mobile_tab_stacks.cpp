#include "src/nav/mobile_tab_stacks.h"

#include "src/nav/mobile_tabs.h"
#include "src/nav/stack_controller.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

class TabStacksState final : public ui::State<MobileTabStacks> {
public:
    void initState() override { listen(); }
    void didUpdateView(const MobileTabStacks& oldView) override {
        if (oldView.props().controller != view().props().controller) listen();
    }
    void dispose() override {
        *alive_ = false;
        ui::runAndClear(stopController_);
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        const auto& tabs = *p.controller;
        const MobileTab current = tabs.current();
        const std::optional<MobileTab> mostRecent =
            tabs.recent().empty() ? std::optional<MobileTab>(current) : tabs.recent().front();
        std::vector<ui::ViewPtr> children;
        int index = 0;
        for (const MobileTabInfo& info : mobileTabs()) {
            const ui::Key key = ui::ValueKey<std::string>("mobile-tab-" + std::string(info.legacySegment));
            if (info.tab == current) index = static_cast<int>(children.size());
            if (!tabs.opened().count(info.tab)) {
                children.push_back(ui::SizedBox::shrink(nullptr, key));
                continue;
            }
            const auto& stack = tabs.stackFor(info.tab);
            ui::ViewPtr navigator = ui::make<HvStackNavigator>(
                {.controller = stack,
                 // Tabs in the background keep only the pages that something holds.
                 .keepBuiltDepth = info.tab == mostRecent ? std::nullopt : std::optional<int>(0),
                 .routeInfo = p.routeInfo,
                 .pageLayout = p.pageLayout,
                 .pageBackground = p.pageBackground,
                 .key = p.stackKey ? p.stackKey(*stack) : ui::ValueKey<std::string>("stack-" + stack->id())});
            children.push_back(ui::make<ui::KeyedSubtree>(
                {.child = ui::make<ui::TickerMode>({.enabled = info.tab == current, .child = navigator}), .key = key}));
        }
        return ui::make<MobileTabSwitchMotion>(
            {.index = index,
             .child = ui::make<ui::IndexedStack>({.fit = ui::StackFit::expand, .index = index, .children = children})});
    }

private:
    void listen() {
        ui::runAndClear(stopController_);
        stopController_ = view().props().controller->addListener([this, alive = alive_] {
            if (*alive && mounted()) setState();
        });
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopController_;
};

class SwitchMotionState final : public ui::SingleTickerProviderStateMixin<MobileTabSwitchMotion> {
public:
    void initState() override {
        controller_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.value = 1.0, .duration = ui::milliseconds(140), .vsync = this});
    }
    void didChangeDependencies() override {
        const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context());
        reduceMotion_ = media && media->disableAnimations;
        if (reduceMotion_) controller_->setValue(1.0);
    }
    void didUpdateView(const MobileTabSwitchMotion& oldView) override {
        if (oldView.props().index == view().props().index || reduceMotion_) return;
        controller_->forward(0.0);
    }
    void dispose() override {
        controller_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::ClipRect>(
            {.child = ui::make<ui::RepaintBoundary>(
                 {.child = ui::make<ui::AnimatedBuilder>(
                      {.animation = controller_,
                       .builder =
                           [controller = controller_](ui::BuildContext&, const ui::ViewPtr& child) {
                               return ui::Transform::translate({0, MobileTabSwitchMotion::offsetAt(controller->value())},
                                                               child);
                           },
                       .child = view().props().child})})});
    }

private:
    std::shared_ptr<ui::AnimationController> controller_;
    bool reduceMotion_ = false;
};

}  // namespace

double MobileTabSwitchMotion::offsetAt(double t) {
    if (t >= 1.0) return 0.0;
    return (1.0 - ui::Curves::easeOutCubic->transform(std::max(0.0, t))) * kTabSwitchDistance;
}

std::unique_ptr<ui::StateBase> MobileTabStacks::createState() const { return std::make_unique<TabStacksState>(); }

std::unique_ptr<ui::StateBase> MobileTabSwitchMotion::createState() const {
    return std::make_unique<SwitchMotionState>();
}

}  // namespace hv
