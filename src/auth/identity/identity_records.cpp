#include "src/auth/identity/identity_records.h"

#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {
std::string textOf(const ui::Json& value) {
    return value.isString() ? value.asString() : std::string();
}
std::string trimmed(std::string_view text) {
    return std::string(ui::trimScriptWhiteSpace(text));
}
}  // namespace

AccountIdentityProfile AccountIdentityProfile::fromTraits(const ui::Json& traits) {
    AccountIdentityProfile profile;
    profile.email = textOf(traits["email"]);
    profile.username = textOf(traits["username"]);
    profile.firstName = textOf(traits["firstName"]);
    profile.lastName = textOf(traits["lastName"]);
    profile.country = textOf(traits["country"]);
    profile.city = textOf(traits["city"]);
    profile.birthdate = textOf(traits["birthdate"]);
    const ui::Json& tos = traits["tosAccepted"];
    profile.tosAccepted = tos.isBool() && tos.asBool();
    profile.tosVersion = textOf(traits["tosVersion"]);
    return profile;
}

ui::Json AccountIdentityProfile::toTraits() const {
    ui::JsonObject traits;
    traits.set("email", email);
    traits.set("username", username);
    traits.set("tosAccepted", tosAccepted);
    traits.set("tosVersion", tosVersion);
    if (!firstName.empty()) traits.set("firstName", firstName);
    if (!lastName.empty()) traits.set("lastName", lastName);
    if (!country.empty()) traits.set("country", country);
    if (!city.empty()) traits.set("city", city);
    if (!birthdate.empty()) traits.set("birthdate", birthdate);
    return ui::Json(std::move(traits));
}

EmailVerificationState EmailVerificationState::fromIdentity(const ui::Json& identity) {
    EmailVerificationState state;
    state.email = trimmed(textOf(identity["traits"]["email"]));
    const std::string wanted = lowerCaseUnicode(state.email);
    const ui::Json& addresses = identity["verifiable_addresses"];
    if (!addresses.isArray()) return state;
    for (const ui::Json& address : addresses.asArray()) {
        if (!address.isObject()) continue;
        const ui::Json& value = address["value"];
        const ui::Json& verified = address["verified"];
        if (value.isString() && lowerCaseUnicode(trimmed(value.asString())) == wanted && verified.isBool() &&
            verified.asBool()) {
            state.verified = true;
            break;
        }
    }
    return state;
}

RegistrationProfile::RegistrationProfile(std::string email, std::string username, std::string firstName,
                                         std::string lastName, bool tosAccepted)
    : email_(std::move(email)),
      username_(std::move(username)),
      firstName_(std::move(firstName)),
      lastName_(std::move(lastName)),
      tosAccepted_(tosAccepted) {}

RegistrationProfile RegistrationProfile::normalized() const {
    return RegistrationProfile(lowerCaseUnicode(trimmed(email_)), trimmed(username_), trimmed(firstName_),
                               trimmed(lastName_), tosAccepted_);
}

}  // namespace hv
