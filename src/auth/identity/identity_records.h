#pragma once
// The records the identity flows take and give: the signed-in account's identity traits, its
// e-mail verification state, a registration in progress, and open recovery, verification and social
// sign-in flows.

#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// The identity traits of the signed-in account. Texts are empty when the server has none.
struct AccountIdentityProfile {
    std::string email{};
    std::string username{};
    std::string firstName{};
    std::string lastName{};
    std::string country{};
    std::string city{};
    std::string birthdate{};
    bool tosAccepted = false;
    std::string tosVersion{};

    // Each text trait when it is a string; tosAccepted only when it is the JSON value true.
    static AccountIdentityProfile fromTraits(const ui::Json& traits);
    // "email", "username", "tosAccepted", "tosVersion" always; then "firstName", "lastName",
    // "country", "city", "birthdate" when not empty.
    ui::Json toTraits() const;

    friend bool operator==(const AccountIdentityProfile&, const AccountIdentityProfile&) = default;
};

struct EmailVerificationState {
    std::string email{};  // the e-mail trait trimmed
    bool verified = false;

    // Verified when identity.verifiable_addresses holds a verified entry for the e-mail address
    // (compared trimmed and lower-cased).
    static EmailVerificationState fromIdentity(const ui::Json& identity);

    friend bool operator==(const EmailVerificationState&, const EmailVerificationState&) = default;
};

// What the registration steps collect. The terms version is always "1".
class RegistrationProfile {
public:
    RegistrationProfile() = default;
    RegistrationProfile(std::string email, std::string username, std::string firstName, std::string lastName,
                        bool tosAccepted);

    const std::string& email() const { return email_; }
    const std::string& username() const { return username_; }
    const std::string& firstName() const { return firstName_; }
    const std::string& lastName() const { return lastName_; }
    bool tosAccepted() const { return tosAccepted_; }
    const std::string& tosVersion() const { return tosVersion_; }

    // The texts trimmed and the e-mail address lower-cased.
    RegistrationProfile normalized() const;

    friend bool operator==(const RegistrationProfile&, const RegistrationProfile&) = default;

private:
    std::string email_;
    std::string username_;
    std::string firstName_;
    std::string lastName_;
    bool tosAccepted_ = false;
    std::string tosVersion_ = "1";
};

struct RegistrationChallenge {
    std::string flowId{};
    std::string csrfToken{};
    RegistrationProfile profile{};
};

struct RecoveryChallenge {
    std::string flowId{};
    std::string csrfToken{};
    std::string email{};
    friend bool operator==(const RecoveryChallenge&, const RecoveryChallenge&) = default;
};

struct VerificationChallenge {
    std::string flowId{};
    std::string csrfToken{};
    std::string email{};
    friend bool operator==(const VerificationChallenge&, const VerificationChallenge&) = default;
};

// A started social sign-in: the server's flow (with its form and the exchange init code), whether it
// registers, the loopback address the browser returns to, and the providers it offers.
struct SocialAuthFlow {
    ui::Json flow{};
    bool registration = false;
    std::string returnAddress{};
    std::vector<std::string> providers{};
};

}  // namespace hv
