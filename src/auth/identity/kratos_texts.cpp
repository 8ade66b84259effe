#include "src/auth/identity/kratos_texts.h"

#include <cmath>

#include "src/i18n/number_format.h"
#include "src/i18n/translate.h"

namespace hv {

namespace {

std::string fieldFallbackKey(std::string_view field) {
    if (field == "traits.email") return "auth.checkThisEmailAddressOrUseAnotherOne";
    if (field == "traits.username") return "auth.chooseADifferentUsername";
    if (field == "password") return "auth.checkYourPasswordAndTryAgain";
    if (field == "transient_payload.inviteCode") return "auth.thisInviteCodeIsNotValidOrHasAlreadyBeenUsed";
    return "auth.checkThisFieldAndTryAgain";
}

std::optional<std::string> withNumber(const KratosUiMessage& message, const char* contextKey, const char* key,
                                      const char* placeholder) {
    const auto value = positiveIntFrom(message.context, contextKey);
    if (!value) return std::nullopt;
    return translate(key, {{placeholder, *value}});
}

}  // namespace

std::optional<std::string> errorIdText(std::string_view errorId) {
    if (errorId == "session_refresh_required")
        return translate("auth.forYourSecuritySignInAgainBeforeChangingThis");
    if (errorId == "session_inactive") return translate("other.yourSessionHasExpiredSignInAgainAndRetry");
    if (errorId == "security_csrf_violation" || errorId == "self_service_flow_expired") {
        return translate("auth.thisFormExpiredPleaseTryAgain");
    }
    if (errorId == "rate_limited") return translate("auth.tooManyAttemptsWaitAFewMinutesAndTryAgain");
    if (errorId == "recovery_attempts_exhausted") return translate("auth.recoveryTooManyAttempts");
    return std::nullopt;
}

std::optional<std::string> messageText(const KratosUiMessage& message,
                                       std::optional<std::string_view> field) {
    if (!message.id) return std::nullopt;
    switch (*message.id) {
        case 1000001:
            return registrationHookText(message.context);
        case 4000002:
            return translate("auth.thisFieldIsRequired");
        case 4000003:
            return withNumber(message, "min_length", "auth.useAtLeastMinCharacters", "min");
        case 4000004:
            return invalidFormatText(field);
        case 4000005:
            return translate("auth.thisPasswordCannotBeUsedChooseADifferentOne");
        case 4000006:
            return translate("auth.theEmailUsernameOrPasswordIsIncorrect");
        case 4000007:
        case 4000028:
            if (field == "traits.username")
                return translate("shared.thatUsernameIsAlreadyInUsePleaseChooseAnotherOne");
            if (field == "traits.email") return translate("auth.emailAlreadyInUse");
            return translate("auth.emailOrUsernameAlreadyInUse");
        case 4000010:
            return translate("auth.verifyYourEmailAddressBeforeSigningIn");
        case 4000017:
            return withNumber(message, "max_length", "auth.useAtMostMaxCharacters", "max");
        case 4000029:
        case 4000030:
            if (field == "traits.tosAccepted") return translate("auth.acceptTheTermsOfServiceToContinue");
            return std::nullopt;
        case 4000031:
            return translate("auth.thePasswordIsTooSimilarToYourEmailOrUsername");
        case 4000032:
            if (auto text = withNumber(message, "min_length",
                                       "auth.thePasswordMustBeAtLeastMinCharactersLong", "min")) {
                return text;
            }
            return translate("auth.thePasswordIsTooShort");
        case 4000033:
            if (auto text = withNumber(message, "max_length", "auth.thePasswordMustBeAtMostMaxCharactersLong",
                                       "max")) {
                return text;
            }
            return translate("auth.thePasswordIsTooLong");
        case 4000034:
            return breachedPasswordText(message.context);
        case 4000037:
            return translate("auth.noAccountMatchesThisEmailOrUsername");
        case 4000039:
            return translate("auth.theNewPasswordMustBeDifferentFromYourCurrentOne");
        case 4000040:
            return translate("auth.enterAValidEmailAddress");
        case 4010001:
            return translate("auth.theSignInExpiredPleaseTryAgain");
        case 4040001:
            return translate("auth.yourRegistrationFlowExpiredReviewYourIdentityAndContinueAgain");
        case 4050001:
            return translate("auth.thisFormExpiredPleaseTryAgain");
        case 4060005:
            return translate("auth.recoveryExpired");
        case 4060006:
            return translate("auth.recoveryCodeInvalid");
        case 4070005:
            return translate("auth.verifyEmailExpired");
        case 4070006:
            return translate("auth.verifyEmailCodeInvalid");
        default:
            return std::nullopt;
    }
}

std::vector<std::string> messageTexts(const std::vector<KratosUiMessage>& messages,
                                      std::optional<std::string_view> field) {
    std::vector<std::string> out;
    for (const KratosUiMessage& message : messages) {
        std::optional<std::string> text = messageText(message, field);
        if (!text || text->empty()) continue;
        bool seen = false;
        for (const std::string& earlier : out) seen = seen || earlier == *text;
        if (!seen) out.push_back(std::move(*text));
    }
    return out;
}

std::optional<std::string> formMessageText(const std::vector<KratosUiMessage>& messages) {
    const std::vector<std::string> texts = messageTexts(messages, std::nullopt);
    if (texts.empty()) return std::nullopt;
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += '\n';
        joined += text;
    }
    return joined;
}

