#include "src/state/user_facing_error.h"

#include <array>
#include <string_view>

#include "src/api/read_failures.h"
#include "src/i18n/translate.h"

namespace hv {

namespace {

// Codes the server sends when an identifier names nothing the account may see.
bool isNotFoundCode(std::string_view code) {
    static constexpr std::array<std::string_view, 2> codes = {"UserIdInvalid", "TeamIdInvalid"};
    for (auto known : codes) {
        if (code == known) return true;
    }
    return false;
}

}  // namespace

std::string UserFacingError::titleText() const {
    if (rawTitle) return *rawTitle;
    return translate(titleKey ? *titleKey : "shared.somethingWentWrong");
}

std::string UserFacingError::messageText() const {
    if (rawMessage) return *rawMessage;
    return translate(messageKey ? *messageKey : "shared.weCouldNotCompleteThatActionPleaseTryAgain");
}

UserFacingError toUserFacingError(const std::exception_ptr& error, const UserFacingErrorOptions& options) {
    const std::optional<ApiErrorDetails> details = apiErrorDetailsOf(error);
    std::string context = options.context;
    if (context.empty()) context = options.title;
    if (context.empty()) context = details ? "request" : "error";
    reportReadFailure(context, error);

    UserFacingError out;
    const auto* api = errorAs<ApiError>(error);
    if (api != nullptr && isNotFoundCode(api->code())) {
        out.titleKey = "shared.itemUnavailable";
        out.messageKey = "shared.thisItemNoLongerExistsOrIsNotAvailableToYourAccount";
    } else if (const auto* timeout = errorAs<ApiTimeoutError>(error)) {
        out.titleKey = "shared.connectionProblem";
        out.rawMessage = timeout->message();
    } else if (isNetworkFailure(error)) {
        out.titleKey = "shared.connectionProblem";
        out.messageKey = "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain";
    } else if (!options.fallbackMessage.empty()) {
        out.rawMessage = options.fallbackMessage;
    }
    if (!options.title.empty()) {
        out.rawTitle = options.title;
        out.titleKey.reset();
    }
    out.requestDetails = details;
    out.failureSummary = describeApiFailure(error);
    return out;
}

}  // namespace hv
