// Social sign-in through the system browser: a flow that returns a session-token exchange code, the
// provider's page in the browser, the return to the loopback address, and the exchange of the codes.

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "src/auth/identity/kratos_client_state.h"
#include "src/config/service_urls.h"
#include "src/i18n/translate.h"
#include "toolkit/core/script_text.h"
#include "toolkit/core/uri_component.h"
#include "toolkit/platform/browser_auth_session.h"

namespace hv::kratos_detail {

namespace {

KratosFlowError notCompleted() {
    return KratosFlowError(translate("other.authenticationCouldNotBeCompleted"));
}

bool isProviderId(const std::string& value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::vector<std::string> providersOf(const ui::Json& flow) {
    std::vector<std::string> providers;
    const ui::Json& nodes = flow["ui"]["nodes"];
    if (!nodes.isArray()) return providers;
    for (const ui::Json& node : nodes.asArray()) {
        const ui::Json& group = node["group"];
        const ui::Json& attributes = node["attributes"];
        if (!group.isString() || group.asString() != "oidc" || !attributes.isObject()) continue;
        const ui::Json& name = attributes["name"];
        const ui::Json& disabled = attributes["disabled"];
        const ui::Json& value = attributes["value"];
        if (!name.isString() || name.asString() != "provider") continue;
        if (disabled.isBool() && disabled.asBool()) continue;
        if (!value.isString() || !isProviderId(value.asString())) continue;
        if (std::find(providers.begin(), providers.end(), value.asString()) == providers.end()) {
            providers.push_back(value.asString());
        }
    }
    return providers;
}

// Scheme, authority and path equal: the browser came back to our own return address.
bool returnedTo(const QUrl& result, const QUrl& returnAddress) {
    return result.isValid() && result.scheme().toLower() == returnAddress.scheme().toLower() &&
           result.authority().toLower() == returnAddress.authority().toLower() &&
           result.path() == returnAddress.path();
}

std::string queryValue(const QUrl& url, const char* name) {
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
}

}  // namespace

ui::Future<SocialAuthFlow> startSocialSignIn(StatePtr self, bool registration) {
    const std::string returnAddress =
        "http://127.0.0.1:" + std::to_string(self->config.socialReturnPort) + "/";
    const std::string query =
        ui::encodeQuery({{"return_to", returnAddress}, {"return_session_token_exchange_code", "true"}});
    ui::Json flow;
    if (registration) self->pendingLoginFlow.reset();
    if (!registration && self->pendingLoginFlow) {
        flow = *self->pendingLoginFlow;
    } else {
        auto sent = request(self, std::string("/self-service/") + (registration ? "registration" : "login") +
                                      "/api?" + query);
        const KratosResponse answer = co_await sent;
        if (!answer.isSuccess() || !hasFlowId(answer.body)) throw flowErrorFromBody(answer.body);
        flow = answer.body;
    }
    std::vector<std::string> providers = providersOf(flow);
    co_return SocialAuthFlow{std::move(flow), registration, returnAddress, std::move(providers)};
}

ui::Future<bool> completeSocialSignIn(StatePtr self, SocialAuthFlow social, std::string provider,
                                      std::string inviteCode) {
    const ui::Json& init = social.flow["session_token_exchange_code"];
    const std::string initCode = init.isString() ? init.asString() : std::string();
    const bool offered =
        std::find(social.providers.begin(), social.providers.end(), provider) != social.providers.end();
    if (!offered || initCode.empty()) throw notCompleted();

    ui::JsonObject body{
        {"method", "oidc"}, {"provider", provider}, {"csrf_token", nodeValue(social.flow, "csrf_token")}};
    if (social.registration) {
        body.set("traits", ui::Json::object({{"tosAccepted", true}, {"tosVersion", "1"}}));
        body.set("transient_payload",
                 ui::Json::object({{"inviteCode", std::string(ui::trimScriptWhiteSpace(inviteCode))},
                                   {"platform", "desktop"},
                                   {"tosAccepted", true},
                                   {"tosVersion", "1"}}));
    }
    auto submitted = submitFlow(self, social.flow, ui::Json(std::move(body)), false);
    const KratosResponse answer = co_await submitted;
    const ui::Json& redirect = answer.body["redirect_browser_to"];
    if (answer.status != 422 || !redirect.isString()) throw flowErrorFromBody(answer.body);
    // Only https (plain http on the loopback names in developer builds) is opened in the browser.
    if (!isAcceptedServiceUrl(redirect.asString(), self->config.developerBuild)) throw notCompleted();
    if (!self->config.openBrowser) throw notCompleted();

    std::optional<std::string> result;
    try {
        auto opened = self->config.openBrowser(redirect.asString(), social.returnAddress);
        result = co_await opened;
    } catch (const ui::BrowserAuthError&) {
        // A taken port, no browser or the time limit: the generic text, nothing about the address.
        throw notCompleted();
    }
    if (!result) co_return false;

    const QUrl back(QString::fromStdString(*result));
    if (!returnedTo(back, QUrl(QString::fromStdString(social.returnAddress)))) throw notCompleted();

    if (const std::string code = queryValue(back, "code"); !code.empty()) {
        auto exchanged =
            request(self, "/sessions/token-exchange?" +
                              ui::encodeQuery({{"init_code", initCode}, {"return_to_code", code}}));
        const KratosResponse exchange = co_await exchanged;
        if (!exchange.isSuccess()) throw flowErrorFromBody(exchange.body);
        auto stored = storeSessionToken(self, exchange.body);
        co_await stored;
        self->pendingLoginFlow.reset();
        co_return true;
    }
    if (const std::string flowId = queryValue(back, "flow"); !flowId.empty()) {
        auto fetched = fetchLoginFlow(self, flowId, initCode);
        const ui::Json loginFlow = co_await fetched;
        throw KratosAccountLinkRequired(
            translate("auth.anAccountWithThisEmailOrUsernameAlreadyExistsTrySigningIn"),
            nodeValue(loginFlow, "identifier"));
    }
    throw notCompleted();
}

ui::Future<ui::Json> fetchLoginFlow(StatePtr self, std::string flowId, std::string initCode) {
    auto sent = request(self, "/self-service/login/flows?id=" + ui::encodeUriComponent(flowId));
    const KratosResponse answer = co_await sent;
    if (!answer.isSuccess() || !hasFlowId(answer.body)) throw flowErrorFromBody(answer.body);
    ui::Json flow = answer.body;
    flow.mutableObject().set("session_token_exchange_code", initCode);
    self->pendingLoginFlow = flow;
    co_return flow;
}

}  // namespace hv::kratos_detail
