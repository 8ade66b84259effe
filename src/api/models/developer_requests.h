#pragma once
// What the developer operations send: the application form's draft and an application's request to
// act for the manager, and the reading of scope lists.

#include <optional>
#include <string>
#include <vector>

#include "src/api/models/developer.g.h"
#include "toolkit/core/json.h"

namespace hv {

// The known scopes of a list of wire texts, each once, in the fixed order whatever the server's order;
// anything that is not a list gives none.
std::vector<ApiScope> readApiScopes(const ui::Json& value);

// What the application form sends.
struct DeveloperAppDraft {
    std::string name{};
    std::string description{};
    std::string websiteUrl{};
    ApiClientKind kind = ApiClientKind::confidential;
    std::vector<std::string> redirectUris{};
};

// An application's request to act for the manager, as its authorisation link carries it.
struct OAuthAuthorizeRequest {
    std::string clientId{};
    std::string redirectUri{};
    std::string responseType{};
    std::optional<std::string> scope{};
    std::optional<std::string> state{};
    std::string codeChallenge{};
    std::string codeChallengeMethod{};
    std::optional<std::string> prompt{};

    // "clientId", "redirectUri", "responseType", "scope" and "state" only when given,
    // "codeChallenge", "codeChallengeMethod".
    ui::Json toJson() const;
    friend bool operator==(const OAuthAuthorizeRequest&, const OAuthAuthorizeRequest&) = default;
};

}  // namespace hv
