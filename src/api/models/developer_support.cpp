#include <array>

#include "src/api/models/developer_requests.h"

namespace hv {

namespace {
constexpr std::array<ApiScope, 5> allScopes{ApiScope::public_, ApiScope::team, ApiScope::economy,
                                            ApiScope::market, ApiScope::national};
}  // namespace

std::vector<ApiScope> readApiScopes(const ui::Json& value) {
    std::array<bool, allScopes.size()> present{};
    if (value.isArray()) {
        for (const ui::Json& item : value.asArray()) {
            if (auto scope = tryParseApiScope(item)) present[static_cast<std::size_t>(*scope)] = true;
        }
    }
    std::vector<ApiScope> out;
    for (ApiScope scope : allScopes) {
        if (present[static_cast<std::size_t>(scope)]) out.push_back(scope);
    }
    return out;
}

ui::Json writeApiScopes(const std::vector<ApiScope>& scopes) {
    ui::JsonArray out;
    out.reserve(scopes.size());
    for (ApiScope scope : scopes) out.emplace_back(wireName(scope));
    return ui::Json(std::move(out));
}

std::vector<ApiScope> readPersonalTokenScopes(const ui::JsonObject& map) {
    return readApiScopes(map["scopes"]);
}
std::vector<ApiScope> readAuthorizedAppScopes(const ui::JsonObject& map) {
    return readApiScopes(map["scopes"]);
}

ui::Json OAuthAuthorizeRequest::toJson() const {
    ui::JsonObject body;
    body.set("clientId", clientId);
    body.set("redirectUri", redirectUri);
    body.set("responseType", responseType);
    if (scope) body.set("scope", *scope);
    if (state) body.set("state", *state);
    body.set("codeChallenge", codeChallenge);
    body.set("codeChallengeMethod", codeChallengeMethod);
    return ui::Json(std::move(body));
}

}  // namespace hv
