#include "tests/src/auth/identity/fake_identity_server.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cctype>

namespace testing_identity {

using testing_http::Exchange;
using testing_http::ReceivedRequest;
using ui::Json;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

Json message(std::int64_t id, const std::string& text, Json context = Json::object(),
             const std::string& type = "error") {
    return Json::object({{"id", id}, {"text", text}, {"type", type}, {"context", std::move(context)}});
}

Json genericError(int code, const std::string& id, const std::string& text) {
    return Json::object(
        {{"error", Json::object({{"id", id}, {"code", code}, {"status", "error"}, {"message", text}})}});
}

void addMessage(Json& nodeMessages, const std::string& field, Json item) {
    auto& object = nodeMessages.mutableObject();
    Json list = object[field].isArray() ? object[field] : Json::array();
    list.mutableArray().push_back(std::move(item));
    object.set(field, std::move(list));
}

}  // namespace

struct FakeIdentityServer::Request {
    std::string method;
    std::string path;
    QUrlQuery query;
    std::string token;
    Json body;

    std::string param(const char* name) const {
        return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
    }
    std::string text(const char* name) const {
        const Json& value = body[name];
        return value.isString() ? value.asString() : std::string();
    }
};

FakeIdentityServer::FakeIdentityServer(std::string prefix) : prefix_(std::move(prefix)) {
    http_.setHandler([this](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        handle(request, exchange);
    });
}

std::vector<ReceivedRequest> FakeIdentityServer::requestsTo(const std::string& method,
                                                            const std::string& start) const {
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& request : http_.requests()) {
        if (request.method == method && request.target.rfind(prefix_ + start, 0) == 0) out.push_back(request);
    }
    return out;
}

FakeAccount& FakeIdentityServer::addAccount(const std::string& email, const std::string& username,
                                            const std::string& password) {
    accounts_.push_back(
        FakeAccount{.id = newId(), .email = email, .username = username, .password = password});
    return accounts_.back();
}

const FakeAccount* FakeIdentityServer::account(const std::string& email) const {
    for (const FakeAccount& account : accounts_) {
        if (lower(account.email) == lower(email)) return &account;
    }
    return nullptr;
}

std::string FakeIdentityServer::openSession(const std::string& email) {
    const FakeAccount* found = account(email);
    return found ? newToken(found->id) : std::string();
}

void FakeIdentityServer::expireFlows() {
    for (auto& [id, flow] : flows_) flow.expired = true;
}

std::string FakeIdentityServer::newId() {
    ++counter_;
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", counter_);
    return text;
}

std::string FakeIdentityServer::newToken(const std::string& accountId) {
    const std::string token = tokenPrefix + std::to_string(++counter_) + "_s3cr3t";
    sessions_[token] = accountId;
    return token;
}

FakeIdentityServer::Flow& FakeIdentityServer::newFlow(const std::string& kind) {
    Flow flow;
    flow.id = newId();
    flow.kind = kind;
    flow.state = kind == "recovery" || kind == "verification" ? "choose_method" : "";
    return flows_[flow.id] = flow;
}

void FakeIdentityServer::replaceFlow(const Flow& flow, std::int64_t messageId, const std::string& text,
                                     bool expired, const std::shared_ptr<Exchange>& exchange) {
    const std::string kind = flow.kind;
    Flow& fresh = newFlow(kind);
    fresh.messageId = messageId;
    fresh.messageText = text;
    if (continueWithTransitions) {
        const Json next =
            Json::object({{"action", kind == "recovery" ? "show_recovery_ui" : "show_verification_ui"},
                          {"flow", Json::object({{"id", fresh.id}})}});
        Json error =
            expired
                ? Json::object({{"id", "self_service_flow_expired"},
                                {"code", 410},
                                {"status", "Gone"},
                                {"reason", "The " + kind + " flow has expired. Please restart the flow."},
                                {"message", "The self-service flow expired"}})
                : Json::object({{"code", 400},
                                {"status", "Bad Request"},
                                {"reason", text},
                                {"message", "The request was malformed or contained invalid parameters"}});
        Json details = Json::object({{"continue_with", Json::array({next})}});
        if (expired) details.mutableObject().set("use_flow_id", fresh.id);
        error.mutableObject().set("details", std::move(details));
        exchange->reply(expired ? 410 : 400, Json::object({{"error", std::move(error)}}).dump());
        return;
    }
    exchange->redirect(303, baseUrl() + "/self-service/" + kind + "/flows?id=" + fresh.id);
}