std::string fieldErrorText(std::string_view field, const std::vector<KratosUiMessage>& messages) {
    const std::vector<std::string> texts = messageTexts(messages, field);
    if (texts.empty()) return translate(fieldFallbackKey(field));
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += ' ';
        joined += text;
    }
    return joined;
}

std::optional<std::string> registrationHookText(const std::optional<ui::JsonObject>& context) {
    if (!context) return std::nullopt;
    const ui::Json& code = (*context)["code"];
    if (!code.isString()) return std::nullopt;
    const std::string& value = code.asString();
    if (value == "InviteCodeInvalid") return translate("auth.thisInviteCodeIsNotValidOrHasAlreadyBeenUsed");
    if (value == "RegistrationConsentRequired") return translate("auth.acceptTheTermsOfServiceToContinue");
    if (value == "UsernameTaken") return translate("shared.thatUsernameIsAlreadyInUsePleaseChooseAnotherOne");
    if (value == "UsernameInvalid") return translate("auth.usernameAllowedCharacters");
    if (value == "UsernameReserved") return translate("auth.chooseADifferentUsername");
    if (value == "UsernameNotEditable") return translate("shared.thisUsernameCanNoLongerBeChanged");
    return std::nullopt;
}

std::string breachedPasswordText(const std::optional<ui::JsonObject>& context) {
    const auto breaches = positiveIntFrom(context, "breaches");
    if (!breaches) return translate("auth.thisPasswordAppearedInDataBreaches");
    return translate("plurals.passwordAppearedInDataBreaches",
                     {{"count", *breaches}, {"formatted", formatNumber(*breaches)}});
}

std::string invalidFormatText(std::optional<std::string_view> field) {
    if (field == "traits.email") return translate("auth.enterAValidEmailAddress");
    if (field == "traits.username") return translate("auth.usernameAllowedCharacters");
    return translate("auth.thisValueIsNotInAValidFormat");
}

std::optional<std::int64_t> positiveIntFrom(const std::optional<ui::JsonObject>& context,
                                            std::string_view key) {
    if (!context) return std::nullopt;
    const ui::Json& value = (*context)[key];
    if (value.isInt()) {
        if (value.asInt() > 0) return value.asInt();
        return std::nullopt;
    }
    if (value.isDouble()) {
        const double number = value.asDouble();
        // Whole, and within the range of the integer it becomes.
        if (number > 0 && number < 9223372036854775808.0 && std::floor(number) == number) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

std::string sessionNotSavedText() {
    return translate("auth.sessionNotSavedOnThisDevice");
}

}  // namespace hv
