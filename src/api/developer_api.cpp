#include "src/api/developer_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

const ApiPrivacy credentials{.redactBodies = true};

std::vector<DeveloperApp> readApps(const ui::Json& reply) {
    return jsonList(reply["apps"], &DeveloperApp::fromJson);
}
std::vector<PersonalToken> readTokens(const ui::Json& reply) {
    return jsonList(reply["tokens"], &PersonalToken::fromJson);
}
std::vector<AuthorizedApp> readAuthorizedApps(const ui::Json& reply) {
    return jsonList(reply["apps"], &AuthorizedApp::fromJson);
}
std::string readClientSecret(const ui::Json& reply) {
    return jsonString(reply["clientSecret"]);
}
std::string readRedirectUrl(const ui::Json& reply) {
    return jsonString(reply["redirectUrl"]);
}

ui::Json texts(const std::vector<std::string>& list) {
    return ui::Json(ui::JsonArray(list.begin(), list.end()));
}

}  // namespace

ui::Future<std::vector<DeveloperApp>> DeveloperApi::getMyApps() const {
    return readPost<std::vector<DeveloperApp>>("/developer/GetMyApps", nullptr, {.decode = &readApps});
}

ui::Future<std::vector<PersonalToken>> DeveloperApi::getPersonalTokens() const {
    return readPost<std::vector<PersonalToken>>("/developer/GetPersonalTokens", nullptr,
                                                {.decode = &readTokens});
}

ui::Future<std::vector<AuthorizedApp>> DeveloperApi::getAuthorizedApps() const {
    return readPost<std::vector<AuthorizedApp>>("/developer/GetAuthorizedApps", nullptr,
                                                {.decode = &readAuthorizedApps});
}

ui::Future<CreatedDeveloperApp> DeveloperApi::createApp(const DeveloperAppDraft& draft) const {
    return apiPost<CreatedDeveloperApp>("/developer/CreateApp",
                                        {.body = bodyOf({{"name", draft.name},
                                                         {"description", draft.description},
                                                         {"websiteUrl", draft.websiteUrl},
                                                         {"kind", wireName(draft.kind)},
                                                         {"redirectUris", texts(draft.redirectUris)}}),
                                         .decode = &CreatedDeveloperApp::fromJson,
                                         .privacy = credentials});
}

ui::Future<DeveloperApp> DeveloperApi::updateApp(std::string appId, const DeveloperAppDraft& draft) const {
    return apiPost<DeveloperApp>("/developer/UpdateApp",
                                 {.body = bodyOf({{"apiClientId", std::move(appId)},
                                                  {"name", draft.name},
                                                  {"description", draft.description},
                                                  {"websiteUrl", draft.websiteUrl},
                                                  {"redirectUris", texts(draft.redirectUris)}}),
                                  .decode = &DeveloperApp::fromJson});
}

ui::Future<void> DeveloperApi::deleteApp(std::string appId) const {
    return apiPost<void>("/developer/DeleteApp", {.body = bodyOf({{"apiClientId", std::move(appId)}})});
}

ui::Future<std::string> DeveloperApi::rotateAppSecret(std::string appId) const {
    return apiPost<std::string>("/developer/RotateAppSecret",
                                {.body = bodyOf({{"apiClientId", std::move(appId)}}),
                                 .decode = &readClientSecret,
                                 .privacy = credentials});
}

ui::Future<CreatedPersonalToken> DeveloperApi::createPersonalToken(
    std::string name, std::vector<ApiScope> scopes, std::optional<std::int64_t> expiresInDays) const {
    ui::JsonArray scopeNames;
    for (ApiScope scope : scopes) scopeNames.emplace_back(wireName(scope));
    ui::JsonObject body{{"name", std::move(name)}, {"scopes", std::move(scopeNames)}};
    if (expiresInDays) body.set("expiresInDays", *expiresInDays);
    return apiPost<CreatedPersonalToken>(
        "/developer/CreatePersonalToken",
        {.body = std::move(body), .decode = &CreatedPersonalToken::fromJson, .privacy = credentials});
}

ui::Future<void> DeveloperApi::revokePersonalToken(std::string tokenId) const {
    return apiPost<void>("/developer/RevokePersonalToken",
                         {.body = bodyOf({{"tokenId", std::move(tokenId)}})});
}

ui::Future<void> DeveloperApi::revokeAuthorizedApp(std::string appId) const {
    return apiPost<void>("/developer/RevokeAuthorizedApp",
                         {.body = bodyOf({{"apiClientId", std::move(appId)}})});
}

ui::Future<AuthorizationPrompt> DeveloperApi::getAuthorizationPrompt(
    const OAuthAuthorizeRequest& request) const {
    return apiPost<AuthorizationPrompt>("/developer/GetAuthorizationPrompt",
                                        {.body = request.toJson(), .decode = &AuthorizationPrompt::fromJson});
}

ui::Future<std::string> DeveloperApi::approveAuthorization(const OAuthAuthorizeRequest& request) const {
    return apiPost<std::string>(
        "/developer/ApproveAuthorization",
        {.body = request.toJson(), .decode = &readRedirectUrl, .privacy = credentials});
}

ui::Future<std::string> DeveloperApi::denyAuthorization(const OAuthAuthorizeRequest& request) const {
    return apiPost<std::string>("/developer/DenyAuthorization",
                                {.body = request.toJson(), .decode = &readRedirectUrl});
}

}  // namespace hv