Json FakeIdentityServer::nodes(const Flow& flow, const Json& nodeMessages) const {
    Json list = Json::array();
    auto add = [&](const std::string& name, const std::string& type, const Json& value,
                   const std::string& group) {
        const Json& messages = nodeMessages[name];
        list.mutableArray().push_back(
            Json::object({{"type", "input"},
                          {"group", group},
                          {"attributes", Json::object({{"name", name},
                                                       {"type", type},
                                                       {"value", value},
                                                       {"disabled", false},
                                                       {"node_type", "input"}})},
                          {"messages", messages.isArray() ? messages : Json::array()},
                          {"meta", Json::object()}}));
    };
    // Native flows carry an empty CSRF token.
    add("csrf_token", "hidden", "", "default");
    if (flow.kind == "login") {
        add("identifier", "text", flow.identifier, "default");
        add("password", "password", nullptr, "password");
    } else if (flow.kind == "registration" || flow.kind == "settings") {
        add("traits.email", "email", nodeMessages["@traits.email"], "default");
        add("traits.username", "text", nodeMessages["@traits.username"], "default");
        add("password", "password", nullptr, "password");
    } else {
        add("email", "email", flow.email, "code");
        if (flow.state == "sent_email") add("code", "text", nullptr, "code");
    }
    if (flow.kind == "login" || flow.kind == "registration") {
        for (const auto& [provider, disabled] : oidcProviders) {
            list.mutableArray().push_back(
                Json::object({{"type", "input"},
                              {"group", "oidc"},
                              {"attributes", Json::object({{"name", "provider"},
                                                           {"type", "submit"},
                                                           {"value", provider},
                                                           {"disabled", disabled},
                                                           {"node_type", "input"}})},
                              {"messages", Json::array()},
                              {"meta", Json::object()}}));
        }
    }
    return list;
}

Json FakeIdentityServer::flowJson(const Flow& flow, const Json& nodeMessages,
                                  const Json& givenFormMessages) const {
    Json formMessages = givenFormMessages;
    if (flow.messageId != 0 && formMessages.asArray().empty()) {
        formMessages.mutableArray().push_back(message(flow.messageId, flow.messageText));
    }
    const std::string actionBase = actionOrigin.empty() ? baseUrl() : actionOrigin + prefix_;
    Json out = Json::object(
        {{"id", flow.id},
         {"type", "api"},
         {"expires_at", "2026-01-01T01:00:00Z"},
         {"issued_at", "2026-01-01T00:00:00Z"},
         {"request_url", baseUrl() + "/self-service/" + flow.kind + "/api"},
         {"ui", Json::object({{"action", actionBase + "/self-service/" + flow.kind + "?flow=" + flow.id},
                              {"method", "POST"},
                              {"nodes", nodes(flow, nodeMessages)},
                              {"messages", formMessages}})}});
    if (!flow.state.empty()) out.mutableObject().set("state", flow.state);
    if (flow.kind == "login") out.mutableObject().set("refresh", flow.refresh);
    if (!flow.initCode.empty()) out.mutableObject().set("session_token_exchange_code", flow.initCode);
    return out;
}

