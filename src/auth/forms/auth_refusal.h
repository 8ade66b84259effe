#pragma once
// What a sign-in, registration, social sign-in or recovery form shows when an identity call failed:
// one message for the error modal, texts for single form fields (by the identity server's field
// names, and "code" for the recovery code), and the password rules the server refused.
//
//   catch (...) {
//       AuthRefusal refusal = toAuthRefusal(std::current_exception(),
//                                           translate("auth.weCouldNotSignYouInCheckYourCredentialsAndTryAgain"));
//       showErrorModal(refusal.message);
//   }

#include <exception>
#include <string>
#include <vector>

#include "src/auth/forms/password_rules.h"
#include "src/auth/identity/field_map.h"

namespace hv {

struct AuthRefusal {
    std::string message{};  // never empty
    FieldMap<std::string> fieldErrors{};
    std::vector<PasswordRuleKey> refusedRules{};  // each once, in the server's order
};

// `fallbackMessage` is the caller's translated text for a failure that brings no text of its own.
AuthRefusal toAuthRefusal(const std::exception_ptr& failure, const std::string& fallbackMessage);

}  // namespace hv
