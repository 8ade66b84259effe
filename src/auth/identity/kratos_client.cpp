#include "src/auth/identity/kratos_client.h"

#include <QString>
#include <QUrl>
#include <cstdlib>

#include "src/api/errors.h"
#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client_state.h"
#include "src/auth/identity/kratos_texts.h"
#include "src/auth/identity/social_auth_browser.h"
#include "src/config/service_urls.h"
#include "src/i18n/translate.h"
#include "toolkit/core/debug_log.h"

#ifndef HV_DEFAULT_IDENTITY_BASE_URL
#define HV_DEFAULT_IDENTITY_BASE_URL ""
#endif
#ifndef HV_IDENTITY_ACCESS_GATEWAY_DOMAIN
#define HV_IDENTITY_ACCESS_GATEWAY_DOMAIN ""
#endif

namespace hv {

namespace {

QUrl parseUrl(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int effectivePort(const QUrl& url) {
    return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().toLower() == b.scheme().toLower() && a.host().toLower() == b.host().toLower() &&
           effectivePort(a) == effectivePort(b);
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

AuthSession& KratosClient::State::session() const {
    return config.session != nullptr ? *config.session : authSession();
}

namespace kratos_detail {

KratosFlowError sessionExpiredError() {
    return KratosFlowError(translate("other.yourSessionHasExpiredSignInAgainAndRetry"));
}

std::string resolveUrl(const KratosClient::State& self, std::string_view path) {
    if (!self.baseAccepted) throw KratosFlowError(translate("auth.signInServerAddressMustUseHttps"));
    const QUrl base = parseUrl(self.config.baseUrl);
    const QUrl url = parseUrl(self.config.baseUrl + std::string(path));
    // Paths come from the server's forms too: whatever they say, requests stay on the base's origin.
    if (!url.isValid() || !sameOrigin(base, url) || !url.userInfo().isEmpty()) {
        throw KratosFlowError(translate("other.theAuthenticationServerReturnedAnInvalidResponse"));
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

ApiHeaders sessionHeaders(const KratosClient::State& self) {
    const AuthSession& session = self.session();
    if (!session.hasToken()) throw sessionExpiredError();
    return {{"X-Session-Token", *session.token()}};
}

std::string actionPath(const KratosClient::State& self, std::string_view action) {
    return actionPathFor(action, self.basePath);
}

std::string formAction(const ui::Json& flow) {
    const ui::Json& action = flow["ui"]["action"];
    return action.isString() ? action.asString() : std::string();
}

ui::Future<KratosResponse> request(StatePtr self, std::string path, std::string method, ApiHeaders headers,
                                   std::optional<ui::Json> body) {
    HttpTransportRequest outgoing;
    outgoing.method = std::move(method);
    outgoing.url = resolveUrl(*self, path);
    outgoing.headers = {{"Accept", "application/json"}};
    for (auto& [name, value] : headers) {
        bool replaced = false;
        for (auto& existing : outgoing.headers) {
            if (sameHeaderName(existing.first, name)) {
                existing = {std::move(name), std::move(value)};
                replaced = true;
                break;
            }
        }
        if (!replaced) outgoing.headers.emplace_back(std::move(name), std::move(value));
    }
    if (body) outgoing.body = body->dump();
    outgoing.withCredentials = false;

    auto sent = self->config.transport->send(std::move(outgoing), TransportCancel{});
    const HttpTransportResponse response = co_await sent;

    if (response.status == 429) {
        throw KratosFlowError(*errorIdText("rate_limited"), KratosFlowErrorParts{.errorId = "rate_limited"});
    }
    const std::string& gateway = self->config.accessGatewayDomain;
    if (response.redirected && !gateway.empty() && response.finalUrl.find(gateway) != std::string::npos) {
        throw KratosFlowError(translate(
            "other.cloudflareAccessBlockedAuthenticationConfigureTheLocalProxyAccessHeadersAndTryAgain"));
    }
    KratosResponse answer{.status = response.status};
    if (!response.body.empty()) {
        ui::Json parsed;
        try {
            parsed = ui::Json::parse(response.body);
        } catch (const ui::JsonFormatError&) {
            throw KratosFlowError(translate("other.theAuthenticationServerReturnedAnInvalidResponse"));
        }
        if (parsed.isObject()) answer.body = std::move(parsed);
    }
    co_return answer;
}

ui::Future<ui::Json> startFlow(StatePtr self, std::string kind) {
    if (kind == "login" && self->pendingLoginFlow) co_return *self->pendingLoginFlow;
    const std::string path = "/self-service/" + kind + "/api";
    auto first = request(self, path);
    KratosResponse answer = co_await first;
    if (isSessionAlreadyAvailable(answer)) {
        auto ended = logout(self);
        co_await ended;
        auto again = request(self, path);
        answer = co_await again;
    }
    if (answer.isSuccess() && hasFlowId(answer.body)) co_return answer.body;
    throw KratosFlowError(translate("other.couldNotStartTheKindFlow", {{"kind", kind}}));
}

ui::Future<KratosResponse> submitFlow(StatePtr self, ui::Json flow, ui::Json body, bool authenticated) {
    ApiHeaders headers = {{"Content-Type", "application/json"}};
    if (authenticated) {
        for (auto& header : sessionHeaders(*self)) headers.push_back(std::move(header));
    }
    const std::string path = actionPath(*self, formAction(flow));
    return request(std::move(self), path, "POST", std::move(headers), std::move(body));
}

ui::Future<void> storeSessionToken(StatePtr self, ui::Json answer) {
    const ui::Json& token = answer["session_token"];
    if (!token.isString() || token.asString().empty()) {
        throw KratosFlowError(translate("other.authenticationSucceededWithoutAReusableSessionToken"));
    }
    auto stored = self->session().setToken(token.asString());
    co_await stored;
}

ui::Future<void> logout(StatePtr self) {
    std::exception_ptr failure;
    AuthSession& session = self->session();
    if (session.hasToken()) {
        const std::string token = *session.token();
        try {
            // The server revokes a native session only when the body names its token.
            auto sent = request(self, "/self-service/logout/api", "DELETE",
                                {{"Content-Type", "application/json"}, {"X-Session-Token", token}},
                                ui::Json::object({{"session_token", token}}));
            const KratosResponse answer = co_await sent;
            // 204: revoked now or before; 403: the server does not know the token (nothing to revoke).
            if (!answer.isSuccess() && answer.status != 403) {
                failure = std::make_exception_ptr(flowErrorFromBody(answer.body));
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    self->pendingLoginFlow.reset();
    auto cleared = session.clear();
    co_await cleared;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kratos_detail

using namespace kratos_detail;

KratosClientConfig KratosClientConfig::application() {
    KratosClientConfig config;
    config.transport = std::make_shared<DefaultHttpTransport>();
    const char* base = std::getenv("HV_IDENTITY_BASE_URL");
    config.baseUrl = base != nullptr && *base != '\0' ? base : HV_DEFAULT_IDENTITY_BASE_URL;
    config.session = &authSession();
    config.openBrowser = openSocialAuthBrowser;
    config.accessGatewayDomain = HV_IDENTITY_ACCESS_GATEWAY_DOMAIN;
    config.developerBuild = isDeveloperBuild();
    config.languageCode = currentLanguageCode;
    return config;
}

KratosClient::KratosClient(KratosClientConfig config) : state_(std::make_shared<State>()) {
    if (!config.transport) config.transport = std::make_shared<DefaultHttpTransport>();
    if (config.session == nullptr) config.session = &authSession();
    if (!config.languageCode) config.languageCode = currentLanguageCode;
    // One trailing slash is dropped: paths are appended as "/self-service/...".
    if (!config.baseUrl.empty() && config.baseUrl.back() == '/') config.baseUrl.pop_back();
    state_->baseAccepted = isAcceptedServiceUrl(config.baseUrl, config.developerBuild);
    if (!state_->baseAccepted) {
        ui::debugLog(
            "[auth] The identity server address is refused: it must use https (plain http only for localhost "
            "or "
            "127.0.0.1 in developer builds).");
    }
    state_->basePath = parseUrl(config.baseUrl).path(QUrl::FullyEncoded).toStdString();
    state_->config = std::move(config);
}

KratosClient::~KratosClient() = default;

ui::Future<KratosResponse> KratosClient::request(std::string path, std::string method, ApiHeaders headers,
                                                 std::optional<ui::Json> body) {
    return kratos_detail::request(state_, std::move(path), std::move(method), std::move(headers),
                                  std::move(body));
}

std::string KratosClient::resolveUrl(std::string_view path) const {
    return kratos_detail::resolveUrl(*state_, path);
}

ApiHeaders KratosClient::sessionHeaders() const {
    return kratos_detail::sessionHeaders(*state_);
}

std::string KratosClient::actionPath(std::string_view action) const {
    return kratos_detail::actionPath(*state_, action);
}

ui::Future<ui::Json> KratosClient::startFlow(std::string kind) {
    return kratos_detail::startFlow(state_, std::move(kind));
}

ui::Future<KratosResponse> KratosClient::submitFlow(ui::Json flow, ui::Json body, bool authenticated) {
    try {
        return kratos_detail::submitFlow(state_, std::move(flow), std::move(body), authenticated);
    } catch (...) {
        return ui::Future<KratosResponse>::error(std::current_exception());
    }
}

ui::Future<void> KratosClient::storeSessionToken(ui::Json answer) {
    return kratos_detail::storeSessionToken(state_, std::move(answer));
}

ui::Future<void> KratosClient::logoutKratos() {
    return logout(state_);
}

bool KratosClient::hasSessionToken() const {
    return state_->session().hasToken();
}

const std::optional<ui::Json>& KratosClient::pendingLoginFlow() const {
    return state_->pendingLoginFlow;
}

ui::Future<SocialAuthFlow> KratosClient::startSocialSignIn(bool registration) {
    return kratos_detail::startSocialSignIn(state_, registration);
}

ui::Future<bool> KratosClient::completeSocialSignIn(SocialAuthFlow flow, std::string provider,
                                                    std::string inviteCode) {
    return kratos_detail::completeSocialSignIn(state_, std::move(flow), std::move(provider),
                                               std::move(inviteCode));
}

ui::Future<ui::Json> KratosClient::fetchLoginFlow(std::string flowId, std::string initCode) {
    return kratos_detail::fetchLoginFlow(state_, std::move(flowId), std::move(initCode));
}

KratosClient& kratos() {
    static auto* client = new KratosClient(KratosClientConfig::application());  // lives for the whole run
    return *client;
}

}  // namespace hv