Json FakeIdentityServer::identityJson(const FakeAccount& account) const {
    Json traits = Json::object({{"email", account.email},
                                {"username", account.username},
                                {"tosAccepted", true},
                                {"tosVersion", "1"}});
    if (!account.firstName.empty()) traits.mutableObject().set("firstName", account.firstName);
    if (!account.country.empty()) traits.mutableObject().set("country", account.country);
    return Json::object(
        {{"id", account.id},
         {"schema_id", "default"},
         {"schema_url", baseUrl() + "/schemas/default"},
         {"state", "active"},
         {"traits", traits},
         {"verifiable_addresses",
          Json::array({Json::object({{"value", account.email},
                                     {"verified", account.verified},
                                     {"via", "email"},
                                     {"status", account.verified ? "completed" : "sent"}})})}});
}

Json FakeIdentityServer::sessionJson(const std::string& token) const {
    const std::string& accountId = sessions_.at(token);
    for (const FakeAccount& account : accounts_) {
        if (account.id == accountId) {
            return Json::object(
                {{"id", "session-of-" + account.id}, {"active", true}, {"identity", identityJson(account)}});
        }
    }
    return Json::object();
}

void FakeIdentityServer::handle(const ReceivedRequest& received, const std::shared_ptr<Exchange>& exchange) {
    if (rateLimitNext > 0) {
        --rateLimitNext;
        Json body = genericError(429, "rate_limited", "Too many requests");
        body.mutableObject().set("ui",
                                 Json::object({{"messages", Json::array({message(4000006, "invalid")})}}));
        exchange->reply(429, body.dump());
        return;
    }
    if (!redirectEverythingTo.empty()) {
        exchange->redirect(302, redirectEverythingTo);
        return;
    }
    if (received.target.rfind(prefix_ + "/", 0) != 0) {
        exchange->reply(404, genericError(404, "not_found", "Not found").dump());
        return;
    }
    const QUrl url(QString::fromStdString("http://x" + received.target.substr(prefix_.size())));
    Request request;
    request.method = received.method;
    request.path = url.path().toStdString();
    request.query = QUrlQuery(url);
    request.token = received.header("X-Session-Token");
    if (!received.body.empty()) {
        try {
            request.body = Json::parse(received.body);
        } catch (...) {
            exchange->reply(400, genericError(400, "bad_request", "Malformed JSON").dump());
            return;
        }
    }
    answer(request, exchange);
}

