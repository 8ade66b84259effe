#include "src/auth/forms/auth_refusal.h"

#include <algorithm>

#include "src/auth/identity/kratos_flow_error.h"
#include "src/auth/identity/kratos_texts.h"
#include "src/state/user_facing_error.h"

namespace hv {

namespace {

std::optional<PasswordRuleKey> ruleOf(const KratosUiMessage& message) {
    if (message.id == 4000032) return PasswordRuleKey::minLength;
    if (message.id == 4000031) return PasswordRuleKey::notSimilar;
    return std::nullopt;
}

AuthRefusal fromFlowError(const KratosFlowError& error, const std::string& fallbackMessage) {
    AuthRefusal refusal;
    refusal.fieldErrors = error.fieldErrors();

    std::vector<KratosUiMessage> otherPasswordMessages;
    if (const auto* messages = error.fieldMessages().find("password")) {
        for (const KratosUiMessage& message : *messages) {
            const auto rule = ruleOf(message);
            if (!rule) {
                otherPasswordMessages.push_back(message);
            } else if (std::find(refusal.refusedRules.begin(), refusal.refusedRules.end(), *rule) ==
                       refusal.refusedRules.end()) {
                refusal.refusedRules.push_back(*rule);
            }
        }
    }
    if (!refusal.refusedRules.empty()) {
        // The refused rules show in the password checklist; the field keeps only the other texts.
        if (!otherPasswordMessages.empty()) {
            refusal.fieldErrors.set("password", fieldErrorText("password", otherPasswordMessages));
        } else {
            refusal.fieldErrors.erase("password");
        }
    }

    std::optional<std::string> headline;
    if (!error.messages().empty()) {
        headline = formMessageText(error.messages()).value_or(fallbackMessage);
    } else if (error.errorId() && !error.errorId()->empty()) {
        headline = error.message();
    }
    std::vector<std::string> lines;
    auto add = [&lines](const std::string& text) {
        if (!text.empty() && std::find(lines.begin(), lines.end(), text) == lines.end())
            lines.push_back(text);
    };
    if (headline) add(*headline);
    for (const auto& [field, text] : error.fieldErrors()) add(text);
    for (const std::string& line : lines) {
        if (!refusal.message.empty()) refusal.message += '\n';
        refusal.message += line;
    }
    if (refusal.message.empty()) refusal.message = fallbackMessage;
    return refusal;
}

}  // namespace

AuthRefusal toAuthRefusal(const std::exception_ptr& failure, const std::string& fallbackMessage) {
    if (const auto* flowError = errorAs<KratosFlowError>(failure))
        return fromFlowError(*flowError, fallbackMessage);
    AuthRefusal refusal;
    refusal.message = toUserFacingError(failure, {.fallbackMessage = fallbackMessage}).message();
    return refusal;
}

}  // namespace hv
