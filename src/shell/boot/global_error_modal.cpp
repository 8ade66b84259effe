#include "src/shell/boot/global_error_modal.h"

#include "src/i18n/i18n.h"
#include "src/shell/boot/declarative_modal.h"
#include "src/shell/boot/error_dialog.h"
#include "src/state/error_modal.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

// The current error's dialog, or nothing between errors.
class CurrentErrorDialog final : public ui::ConsumerView {
public:
    CurrentErrorDialog() : ConsumerView(ui::Key{}) {}
    ui::ViewPtr build(ui::BuildContext&, ui::ViewRef& ref) const override {
        const auto current =
            ref.watch(errorModalProvider.select([](const ErrorModalState& s) { return s.current; }));
        if (!current) return ui::make<ui::SizedBox>({});
        auto notifier = ref.read(errorModalProvider.notifier());
        return ui::make<ErrorDialog>(
            {.error = *current, .onClose = [notifier] { notifier->dismissCurrent(); }});
    }
};

class GlobalErrorModalState final : public ui::ConsumerState<GlobalErrorModal> {
public:
    void dispose() override { alive_.kill(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto current =
            ref().watch(errorModalProvider.select([](const ErrorModalState& s) { return s.current; }));
        const bool open = current.has_value();
        if (open != lastReported_) {
            lastReported_ = open;
            ui::Scheduler::instance().addPostFrameCallback(
                [this, token = alive_.token(), open](ui::Duration) {
                    if (token && view().props().onOpenChanged) view().props().onOpenChanged(open);
                });
        }
        auto notifier = ref().read(errorModalProvider.notifier());
        std::optional<std::string> label;
        if (current)
            label = translate("shared.closeDialognameDialog", {{"dialogName", current->titleText()}});
        return ui::make<DeclarativeModal>({
            .open = open,
            .onClose = [notifier] { notifier->dismissCurrent(); },
            .builder = [](ui::BuildContext&) -> ui::ViewPtr {
                return std::make_shared<const CurrentErrorDialog>();
            },
            .dismissible = true,
            .busy = false,
            .label = label,
            .animate = false,
            .id = std::string("global-error-modal"),
        });
    }

private:
    bool lastReported_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> GlobalErrorModal::createState() const {
    return std::make_unique<GlobalErrorModalState>();
}

}  // namespace hv
