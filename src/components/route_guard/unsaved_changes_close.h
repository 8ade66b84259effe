#pragma once
// Closing the window while a page holds unsaved changes: the window asks first ("Discard changes?") and
// closes only when the user agrees; with nothing unsaved it closes at once.
//
//   installUnsavedChangesCloseGuard([context] {
//       const auto q = unsavedChangesCloseQuestion();
//       return showNoticeConfirm(context, q.title, q.message, q.confirmLabel, q.cancelLabel, "discard-changes");
//   });

#include <functional>
#include <string>

#include "toolkit/core/future.h"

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

}  // namespace hv
