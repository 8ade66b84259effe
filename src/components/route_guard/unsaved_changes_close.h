#pragma once
// Closing the window while a page holds unsaved changes: the window asks first ("Discard changes?") and
// closes only when the user agrees; with nothing unsaved it closes at once.
//
//   installUnsavedChangesCloseGuard(askThroughNoticeConfirm([key] { return key.currentContext(); }));

#include <functional>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/views/view.h"

namespace hv {

struct UnsavedChangesQuestion {
    std::string title;
    std::string message;
    std::string confirmLabel;
    std::string cancelLabel;
};
// The texts of the question, in the current language.
UnsavedChangesQuestion unsavedChangesCloseQuestion();

using AskToDiscard = std::function<ui::Future<bool>()>;
// True at once when no page holds unsaved changes; otherwise the answer of `ask` (false when it fails or
// when there is no way to ask).
ui::Future<bool> confirmCloseWithUnsavedChanges(AskToDiscard ask);
// Makes the desktop window ask through `ask` before it closes.
void installUnsavedChangesCloseGuard(AskToDiscard ask);
// Asks with the notice card ("discard-changes") on the navigator of the context the function gives at
// the time of asking; without one the answer is no.
AskToDiscard askThroughNoticeConfirm(std::function<ui::BuildContext*()> navigatorContext);

}  // namespace hv
