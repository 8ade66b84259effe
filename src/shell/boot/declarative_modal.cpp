#include "src/shell/boot/declarative_modal.h"

#include "src/design_system/controls/modal_route.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/routes.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

// The latest configuration of the modal; the open route's page follows it.
class ModalConfig final : public ui::ChangeNotifier {
public:
    explicit ModalConfig(DeclarativeModalProps props) : props_(std::move(props)) {}
    const DeclarativeModalProps& props() const { return props_; }
    void set(DeclarativeModalProps props) {
        props_ = std::move(props);
        notifyListeners();
    }

private:
    DeclarativeModalProps props_;
};

void requestClose(const DeclarativeModalProps& props) {
    if (props.busy || !props.onClose) return;
    props.onClose();
}

ui::ViewPtr modalPage(const std::shared_ptr<ModalConfig>& config) {
    return ui::make<ui::ListenableBuilder>({
        .listenable = config,
        .builder = [config](ui::BuildContext& context, const ui::ViewPtr&) -> ui::ViewPtr {
            const DeclarativeModalProps& p = config->props();
            ui::ViewPtr content = p.builder ? p.builder(context) : ui::ViewPtr(ui::make<ui::SizedBox>({}));
            if (p.width) content = ui::make<ui::SizedBox>({.width = *p.width, .child = content});
            // Every pop of the route is refused and turned into a close request for the owner.
            content = ui::make<ui::PopScope>({
                .canPop = false,
                .onPopInvoked =
                    [weak = std::weak_ptr<ModalConfig>(config)](bool didPop, const std::any&) {
                        auto current = weak.lock();
                        if (!didPop && current) requestClose(current->props());
                    },
                .child = content,
            });
            return ui::make<ui::Semantics>({.container = true,
                                            .explicitChildNodes = true,
                                            .identifier = p.id.value_or(""),
                                            .label = p.label.value_or(""),
                                            .child = content});
        },
    });
}

class DeclarativeModalState final : public ui::State<DeclarativeModal> {
public:
    void initState() override {
        if (view().props().open) scheduleSync();
    }

    void didUpdateView(const DeclarativeModal& old) override {
        if (old.props().open != view().props().open) scheduleSync();
        if (!config_) return;
        if (!shown_ && !closing_) {
            config_->set(view().props());
            return;
        }
        if (configPending_) return;
        configPending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            configPending_ = false;
            config_->set(view().props());
        });
    }

    void dispose() override {
        alive_.kill();
        if (auto route = shown_) {
            shown_.reset();
            // The dialog goes after the frame; the route keeps its configuration until it completes.
            ui::Scheduler::instance().addPostFrameCallback([route](ui::Duration) {
                if (!route->isActive()) return;
                if (ui::NavigatorState* navigator = route->navigator()) {
                    if (route->isCurrent()) {
                        navigator->pop();
                    } else {
                        navigator->removeRoute(*route);
                    }
                }
            });
            ui::Scheduler::instance().scheduleFrame();
        }
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::SizedBox>({.width = 0, .height = 0});
    }

private:
    void scheduleSync() {
        if (syncPending_) return;
        syncPending_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            syncPending_ = false;
            if (!mounted()) return;
            if (view().props().open) {
                openRoute();
            } else {
                closeRoute();
            }
        });
        ui::Scheduler::instance().scheduleFrame();
    }

    void openRoute() {
        if (shown_) return;
        if (!config_) {
            config_ = std::make_shared<ModalConfig>(view().props());
        } else {
            config_->set(view().props());
        }
        ui::NavigatorState* navigator = ui::Navigator::maybeOf(context(), true);
        if (!navigator) return;
        const DeclarativeModalProps& p = view().props();
        HvModalStyle style;
        style.barrierDismissible = p.dismissible;
        style.maxWidth = p.width;
        const bool animated = p.animate && !ui::MediaQuery::disableAnimationsOf(context());
        if (animated) {
            style.animation = {.curve = ui::Curves::easeOutCubic,
                               .duration = ui::milliseconds(250),
                               .reverseCurve = std::make_shared<ui::FlippedCurve>(ui::Curves::easeInSine)};
        } else {
            style.animation = {.duration = ui::Duration(0)};
        }
        auto route = std::make_shared<HvModalRoute>(HvModalRouteProps{
            .builder = [config = config_](ui::BuildContext&) { return modalPage(config); },
            .style = style,
        });
        shown_ = route;
        navigator->push(route);
        route->popped()
            .then([this, token = alive_.token(), weak = std::weak_ptr<HvModalRoute>(route)](const std::any&) {
                if (!token) return;
                auto done = weak.lock();
                if (closing_ && closing_ == done) {
                    closing_.reset();
                    return;
                }
                if (shown_ && shown_ == done) {
                    shown_.reset();
                    removedFromOutside();
                }
            })
            .ignore();
    }

    // The dialog went without its owner clearing the flag (navigation popped it).
    void removedFromOutside() {
        if (!mounted() || !view().props().open) return;
        // A dismissible dialog tells its owner, who may clear the flag or move on to its next item; the
        // sync after the frame shows the dialog again while the flag is still set.
        if (view().props().dismissible && view().props().onClose) view().props().onClose();
        scheduleSync();
    }

    void closeRoute() {
        auto route = std::move(shown_);
        shown_.reset();
        if (!route || !route->isActive()) return;
        closing_ = route;
        ui::NavigatorState* navigator = route->navigator();
        if (!navigator) return;
        if (route->isCurrent()) {
            navigator->pop();
        } else {
            navigator->removeRoute(*route);
        }
    }

    std::shared_ptr<ModalConfig> config_;
    std::shared_ptr<HvModalRoute> shown_;
    std::shared_ptr<HvModalRoute> closing_;
    bool syncPending_ = false;
    bool configPending_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> DeclarativeModal::createState() const {
    return std::make_unique<DeclarativeModalState>();
}

}  // namespace hv
