#pragma once
// A yes/no question in the app's small notice card, opened once on the root navigator: completes with
// true when the user confirms and with false for cancel, the close paths and a dismissal. Only the first
// answer counts, so a second tap while the card closes does nothing.
//
//   const bool discard = co_await showNoticeConfirm(context, {.title = translate("shared.discardChangesTitle"),
//                                                            .message = translate("shared.discardChangesMessage"),
//                                                            .confirmLabel = translate("shared.discardChanges"),
//                                                            .cancelLabel = translate("shared.keepEditing"),
//                                                            .testId = "discard-changes"});

#include <optional>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/views/view.h"

namespace hv {

struct NoticeConfirmRequest {
    std::string title;
    std::string message;
    std::string confirmLabel;
    std::string cancelLabel;
    // The card's id; its buttons are "<testId>-confirm" and "<testId>-cancel".
    std::string testId = "notice-confirm";
};

ui::Future<bool> showNoticeConfirm(ui::BuildContext& context, NoticeConfirmRequest request);

}  // namespace hv
