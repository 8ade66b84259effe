#include "src/state/session_adapters.h"

#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/realtime/updates/state_updates.h"

namespace hv {

// --- identity

ui::Future<void> KratosSessionIdentity::loginWithPassword(std::string identifier, std::string password) {
    return client_.loginWithPassword(std::move(identifier), std::move(password));
}

ui::Future<RegistrationChallenge> KratosSessionIdentity::startRegistration(RegistrationProfile profile) {
    return client_.startRegistration(std::move(profile));
}

ui::Future<void> KratosSessionIdentity::completeRegistration(RegistrationChallenge challenge,
                                                             std::string password, std::string inviteCode) {
    return client_.completeRegistration(std::move(challenge), std::move(password), std::move(inviteCode));
}

ui::Future<bool> KratosSessionIdentity::completeSocialSignIn(SocialAuthFlow flow, std::string provider,
                                                             std::string inviteCode) {
    return client_.completeSocialSignIn(std::move(flow), std::move(provider), std::move(inviteCode));
}

ui::Future<void> KratosSessionIdentity::updatePassword(std::string newPassword) {
    return client_.updatePassword(std::move(newPassword));
}

ui::Future<bool> KratosSessionIdentity::isSessionRevoked() {
    return client_.isSessionRevoked();
}

ui::Future<void> KratosSessionIdentity::logout() {
    return client_.logoutKratos();
}

ui::Future<AccountEmailVerification> KratosSessionIdentity::getEmailVerificationState() {
    return client_.getEmailVerificationState();
}

// --- session token

std::int64_t AuthSessionTokens::generation() const {
    return session_.generation();
}

bool AuthSessionTokens::hasToken() const {
    return session_.hasToken();
}

ui::Future<void> AuthSessionTokens::restore() {
    return session_.restore().then([](const std::optional<std::string>&) {});
}

ui::Future<void> AuthSessionTokens::clear() {
    return session_.clear();
}

// --- realtime

namespace {

class HandleBinding final : public StateUpdatesBinding {
public:
    explicit HandleBinding(std::shared_ptr<StateConnection> connection) : handle_(std::move(connection)) {}

    void bind(std::vector<std::string> eventNames, std::vector<StateTopic> topics, EventCallback onEvent,
              std::function<void()> onResync) override {
        handle_.bind(std::move(eventNames), std::move(onEvent), std::move(onResync),
                     {.topics = std::move(topics)});
    }
    void dispose() override { handle_.dispose(); }

private:
    StateUpdatesHandle handle_;
};

}  // namespace

RealtimeStateLink::RealtimeStateLink(std::shared_ptr<StateConnection> connection)
    : connection_(connection
                      ? std::move(connection)
                      // The process-wide connection is never destroyed: the pointer does not own it.
                      : std::shared_ptr<StateConnection>(&stateConnection(), [](StateConnection*) {})) {}

void RealtimeStateLink::stop() {
    connection_->stop();
}

std::unique_ptr<StateUpdatesBinding> RealtimeStateLink::makeUpdates() {
    return std::make_unique<HandleBinding>(connection_);
}

}  // namespace hv
