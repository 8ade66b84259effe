#pragma once
// Inside the identity client: its state, shared by the operations under way, and the request steps
// every flow is built from. Not for use outside src/auth/identity.

#include <memory>
#include <optional>
#include <string>

#include "src/auth/identity/kratos_client.h"

namespace hv {

struct KratosClient::State {
    KratosClientConfig config;
    bool baseAccepted = false;
    std::string basePath;  // the base URL's own path
    std::optional<ui::Json> pendingLoginFlow;

    AuthSession& session() const;
};

namespace kratos_detail {

using StatePtr = std::shared_ptr<KratosClient::State>;

ui::Future<KratosResponse> request(StatePtr self, std::string path, std::string method = "GET",
                                   ApiHeaders headers = {}, std::optional<ui::Json> body = std::nullopt);
std::string resolveUrl(const KratosClient::State& self, std::string_view path);
ApiHeaders sessionHeaders(const KratosClient::State& self);
std::string actionPath(const KratosClient::State& self, std::string_view action);
ui::Future<ui::Json> startFlow(StatePtr self, std::string kind);
ui::Future<KratosResponse> submitFlow(StatePtr self, ui::Json flow, ui::Json body, bool authenticated);
ui::Future<void> storeSessionToken(StatePtr self, ui::Json answer);
ui::Future<void> logout(StatePtr self);

// The flow's form action as a path under the base URL.
std::string formAction(const ui::Json& flow);
// Translated texts of the request frame.
KratosFlowError sessionExpiredError();

// The social sign-in operations (social_sign_in.cpp).
ui::Future<SocialAuthFlow> startSocialSignIn(StatePtr self, bool registration);
ui::Future<bool> completeSocialSignIn(StatePtr self, SocialAuthFlow flow, std::string provider,
                                      std::string inviteCode);
ui::Future<ui::Json> fetchLoginFlow(StatePtr self, std::string flowId, std::string initCode);

}  // namespace kratos_detail

}  // namespace hv
