#include "src/nav/directional_entrance.h"

#include <algorithm>

#include "src/nav/stack_entry.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

const ui::Cubic& entranceCurve() {
    static const ui::Cubic curve(0.33, 1.0, 0.68, 1.0);
    return curve;
}

class EntranceState final : public ui::SingleTickerProviderStateMixin<DirectionalEntrance> {
public:
    void initState() override {
        controller_ = std::make_shared<ui::AnimationController>(ui::AnimationControllerOptions{
            .value = 1.0, .duration = ui::milliseconds(160), .vsync = this});
        listenTo(view().props().entry);
    }

    void didChangeDependencies() override {
        if (started_) return;
        started_ = true;
        const auto& entry = view().props().entry;
        if (entry && entry->isFocused().value()) play();
    }

    void didUpdateView(const DirectionalEntrance& oldView) override {
        // A new entry: no entrance for the swap itself.
        if (oldView.props().entry != view().props().entry) listenTo(view().props().entry);
    }

    void dispose() override {
        ui::runAndClear(stopListening_);
        *alive_ = false;
        controller_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& /*context*/) override {
        return ui::make<ui::AnimatedBuilder>(
            {.animation = controller_,
             .builder =
                 [controller = controller_, distance = distance_](ui::BuildContext&, const ui::ViewPtr& child) {
                     const double t = controller->value();
                     return ui::make<ui::Opacity>(
                         {.opacity = DirectionalEntrance::opacityAt(t),
                          .child = ui::Transform::translate({DirectionalEntrance::offsetAt(t, distance), 0}, child)});
                 },
             .child = ui::make<ui::RepaintBoundary>({.child = view().props().child})});
    }

private:
    void listenTo(const std::shared_ptr<StackEntry>& entry) {
        ui::runAndClear(stopListening_);
        if (!entry) return;
        seenSerial_ = entry->focusCount().value();
        stopListening_ = entry->focusCount().addListener([this, alive = alive_, weak = std::weak_ptr(entry)] {
            const auto e = weak.lock();
            if (!*alive || !e) return;
            if (e->focusCount().value() == seenSerial_) return;
            seenSerial_ = e->focusCount().value();
            play();
        });
    }

    void play() {
        controller_->stop();
        const int run = ++run_;
        const auto& p = view().props();
        if (!p.entry) {
            controller_->setValue(1.0);
            return;
        }
        const ScreenTransitionDirection direction = p.entry->direction();
        const ui::MediaQueryData* media = mounted() ? ui::MediaQuery::maybeOf(context()) : nullptr;
        const bool reduceMotion = media && media->disableAnimations;
        if (direction == ScreenTransitionDirection::none || reduceMotion ||
            (p.shouldAnimate && !p.shouldAnimate(*p.entry))) {
            controller_->setValue(1.0);
            return;
        }
        const double distance = direction == ScreenTransitionDirection::back ? -kEntranceDistance : kEntranceDistance;
        if (distance != distance_ && mounted()) {
            setState([&] { distance_ = distance; });
        } else {
            distance_ = distance;
        }
        controller_->setValue(0.0);
        ui::Scheduler& scheduler = ui::Scheduler::instance();
        scheduler.addPostFrameCallback([this, alive = alive_, run](ui::Duration) {
            if (*alive && mounted() && run_ == run) controller_->forward();
        });
        scheduler.scheduleFrame();
    }

    std::shared_ptr<ui::AnimationController> controller_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopListening_;
    std::int64_t seenSerial_ = 0;
    double distance_ = 0.0;
    bool started_ = false;
    int run_ = 0;
};

}  // namespace

double DirectionalEntrance::opacityAt(double t) {
    return 0.4 + 0.6 * entranceCurve().transform(std::clamp(t, 0.0, 1.0));
}

double DirectionalEntrance::offsetAt(double t, double distance) {
    if (t >= 1.0) return 0.0;
    return distance * (1.0 - entranceCurve().transform(std::clamp(t, 0.0, 1.0)));
}

std::unique_ptr<ui::StateBase> DirectionalEntrance::createState() const {
    return std::make_unique<EntranceState>();
}

}  // namespace hv
