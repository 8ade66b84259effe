#include "src/nav/club_only_route.h"

#include "src/nav/nav_integration.h"
#include "src/nav/navigation_handle.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

class ClubOnlyRouteState final : public ui::State<ClubOnlyRoute> {
public:
    void initState() override {
        national_ = NavIntegration::isNationalTeamCurrent();
        stopListening_ = national_->addListener([this, alive = alive_] {
            if (*alive && mounted()) setState();
        });
    }
    void dispose() override {
        *alive_ = false;
        if (stopListening_) stopListening_();
        stopListening_ = nullptr;
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        if (!national_->value()) return view().props().child ? view().props().child : ui::SizedBox::shrink();
        scheduleRedirect();
        return ui::SizedBox::shrink();
    }

private:
    void scheduleRedirect() {
        if (redirectPending_) return;
        redirectPending_ = true;
        ui::Scheduler& scheduler = ui::Scheduler::instance();
        scheduler.addPostFrameCallback([this, alive = alive_](ui::Duration) {
            if (!*alive) return;
            redirectPending_ = false;
            if (!mounted() || !national_->value()) return;
            const auto& navigation = view().props().navigation;
            NavIntegration::reportUserError(NavIntegration::translate("team.clubOnlyFeatureUnavailable"));
            if (!navigation || !navigation->entry()) return;
            if (const auto stack = navigation->ownStack()) stack->replace("Home", std::nullopt, navigation->entry()->key());
        });
        scheduler.scheduleFrame();
    }

    std::shared_ptr<ui::ValueNotifier<bool>> national_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ui::Remover stopListening_;
    bool redirectPending_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> ClubOnlyRoute::createState() const { return std::make_unique<ClubOnlyRouteState>(); }

}  // namespace hv
