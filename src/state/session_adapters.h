#pragma once
// The session's neighbours (auth_services.h) over the real services: the identity client, a session
// token holder and the realtime state connection. AuthServices::application() wires them to the
// application's own; tests wire them to clients and connections of their own.
//
//   services->identity = std::make_shared<KratosSessionIdentity>(kratos());
//   services->session = std::make_shared<AuthSessionTokens>(authSession());
//   services->stateConnection = std::make_shared<RealtimeStateLink>(connection);

#include <memory>

#include "src/state/auth_services.h"

namespace hv {

class AuthSession;
class KratosClient;

// The identity flows of a KratosClient, which must outlive this object.
class KratosSessionIdentity final : public SessionIdentity {
public:
    explicit KratosSessionIdentity(KratosClient& client) : client_(client) {}
    KratosClient& client() const { return client_; }

    ui::Future<void> loginWithPassword(std::string identifier, std::string password) override;
    ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile) override;
    ui::Future<void> completeRegistration(RegistrationChallenge challenge, std::string password,
                                          std::string inviteCode) override;
    ui::Future<bool> completeSocialSignIn(SocialAuthFlow flow, std::string provider,
                                          std::string inviteCode) override;
    ui::Future<void> updatePassword(std::string newPassword) override;
    ui::Future<bool> isSessionRevoked() override;
    ui::Future<void> logout() override;
    ui::Future<AccountEmailVerification> getEmailVerificationState() override;

private:
    KratosClient& client_;
};

// The token of an AuthSession, which must outlive this object.
class AuthSessionTokens final : public SessionTokens {
public:
    explicit AuthSessionTokens(AuthSession& session) : session_(session) {}
    AuthSession& session() const { return session_; }

    std::int64_t generation() const override;
    bool hasToken() const override;
    ui::Future<void> restore() override;
    ui::Future<void> clear() override;

private:
    AuthSession& session_;
};

// A state connection (the process-wide one when null): stop, and subscriptions through
// StateUpdatesHandle, which subscribes anew only when the names or topics change.
class RealtimeStateLink final : public StateConnectionLink {
public:
    explicit RealtimeStateLink(std::shared_ptr<StateConnection> connection = nullptr);
    StateConnection& connection() const { return *connection_; }

    void stop() override;
    std::unique_ptr<StateUpdatesBinding> makeUpdates() override;

private:
    std::shared_ptr<StateConnection> connection_;
};

}  // namespace hv