void FakeIdentityServer::answer(const Request& request, const std::shared_ptr<Exchange>& exchange) {
    auto reply = [&](int status, const Json& body) { exchange->reply(status, body.dump()); };
    auto sessionAccount = [&]() -> FakeAccount* {
        const auto found = sessions_.find(request.token);
        if (found == sessions_.end()) return nullptr;
        for (FakeAccount& account : accounts_) {
            if (account.id == found->second) return &account;
        }
        return nullptr;
    };
    const std::string& path = request.path;

    // Starting a flow.
    for (const char* kind : {"login", "registration", "recovery", "verification", "settings"}) {
        if (request.method != "GET" || path != std::string("/self-service/") + kind + "/api") continue;
        const bool refresh = request.param("refresh") == "true";
        const bool signInOrUp = std::string(kind) == "login" || std::string(kind) == "registration" ||
                                std::string(kind) == "recovery";
        if (signInOrUp && !refresh && sessionAccount() != nullptr) {
            return reply(400, genericError(400, "session_already_available", "A valid session was detected"));
        }
        const bool needsSession =
            std::string(kind) == "settings" || std::string(kind) == "verification" || refresh;
        FakeAccount* signedIn = sessionAccount();
        if (needsSession && signedIn == nullptr) {
            return reply(401, genericError(401, "session_inactive", "No active session"));
        }
        Flow& flow = newFlow(kind);
        flow.refresh = refresh;
        flow.sessionToken = request.token;
        if (refresh) flow.identifier = signedIn->email;
        if (request.param("return_session_token_exchange_code") == "true") {
            flow.initCode = "init-" + newId();
            flow.returnTo = request.param("return_to");
        }
        return reply(200, flowJson(flow));
    }

    // Fetching a flow.
    if (request.method == "GET" &&
        (path == "/self-service/login/flows" || path == "/self-service/recovery/flows" ||
         path == "/self-service/verification/flows")) {
        const auto found = flows_.find(request.param("id"));
        if (found == flows_.end()) return reply(404, genericError(404, "not_found", "Unknown flow"));
        if (found->second.expired)
            return reply(410, genericError(410, "self_service_flow_expired", "Expired"));
        return reply(200, flowJson(found->second));
    }

    if (request.method == "GET" && path == "/sessions/whoami") {
        if (sessionAccount() == nullptr)
            return reply(401, genericError(401, "session_inactive", "No active session"));
        return reply(200, sessionJson(request.token));
    }

    if (request.method == "GET" && path == "/sessions/token-exchange") {
        for (auto& [id, flow] : flows_) {
            if (flow.initCode.empty() || flow.initCode != request.param("init_code") ||
                flow.returnToCode.empty() || flow.returnToCode != request.param("return_to_code")) {
                continue;
            }
            flow.returnToCode.clear();  // one exchange per code
            if (flow.kind == "registration" && flow.inviteCode == "BAD-INVITE") {
                // The registration hook refused the invite: no session, the flow with its messages.
                return reply(422,
                             flowJson(flow, Json::object(),
                                      Json::array({message(1000001, "hook failed",
                                                           Json::object({{"code", "InviteCodeInvalid"}}))})));
            }
            const FakeAccount* existing = account(providerEmail);
            const std::string accountId = existing ? existing->id : addAccount(providerEmail, "", "").id;
            const std::string token = newToken(accountId);
            return reply(200, Json::object({{"session", sessionJson(token)}, {"session_token", token}}));
        }
        return reply(404, genericError(404, "not_found", "Unknown exchange codes"));
    }

    if (request.method == "DELETE" && path == "/self-service/logout/api") {
        if (logoutStatus)
            return reply(*logoutStatus, genericError(*logoutStatus, "server_error", "Logout failed"));
        const std::string token = request.text("session_token");
        if (token.empty()) return reply(400, genericError(400, "bad_request", "session_token is required"));
        if (sessions_.erase(token) == 0) return reply(403, genericError(403, "forbidden", "Unknown token"));
        exchange->reply(204, "", {});
        return;
    }

    // The provider's page: the browser goes back to the client with a code, or with a login flow to
    // link the provider to an existing account.
    if (request.method == "GET" && path.rfind("/provider/", 0) == 0) {
        const auto found = flows_.find(request.param("flow"));
        if (found == flows_.end()) return reply(404, genericError(404, "not_found", "Unknown flow"));
        Flow& flow = found->second;
        const std::string glue = flow.returnTo.find('?') == std::string::npos ? "?" : "&";
        if (account(providerEmail) != nullptr) {
            Flow& link = newFlow("login");
            link.identifier = providerEmail;
            link.linkProvider = path.substr(std::string("/provider/").size());
            exchange->redirect(303, flow.returnTo + glue + "flow=" + link.id);
            return;
        }
        flow.returnToCode = "rtc-" + newId();
        exchange->redirect(303, flow.returnTo + glue + "code=" + flow.returnToCode);
        return;
    }

    // Submitting a flow.
    for (const char* kindName : {"login", "registration", "recovery", "verification", "settings"}) {
        const std::string kind = kindName;
        if (request.method != "POST" || path != "/self-service/" + kind) continue;
        const auto found = flows_.find(request.param("flow"));
        if (found == flows_.end() || found->second.kind != kind) {
            return reply(404, genericError(404, "not_found", "Unknown flow"));
        }
        Flow& flow = found->second;
        if (expireNextSubmissions > 0) {
            --expireNextSubmissions;
            flow.expired = true;
        }
        if (flow.expired && kind == "recovery") {
            return replaceFlow(flow, 4060005, "The recovery flow expired, please try again.", true, exchange);
        }
        if (flow.expired && kind == "verification") {
            return replaceFlow(flow, 4070005, "The verification flow expired, please try again.", true,
                               exchange);
        }
        if (flow.expired)
            return reply(410, genericError(410, "self_service_flow_expired", "The flow expired"));
        const std::string method = request.text("method");

        if ((kind == "login" || kind == "registration") && method == "oidc") {
            const std::string provider = request.text("provider");
            bool offered = false;
            for (const auto& [value, disabled] : oidcProviders)
                offered = offered || (value == provider && !disabled);
            if (!offered)
                return reply(400,
                             flowJson(flow, Json::object(), Json::array({message(4000001, "bad provider")})));
            const Json& invite = request.body["transient_payload"]["inviteCode"];
            flow.inviteCode = invite.isString() ? invite.asString() : "";
            const std::string page = providerPageBase.empty() ? baseUrl() + "/provider/" : providerPageBase;
            Json body = genericError(422, "browser_location_change_required", "Open the provider");
            body.mutableObject().set("redirect_browser_to", page + provider + "?flow=" + flow.id);
            return reply(422, body);
        }

        if (kind == "login" && method == "password") {
            const std::string identifier = lower(request.text("identifier"));
            FakeAccount* match = nullptr;
            for (FakeAccount& account : accounts_) {
                if (lower(account.email) == identifier ||
                    (!account.username.empty() && lower(account.username) == identifier)) {
                    match = &account;
                }
            }
            if (match == nullptr || match->password != request.text("password")) {
                flow.identifier = request.text("identifier");
                return reply(
                    400, flowJson(flow, Json::object(),
                                  Json::array({message(4000006, "The provided credentials are invalid.")})));
            }
            if (flow.refresh) {
                if (!hasSession(request.token))
                    return reply(401, genericError(401, "session_inactive", "No session"));
                return reply(200, Json::object({{"session", sessionJson(request.token)},
                                                {"session_token", request.token}}));
            }
            const std::string token = newToken(match->id);
            return reply(200, Json::object({{"session", sessionJson(token)}, {"session_token", token}}));
        }

        if (kind == "registration" && method == "password") {
            const Json& traits = request.body["traits"];
            const std::string email = traits["email"].isString() ? traits["email"].asString() : "";
            const std::string username = traits["username"].isString() ? traits["username"].asString() : "";
            const std::string password = request.text("password");
            Json nodeMessages = Json::object({{"@traits.email", email}, {"@traits.username", username}});
            Json formMessages = Json::array();
            if (email.find('@') == std::string::npos) {
                addMessage(nodeMessages, "traits.email", message(4000004, "not a valid email"));
            } else if (const FakeAccount* taken = account(email)) {
                formMessages.mutableArray().push_back(message(
                    4000028,
                    "You tried signing in with " + email +
                        " which is already in use by another account. You can sign in using your password.",
                    Json::object({{"credential_identifier_hint", taken->email},
                                  {"available_credential_types", Json::array({"password"})},
                                  {"available_oidc_providers", Json::array()}})));
            }
            const std::string invite = request.body["transient_payload"]["inviteCode"].isString()
                                           ? request.body["transient_payload"]["inviteCode"].asString()
                                           : "";
            if (invite == "BAD-INVITE") {
                formMessages.mutableArray().push_back(
                    message(1000001, "hook failed", Json::object({{"code", "InviteCodeInvalid"}})));
            }
            if (password.size() < 8) {
                addMessage(
                    nodeMessages, "password",
                    message(4000032, "too short", Json::object({{"min_length", 8}, {"actual_length", 3}})));
            }
            if (password.find("breach") != std::string::npos) {
                addMessage(nodeMessages, "password",
                           message(4000034, "breached", Json::object({{"breaches", 1234}})));
            }
            if (!nodeMessages["traits.email"].isNull() || !nodeMessages["password"].isNull() ||
                !formMessages.asArray().empty()) {
                return reply(400, flowJson(flow, nodeMessages, formMessages));
            }
            FakeAccount& created = addAccount(email, username, password);
            const std::string token = newToken(created.id);
            return reply(200, Json::object({{"identity", identityJson(created)},
                                            {"session", sessionJson(token)},
                                            {"session_token", token}}));
        }

        if (kind == "recovery" && method == "code") {
            if (request.body.contains("code")) {
                if (request.text("code") != flow.code || flow.code.empty()) {
                    if (++flow.attempts >= recoveryAttemptsAllowed) {
                        return replaceFlow(
                            flow, 4000001,
                            "The request was submitted too often. Please request another code.", false,
                            exchange);
                    }
                    return reply(400,
                                 flowJson(flow, Json::object(),
                                          Json::array({message(4060006, "The recovery code is invalid.")})));
                }
                const FakeAccount* owner = account(flow.email);
                const std::string token = newToken(owner ? owner->id : std::string());
                Json body = flowJson(flow);
                body.mutableObject().set("state", "passed_challenge");
                body.mutableObject().set(
                    "continue_with", Json::array({Json::object({{"action", "show_settings_ui"},
                                                                {"flow", Json::object({{"id", newId()}})}}),
                                                  Json::object({{"action", "set_ory_session_token"},
                                                                {"ory_session_token", token}})}));
                return reply(200, body);
            }
            flow.email = request.text("email");
            flow.code = std::to_string(100000 + counter_ * 7 % 900000);
            flow.state = "sent_email";
            outbox.push_back({"recovery", flow.email, flow.code,
                              request.body["transient_payload"]["lang"].isString()
                                  ? request.body["transient_payload"]["lang"].asString()
                                  : ""});
            return reply(200, flowJson(flow));
        }

        if (kind == "verification" && method == "code") {
            if (request.body.contains("code")) {
                if (request.text("code") != flow.code) {
                    return reply(
                        400, flowJson(flow, Json::object(),
                                      Json::array({message(4070006, "The verification code is invalid.")})));
                }
                for (FakeAccount& account : accounts_) {
                    if (lower(account.email) == lower(flow.email)) account.verified = true;
                }
                flow.state = "passed_challenge";
                return reply(200, flowJson(flow));
            }
            flow.email = request.text("email");
            flow.code = std::to_string(200000 + counter_);
            flow.state = "sent_email";
            outbox.push_back({"verification", flow.email, flow.code,
                              request.body["transient_payload"]["lang"].isString()
                                  ? request.body["transient_payload"]["lang"].asString()
                                  : ""});
            return reply(200, flowJson(flow));
        }

        if (kind == "settings") {
            FakeAccount* signedIn = sessionAccount();
            if (signedIn == nullptr)
                return reply(401, genericError(401, "session_inactive", "No active session"));
            if (requireRecentSignInForSettings) {
                return reply(403, genericError(403, "session_refresh_required", "Sign in again"));
            }
            if (method == "password") {
                const std::string password = request.text("password");
                if (password.size() < 8) {
                    Json nodeMessages = Json::object();
                    addMessage(nodeMessages, "password",
                               message(4000032, "too short", Json::object({{"min_length", 8.0}})));
                    return reply(400, flowJson(flow, nodeMessages));
                }
                signedIn->password = password;
            } else if (method == "profile") {
                const Json& traits = request.body["traits"];
                if (traits["firstName"].isString()) signedIn->firstName = traits["firstName"].asString();
                if (traits["country"].isString()) signedIn->country = traits["country"].asString();
            }
            flow.state = "success";
            return reply(200, flowJson(flow));
        }
        return reply(400, flowJson(flow, Json::object(), Json::array({message(4000001, "unknown method")})));
    }
    reply(404, genericError(404, "not_found", "No such route"));
}

}  // namespace testing_identity
