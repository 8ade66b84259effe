#include "src/i18n/translate.h"

#include <unordered_map>

namespace hv {

namespace {

const std::unordered_map<std::string_view, std::string_view>& englishTexts() {
    static const std::unordered_map<std::string_view, std::string_view> texts = {
        {"auth.theGameServicesAreTemporarilyUnavailablePleaseTryAgain",
         "The game services are temporarily unavailable. Please try again."},
        {"other.cloudflareAccessBlockedTheGameApiConfigureTheLocalProxyAccessHeadersAndTryAgain",
         "Cloudflare Access blocked the game API. Configure the local proxy access headers and try again."},
        {"other.theGameApiReturnedAnInvalidResponse", "The game API returned an invalid response."},
        {"other.requestFailedStatus", "Request failed: %{status}"},
        {"shared.somethingWentWrong", "Something went wrong"},
        {"shared.weCouldNotCompleteThatActionPleaseTryAgain",
         "We could not complete that action. Please try again."},
        {"shared.itemUnavailable", "Item unavailable"},
        {"shared.thisItemNoLongerExistsOrIsNotAvailableToYourAccount",
         "This item no longer exists or is not available to your account."},
        {"shared.connectionProblem", "Connection problem"},
        {"shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain",
         "We could not reach Hoopvale. Check your connection and try again."},
    };
    return texts;
}

}  // namespace

std::string translate(std::string_view key, const TranslationParams& params) {
    const auto& texts = englishTexts();
    const auto found = texts.find(key);
    std::string text(found == texts.end() ? key : found->second);
    for (const auto& [name, value] : params) {
        const std::string placeholder = "%{" + name + "}";
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace hv
