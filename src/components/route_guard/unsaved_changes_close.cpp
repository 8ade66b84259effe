#include "src/components/route_guard/unsaved_changes_close.h"

#include "src/components/common/notice_confirm.h"
#include "src/components/route_guard/prevent_remove.h"
#include "src/i18n/translate.h"
#include "src/platform/desktop_window.h"
#include "toolkit/core/debug_log.h"

namespace hv {

UnsavedChangesQuestion unsavedChangesCloseQuestion() {
    return {translate("shared.discardChangesTitle"), translate("shared.discardChangesMessage"),
            translate("shared.discardChanges"), translate("shared.keepEditing")};
}

ui::Future<bool> confirmCloseWithUnsavedChanges(AskToDiscard ask) {
    if (!anyPageHoldsUnsavedChanges()) co_return true;
    if (!ask) co_return false;
    try {
        auto answer = ask();
        co_return co_await answer;
    } catch (...) {
        ui::debugLog("Unsaved changes: the question could not be asked; the window stays open");
        co_return false;
    }
}

void installUnsavedChangesCloseGuard(AskToDiscard ask) {
    DesktopWindow::setCloseConfirmation([ask = std::move(ask)] { return confirmCloseWithUnsavedChanges(ask); });
}

AskToDiscard askThroughNoticeConfirm(std::function<ui::BuildContext*()> navigatorContext) {
    return [navigatorContext = std::move(navigatorContext)]() -> ui::Future<bool> {
        ui::BuildContext* context = navigatorContext ? navigatorContext() : nullptr;
        if (!context) return ui::Future<bool>::value(false);
        const UnsavedChangesQuestion question = unsavedChangesCloseQuestion();
        return showNoticeConfirm(*context, {.title = question.title,
                                            .message = question.message,
                                            .confirmLabel = question.confirmLabel,
                                            .cancelLabel = question.cancelLabel,
                                            .testId = "discard-changes"});
    };
}

}  // namespace hv
