// The identity flows: password sign-in and re-authentication, registration, who-am-I and the
// revocation probe, account settings, and recovery and e-mail verification by code.

#include <functional>

#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/auth/identity/kratos_client_state.h"
#include "src/i18n/translate.h"
#include "toolkit/core/uri_component.h"

namespace hv {

using namespace kratos_detail;

namespace {

bool hasForm(const ui::Json& body) {
    return body.find("ui") != nullptr;
}

bool inState(const KratosResponse& answer, std::string_view state) {
    const ui::Json& value = answer.body["state"];
    return answer.isSuccess() && value.isString() && value.asString() == state;
}

std::string languageOf(const KratosClient::State& self) {
    return self.config.languageCode ? self.config.languageCode() : std::string("en");
}

ui::Future<void> loginWithPassword(StatePtr self, std::string identifier, std::string password) {
    auto started = startFlow(self, "login");
    const ui::Json flow = co_await started;
    const ui::Json body = ui::Json::object({{"method", "password"},
                                            {"identifier", identifier},
                                            {"password", password},
                                            {"csrf_token", nodeValue(flow, "csrf_token")}});
    auto submitted = submitFlow(self, flow, body, false);
    const KratosResponse answer = co_await submitted;
    if (answer.isSuccess() && !hasForm(answer.body)) {
        auto stored = storeSessionToken(self, answer.body);
        co_await stored;
        self->pendingLoginFlow.reset();
        co_return;
    }
    if (self->pendingLoginFlow && hasFlowId(answer.body)) {
        // The flow came back with its messages; it keeps the exchange code of the social sign-in.
        ui::Json kept = answer.body;
        if (const ui::Json* code = self->pendingLoginFlow->find("session_token_exchange_code")) {
            kept.mutableObject().set("session_token_exchange_code", *code);
        }
        self->pendingLoginFlow = std::move(kept);
    } else if (answer.status == 404 || answer.status == 410) {
        self->pendingLoginFlow.reset();  // the flow is gone
    }
    throw flowErrorFromBody(answer.body);
}

ui::Future<void> refreshLogin(StatePtr self, std::string currentPassword) {
    const ApiHeaders headers = sessionHeaders(*self);
    auto started = request(self, "/self-service/login/api?refresh=true", "GET", headers);
    const KratosResponse start = co_await started;
    if (!start.isSuccess() || !hasFlowId(start.body)) {
        throw flowErrorFromBody(start.body, translate("other.yourSessionHasExpiredSignInAgainAndRetry"));
    }
    const ui::Json& flow = start.body;
    const ui::Json body = ui::Json::object({{"method", "password"},
                                            {"identifier", nodeValue(flow, "identifier")},
                                            {"password", currentPassword},
                                            {"csrf_token", nodeValue(flow, "csrf_token")}});
    auto submitted = submitFlow(self, flow, body, true);
    const KratosResponse answer = co_await submitted;
    if (answer.isSuccess() && !hasForm(answer.body)) {
        const ui::Json& token = answer.body["session_token"];
        AuthSession& session = self->session();
        if (token.isString() && !token.asString().empty() && session.token() != token.asString()) {
            auto stored = session.setToken(token.asString());
            co_await stored;
        }
        co_return;
    }
    KratosFlowError error = flowErrorFromBody(answer.body);
    if (firstMessageId(error) == 4000006) {
        const std::string text = translate("auth.theCurrentPasswordIsIncorrect");
        KratosFlowErrorParts parts = error.parts();
        parts.errorId.reset();
        parts.fieldErrors = FieldMap<std::string>{{"current_password", text}};
        throw KratosFlowError(text, std::move(parts));
    }
    throw error;
}

ui::Future<RegistrationChallenge> startRegistration(StatePtr self, RegistrationProfile profile) {
    auto started = startFlow(self, "registration");
    const ui::Json flow = co_await started;
    co_return RegistrationChallenge{jsonText(flow["id"]), nodeValue(flow, "csrf_token"), std::move(profile)};
}

ui::Future<void> completeRegistration(StatePtr self, RegistrationChallenge challenge, std::string password,
                                      std::string inviteCode) {
    const RegistrationProfile& profile = challenge.profile;
    ui::JsonObject traits;
    traits.set("email", profile.email());
    if (!profile.username().empty()) traits.set("username", profile.username());
    traits.set("tosAccepted", profile.tosAccepted());
    traits.set("tosVersion", "1");
    if (!profile.firstName().empty()) traits.set("firstName", profile.firstName());
    if (!profile.lastName().empty()) traits.set("lastName", profile.lastName());
    const ui::Json body = ui::Json::object(
        {{"method", "password"},
         {"password", password},
         {"traits", ui::Json(std::move(traits))},
         {"transient_payload", ui::Json::object({{"inviteCode", inviteCode}, {"platform", "desktop"}})},
         {"csrf_token", challenge.csrfToken}});
    auto sent = request(self, "/self-service/registration?flow=" + ui::encodeUriComponent(challenge.flowId),
                        "POST", {{"Accept", "application/json"}, {"Content-Type", "application/json"}}, body);
    const KratosResponse answer = co_await sent;
    if (answer.isSuccess() && !hasForm(answer.body)) {
        auto stored = storeSessionToken(self, answer.body);
        co_await stored;
        co_return;
    }
    throw flowErrorFromBody(answer.body);
}

// GET /sessions/whoami; the answer's identity read by `read`, which gives none when it lacks what
// it needs.
template <class T>
ui::Future<T> whoAmI(StatePtr self, std::function<std::optional<T>(const ui::Json& identity)> read) {
    const ApiHeaders headers = sessionHeaders(*self);
    auto sent = request(self, "/sessions/whoami", "GET", headers);
    const KratosResponse answer = co_await sent;
    if (answer.status == 401) throw sessionExpiredError();
    const ui::Json& identity = answer.body["identity"];
    if (answer.isSuccess() && identity.isObject()) {
        if (std::optional<T> value = read(identity)) co_return std::move(*value);
    }
    throw KratosFlowError(
        translate("other.couldNotLoadAccountInformationStatus", {{"status", answer.status}}));
}

ui::Future<AccountIdentityProfile> getAccountIdentityProfile(StatePtr self) {
    return whoAmI<AccountIdentityProfile>(
        std::move(self), [](const ui::Json& identity) -> std::optional<AccountIdentityProfile> {
            const ui::Json& traits = identity["traits"];
            if (!traits.isObject()) return std::nullopt;
            return AccountIdentityProfile::fromTraits(traits);
        });
}

ui::Future<EmailVerificationState> getEmailVerificationState(StatePtr self) {
    return whoAmI<EmailVerificationState>(std::move(self), [](const ui::Json& identity) {
        return std::optional(EmailVerificationState::fromIdentity(identity));
    });
}

ui::Future<bool> isSessionRevoked(StatePtr self) {
    if (!self->session().hasToken()) co_return true;
    try {
        auto sent = request(self, "/sessions/whoami", "GET", sessionHeaders(*self));
        const KratosResponse answer = co_await sent;
        co_return answer.status == 401 || answer.status == 403;
    } catch (...) {
        // A probe that cannot reach the server never signs anyone out.
        co_return false;
    }
}

ui::Future<ui::Json> startSettingsFlow(StatePtr self) {
    const ApiHeaders headers = sessionHeaders(*self);
    auto sent = request(self, "/self-service/settings/api", "GET", headers);
    const KratosResponse answer = co_await sent;
    if (answer.isSuccess() && hasFlowId(answer.body)) co_return answer.body;
    throw flowErrorFromBody(answer.body,
                            translate("other.couldNotStartAccountSettingsYourSessionMayNeedToBeRefreshed"));
}

ui::Future<void> updatePassword(StatePtr self, std::string newPassword) {
    auto started = startSettingsFlow(self);
    const ui::Json flow = co_await started;
    const ui::Json body = ui::Json::object(
        {{"method", "password"}, {"password", newPassword}, {"csrf_token", nodeValue(flow, "csrf_token")}});
    auto submitted = submitFlow(self, flow, body, true);
    const KratosResponse answer = co_await submitted;
    if (answer.isSuccess()) co_return;
    throw flowErrorFromBody(answer.body, translate("other.couldNotUpdateYourPassword"));
}

ui::Future<void> changePassword(StatePtr self, std::string newPassword, std::string currentPassword) {
    auto refreshed = refreshLogin(self, std::move(currentPassword));
    co_await refreshed;
    auto updated = updatePassword(self, std::move(newPassword));
    co_await updated;
}

ui::Future<void> updateAccountIdentityProfile(StatePtr self, AccountIdentityProfile profile) {
    auto started = startSettingsFlow(self);
    const ui::Json flow = co_await started;
    const ui::Json body = ui::Json::object({{"method", "profile"},
                                            {"traits", profile.toTraits()},
                                            {"csrf_token", nodeValue(flow, "csrf_token")}});
    auto submitted = submitFlow(self, flow, body, true);
    const KratosResponse answer = co_await submitted;
    if (answer.isSuccess()) co_return;
    throw flowErrorFromBody(answer.body);
}

std::string recoveryPath(const std::string& flowId) {
    return "/self-service/recovery?flow=" + ui::encodeUriComponent(flowId);
}

ui::Future<void> resendRecoveryCode(StatePtr self, RecoveryChallenge challenge) {
    const ui::Json body =
        ui::Json::object({{"method", "code"},
                          {"email", challenge.email},
                          {"csrf_token", challenge.csrfToken},
                          {"transient_payload", ui::Json::object({{"lang", languageOf(*self)}})}});
    auto sent =
        request(self, recoveryPath(challenge.flowId), "POST", {{"Content-Type", "application/json"}}, body);
    const KratosResponse answer = co_await sent;
    if (inState(answer, "sent_email")) co_return;
    throw recoveryErrorFromBody(answer.body);
}

ui::Future<RecoveryChallenge> requestRecoveryCode(StatePtr self, std::string email) {
    auto started = startFlow(self, "recovery");
    const ui::Json flow = co_await started;
    RecoveryChallenge challenge{jsonText(flow["id"]), nodeValue(flow, "csrf_token"), std::move(email)};
    auto sent = resendRecoveryCode(self, challenge);
    co_await sent;
    co_return challenge;
}

ui::Future<RecoveryChallenge> resumeRecoveryFlow(StatePtr self, std::string flowId) {
    auto sent = request(self, "/self-service/recovery/flows?id=" + ui::encodeUriComponent(flowId));
    const KratosResponse answer = co_await sent;
    if (answer.isSuccess() && hasFlowId(answer.body)) {
        co_return RecoveryChallenge{jsonText(answer.body["id"]), nodeValue(answer.body, "csrf_token"),
                                    nodeValue(answer.body, "email")};
    }
    throw recoveryErrorFromBody(answer.body);
}

ui::Future<void> submitRecoveryCode(StatePtr self, RecoveryChallenge challenge, std::string code) {
    const ui::Json body =
        ui::Json::object({{"method", "code"}, {"code", code}, {"csrf_token", challenge.csrfToken}});
    auto sent =
        request(self, recoveryPath(challenge.flowId), "POST", {{"Content-Type", "application/json"}}, body);
    const KratosResponse answer = co_await sent;
    if (!inState(answer, "passed_challenge")) throw recoveryErrorFromBody(answer.body);
    std::string token;
    const ui::Json& continueWith = answer.body["continue_with"];
    if (continueWith.isArray()) {
        for (const ui::Json& item : continueWith.asArray()) {
            const ui::Json& action = item["action"];
            if (!item.isObject() || !action.isString() || action.asString() != "set_ory_session_token")
                continue;
            const ui::Json& value = item["ory_session_token"];
            if (value.isString()) token = value.asString();
            break;
        }
    }
    if (token.empty())
        throw KratosFlowError(translate("other.authenticationSucceededWithoutAReusableSessionToken"));
    auto stored = self->session().setToken(token);
    co_await stored;
}

std::string verificationPath(const std::string& flowId) {
    return "/self-service/verification?flow=" + ui::encodeUriComponent(flowId);
}

ui::Future<void> resendEmailVerificationCode(StatePtr self, VerificationChallenge challenge) {
    ApiHeaders headers = {{"Content-Type", "application/json"}};
    for (auto& header : sessionHeaders(*self)) headers.push_back(std::move(header));
    const ui::Json body =
        ui::Json::object({{"method", "code"},
                          {"email", challenge.email},
                          {"csrf_token", challenge.csrfToken},
                          {"transient_payload", ui::Json::object({{"lang", languageOf(*self)}})}});
    auto sent = request(self, verificationPath(challenge.flowId), "POST", std::move(headers), body);
    const KratosResponse answer = co_await sent;
    if (inState(answer, "sent_email")) co_return;
    throw verificationErrorFromBody(answer.body);
}

ui::Future<VerificationChallenge> requestEmailVerificationCode(StatePtr self, std::string email) {
    const ApiHeaders headers = sessionHeaders(*self);
    auto started = request(self, "/self-service/verification/api", "GET", headers);
    const KratosResponse answer = co_await started;
    if (!answer.isSuccess() || !hasFlowId(answer.body)) throw verificationErrorFromBody(answer.body);
    VerificationChallenge challenge{jsonText(answer.body["id"]), nodeValue(answer.body, "csrf_token"),
                                    std::move(email)};
    auto sent = resendEmailVerificationCode(self, challenge);
    co_await sent;
    co_return challenge;
}

ui::Future<void> submitEmailVerificationCode(StatePtr self, VerificationChallenge challenge,
                                             std::string code) {
    ApiHeaders headers = {{"Content-Type", "application/json"}};
    for (auto& header : sessionHeaders(*self)) headers.push_back(std::move(header));
    const ui::Json body =
        ui::Json::object({{"method", "code"}, {"code", code}, {"csrf_token", challenge.csrfToken}});
    auto sent = request(self, verificationPath(challenge.flowId), "POST", std::move(headers), body);
    const KratosResponse answer = co_await sent;
    if (inState(answer, "passed_challenge")) co_return;
    throw verificationErrorFromBody(answer.body);
}

}  // namespace

ui::Future<void> KratosClient::loginWithPassword(std::string identifier, std::string password) {
    return hv::loginWithPassword(state_, std::move(identifier), std::move(password));
}
ui::Future<void> KratosClient::refreshLogin(std::string currentPassword) {
    return hv::refreshLogin(state_, std::move(currentPassword));
}
ui::Future<RegistrationChallenge> KratosClient::startRegistration(RegistrationProfile profile) {
    return hv::startRegistration(state_, std::move(profile));
}
ui::Future<void> KratosClient::completeRegistration(RegistrationChallenge challenge, std::string password,
                                                    std::string inviteCode) {
    return hv::completeRegistration(state_, std::move(challenge), std::move(password), std::move(inviteCode));
}
ui::Future<AccountIdentityProfile> KratosClient::getAccountIdentityProfile() {
    return hv::getAccountIdentityProfile(state_);
}
ui::Future<EmailVerificationState> KratosClient::getEmailVerificationState() {
    return hv::getEmailVerificationState(state_);
}
ui::Future<bool> KratosClient::isSessionRevoked() {
    return hv::isSessionRevoked(state_);
}
ui::Future<ui::Json> KratosClient::startSettingsFlow() {
    return hv::startSettingsFlow(state_);
}
ui::Future<void> KratosClient::updatePassword(std::string newPassword) {
    return hv::updatePassword(state_, std::move(newPassword));
}
ui::Future<void> KratosClient::changePassword(std::string newPassword, std::string currentPassword) {
    return hv::changePassword(state_, std::move(newPassword), std::move(currentPassword));
}
ui::Future<void> KratosClient::updateAccountIdentityProfile(AccountIdentityProfile profile) {
    return hv::updateAccountIdentityProfile(state_, std::move(profile));
}
ui::Future<RecoveryChallenge> KratosClient::requestRecoveryCode(std::string email) {
    return hv::requestRecoveryCode(state_, std::move(email));
}
ui::Future<void> KratosClient::resendRecoveryCode(RecoveryChallenge challenge) {
    return hv::resendRecoveryCode(state_, std::move(challenge));
}
ui::Future<RecoveryChallenge> KratosClient::resumeRecoveryFlow(std::string flowId) {
    return hv::resumeRecoveryFlow(state_, std::move(flowId));
}
ui::Future<void> KratosClient::submitRecoveryCode(RecoveryChallenge challenge, std::string code) {
    return hv::submitRecoveryCode(state_, std::move(challenge), std::move(code));
}
ui::Future<VerificationChallenge> KratosClient::requestEmailVerificationCode(std::string email) {
    return hv::requestEmailVerificationCode(state_, std::move(email));
}
ui::Future<void> KratosClient::resendEmailVerificationCode(VerificationChallenge challenge) {
    return hv::resendEmailVerificationCode(state_, std::move(challenge));
}
ui::Future<void> KratosClient::submitEmailVerificationCode(VerificationChallenge challenge,
                                                           std::string code) {
    return hv::submitEmailVerificationCode(state_, std::move(challenge), std::move(code));
}

}  // namespace hv
