#pragma once
// The manager's API applications and personal access tokens, the applications the manager has
// authorised, and the answer to an application's authorisation request.
//
// A new client secret or personal token travels only in the reply of its call and is handed to the
// caller alone: those calls keep both bodies out of request details (and so out of logs and
// diagnostics), are never cached, and their reply records have no writer. The same holds for the
// approval of an authorisation request, whose reply carries the authorisation code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/developer.g.h"
#include "src/api/models/developer_requests.h"
#include "toolkit/core/future.h"

namespace hv {

class DeveloperApi {
public:
    // Shared while in flight, never held; a reply without the list gives none.
    ui::Future<std::vector<DeveloperApp>> getMyApps() const;
    ui::Future<std::vector<PersonalToken>> getPersonalTokens() const;
    ui::Future<std::vector<AuthorizedApp>> getAuthorizedApps() const;

    ui::Future<CreatedDeveloperApp> createApp(const DeveloperAppDraft& draft) const;
    // The kind of an application cannot change.
    ui::Future<DeveloperApp> updateApp(std::string appId, const DeveloperAppDraft& draft) const;
    ui::Future<void> deleteApp(std::string appId) const;
    // The new client secret; empty when the reply has none.
    ui::Future<std::string> rotateAppSecret(std::string appId) const;
    // "expiresInDays" is sent only when given.
    ui::Future<CreatedPersonalToken> createPersonalToken(std::string name, std::vector<ApiScope> scopes,
                                                         std::optional<std::int64_t> expiresInDays) const;
    ui::Future<void> revokePersonalToken(std::string tokenId) const;
    ui::Future<void> revokeAuthorizedApp(std::string appId) const;

    ui::Future<AuthorizationPrompt> getAuthorizationPrompt(const OAuthAuthorizeRequest& request) const;
    // The address to send the browser back to ("redirectUrl"; empty when missing).
    ui::Future<std::string> approveAuthorization(const OAuthAuthorizeRequest& request) const;
    ui::Future<std::string> denyAuthorization(const OAuthAuthorizeRequest& request) const;
};

}  // namespace hv
