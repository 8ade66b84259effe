#include "src/api/api_client.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "src/api/read_cache.h"
#include "src/auth/auth_session.h"
#include "src/i18n/translate.h"
#include "src/realtime/request_once_id.h"
#include "src/realtime/state_connection.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/utf8.h"
#include "toolkit/core/worker.h"

#ifndef HV_DEFAULT_API_BASE_URL
#define HV_DEFAULT_API_BASE_URL "https://api.hoopvale.com"
#endif
#ifndef HV_API_ACCESS_GATEWAY_DOMAIN
#define HV_API_ACCESS_GATEWAY_DOMAIN "cloudflareaccess.com"
#endif

namespace hv {

// --- helpers

namespace {

const std::unordered_map<std::string_view, std::string_view>& idAliasTable() {
    static const auto* table = [] {
        auto* map = new std::unordered_map<std::string_view, std::string_view>();
        const auto add = [map](std::string_view key, std::initializer_list<std::string_view> paths) {
            for (auto path : paths) map->emplace(path, key);
        };
        add("matchId", {"/bookmark/CreateMatchBookmark", "/match/GetBoxScore", "/match/GetMatch",
                        "/match/GetPlayersStats", "/scoreboard/DeleteScoreboardMatch"});
        add("playerId", {"/bookmark/CreatePlayerBookmark", "/player/FirePlayer", "/player/GetInjuryHistory",
                         "/player/GetPlayerHistory", "/player/GetPlayerTrophies", "/player/GetSalaryHistory",
                         "/player/GetTrainingHistory"});
        add("staffId", {"/bookmark/CreateStaffBookmark"});
        add("bookmarkId", {"/bookmark/DeleteBookmark"});
        add("countryId",
            {"/country/GetActivity", "/country/GetBestPerformance", "/country/GetLeaders",
             "/country/GetNationalTeam", "/country/GetParticipationHistory",
             "/country/GetTeamRankSeasonStarted", "/country/GetTeamRanking", "/country/GetTeamWinStats",
             "/country/GetTopLeagues", "/country/GetTopWinners", "/country/GetTopWinsSeason"});
        add("searchId", {"/market/DeleteMarketSearch", "/market/GetMarketSearch"});
        add("tacticId", {"/tactic/DeleteTactic", "/tactic/GetTactic", "/tactic/GetTacticPlayers"});
        add("teamId", {"/bookmark/CreateTeamBookmark",
                       "/draft/CutInside",
                       "/draft/ExtraPass",
                       "/draft/GatherAndShoot",
                       "/draft/GetTeamDraft",
                       "/draft/GetTeamDraftPlayers",
                       "/draft/GroupDemonstration",
                       "/draft/OnBallDefense",
                       "/draft/PostUpDribble",
                       "/draft/ScoutCombine",
                       "/economy/GetLeagueWeeklyAverage",
                       "/economy/GetTeamSalaries",
                       "/economy/GetTeamSales",
                       "/scrimmage/GetAds",
                       "/scrimmage/GetAvailability",
                       "/scrimmage/GetOffers",
                       "/scrimmage/GetOverview",
                       "/sportcity/GetArena",
                       "/staff/GetInternalHirePlayers",
                       "/team/GetBidsOverview",
                       "/team/GetCompetitionTotals",
                       "/team/GetFlags",
                       "/team/GetHallOfFame",
                       "/team/GetNationalTeam",
                       "/team/GetNextMatch",
                       "/team/GetStats",
                       "/team/GetTeamHistory",
                       "/team/GetTeamIdentity",
                       "/team/GetTeamPlayerInfo",
                       "/team/GetTeamPlayerNumbers",
                       "/team/GetTraining",
                       "/team/GetTrainingOverview",
                       "/team/GetTransferHistoryBalance",
                       "/team/GetUsedJerseyNumbers",
                       "/team/GetWeeklyStats"});
        return map;
    }();
    return *table;
}

bool hasScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

ApiHeaders::iterator findHeader(ApiHeaders& headers, std::string_view name) {
    return std::find_if(headers.begin(), headers.end(),
                        [&](const auto& entry) { return sameHeaderName(entry.first, name); });
}

// Header names are case-insensitive on the wire, so a later entry replaces an earlier one of the same
// name in any letter case (in place, keeping the earlier spelling): two spellings would otherwise both be
// sent, and the server would pick one.
void setHeader(ApiHeaders& headers, std::string name, std::string value) {
    if (auto found = findHeader(headers, name); found != headers.end()) {
        found->second = std::move(value);
        return;
    }
    headers.emplace_back(std::move(name), std::move(value));
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

// Reads the access-proxy headers from the environment: a JSON object whose members are texts.
ApiHeaders accessHeadersFromEnvironment() {
    ApiHeaders headers;
    const char* raw = std::getenv("HV_API_ACCESS_HEADERS");
    if (raw == nullptr || *raw == '\0') return headers;
    try {
        const ui::Json parsed = ui::Json::parse(raw);
        if (!parsed.isObject()) throw ui::JsonTypeError("not an object");
        for (const auto& [name, value] : parsed.asObject()) {
            if (!value.isString()) throw ui::JsonTypeError("not a text");
            headers.emplace_back(name, value.asString());
        }
    } catch (...) {
        // Never print the value: it holds access secrets.
        ui::debugLog("[api] HV_API_ACCESS_HEADERS is not a JSON object of texts; no access headers are sent");
        headers.clear();
    }
    return headers;
}

}  // namespace

ui::Json withIdAlias(std::string_view path, const ui::Json& body) {
    if (!body.isObject()) return body;
    const auto& table = idAliasTable();
    const auto found = table.find(path);
    if (found == table.end()) return body;
    const std::string_view key = found->second;
    const ui::JsonObject& object = body.asObject();
    const ui::Json* keyed = object.find(key);
    const ui::Json* id = object.find("id");
    if ((keyed != nullptr) == (id != nullptr)) return body;
    ui::Json copy = body;  // shares storage until written
    if (keyed != nullptr) {
        copy.mutableObject().set("id", *keyed);
    } else {
        copy.mutableObject().set(key, *id);
    }
    return copy;
}

std::optional<std::string> requestOnceIdOf(const ApiHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (sameHeaderName(name, "X-Request-Once-Id")) return value;
    }
    return std::nullopt;
}

ApiHeaders mergeRequestHeaders(ApiHeaders ours, const ApiHeaders& caller) {
    const bool authorized = findHeader(ours, "Authorization") != ours.end();
    for (const auto& [name, value] : caller) {
        // The id of the request is the caller's first one (requestOnceIdOf), already among ours: a later
        // spelling must not send another id than the one recorded.
        if (sameHeaderName(name, "X-Request-Once-Id")) continue;
        // The session's bearer token is the request's credential; no caller replaces it.
        if (authorized && sameHeaderName(name, "Authorization")) {
            ui::debugLog("[api] a caller's Authorization header was ignored: the session's token is sent");
            continue;
        }
        setHeader(ours, name, value);
    }
    return ours;
}

bool hasErrorCode(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return false;
        case ui::Json::Kind::boolean:
            return value.asBool();
        case ui::Json::Kind::string:
            return !value.asString().empty();
        case ui::Json::Kind::integer:
            return value.asInt() != 0;
        case ui::Json::Kind::number: {
            const double number = value.asDouble();
            return number != 0.0 && !std::isnan(number);
        }
        default:
            return true;
    }
}

std::string cutForDetails(std::string_view text) {
    constexpr std::size_t limit = 2000;
    // Characters are counted after decoding: in bytes that are not UTF-8, each malformed sequence is one
    // replacement character, so every byte counts and the cut never splits a character.
    std::string decoded;
    if (!ui::isValidUtf8(text)) {
        decoded = ui::decodeUtf8Lossy(text);
        text = decoded;
    }
    if (text.size() <= limit) return std::string(text);  // fewer bytes than the limit: fewer characters too
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == limit) return std::string(text.substr(0, i)) + "\xE2\x80\xA6";
        ++characters;
    }
    return std::string(text);
}

std::string jsonValueText(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::jsNumberToString(value.asDouble());
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::array: {
            std::string out;
            bool first = true;
            for (const auto& item : value.asArray()) {
                if (!first) out += ',';
                first = false;
                if (!item.isNull()) out += jsonValueText(item);
            }
            return out;
        }
        case ui::Json::Kind::object:
            return "[object Object]";
    }
    return "";
}

// --- configuration

ApiClientConfig ApiClientConfig::application() {
    ApiClientConfig config;
    config.transport = std::make_shared<DefaultHttpTransport>();
    const char* base = std::getenv("HV_API_BASE_URL");
    config.baseUrl = base != nullptr && *base != '\0' ? base : HV_DEFAULT_API_BASE_URL;
    config.beforeRequest = [] { return stateConnection().waitForHolds(); };
    config.onSeasonTurnover = [](std::function<void()> listener) {
        return stateConnection().onSeasonTurnover(std::move(listener));
    };
    config.session = &authSession();
    config.activity = &requestActivity();
    config.extraHeaders = accessHeadersFromEnvironment();
    config.accessGatewayDomain = HV_API_ACCESS_GATEWAY_DOMAIN;
    if (const char* limit = std::getenv("HV_API_MAX_REPLY_BYTES"); limit != nullptr && *limit != '\0') {
        char* end = nullptr;
        const long long bytes = std::strtoll(limit, &end, 10);
        if (end != nullptr && *end == '\0' && bytes > 0) {
            config.maxReplyBytes = bytes;
        } else {
            ui::debugLog(
                "[api] HV_API_MAX_REPLY_BYTES is not a positive number of bytes; the default is used");
        }
    }
    return config;
}

// --- client

struct ApiClient::State {
    explicit State(ApiClientConfig c)
        : config(std::move(c)),
          gameServerUnavailable("[api] a game-server-unavailable listener failed: "),
          requestSent("[api] a request-sent listener failed: "),
          unauthorized("[api] an unauthorised listener failed: "),
          readsInvalidated("[api] a reads-invalidated listener failed: ") {}

    ApiClientConfig config;
    ListenerSet<> gameServerUnavailable;
    ListenerSet<std::int64_t> requestSent;
    ListenerSet<ApiUnauthorizedEvent> unauthorized;
    ListenerSet<> readsInvalidated;
    std::optional<std::int64_t> lastRequestAtMs;
    ui::Remover removeSeasonTurnover;

    void markRequestSent() {
        const std::int64_t now = ui::Scheduler::instance().wallMicros() / 1000;
        lastRequestAtMs = now;
        requestSent.notify(now);
    }

    void notifyUnauthorized(std::int64_t generation) {
        // Weak: a client that is gone tells nobody.
        ui::scheduleMicrotask([weak = weakSelf, generation] {
            if (auto self = weak.lock()) self->unauthorized.notify(ApiUnauthorizedEvent{generation});
        });
    }

    std::weak_ptr<State> weakSelf;
};

ApiClient::ApiClient(ApiClientConfig config) : state_(std::make_shared<State>(std::move(config))) {
    state_->weakSelf = state_;
    if (!state_->config.transport) state_->config.transport = std::make_shared<DefaultHttpTransport>();
    if (state_->config.session == nullptr) state_->config.session = &authSession();
    if (state_->config.activity == nullptr) state_->config.activity = &requestActivity();
    reads_ = std::make_unique<ReadPostCache>(*this);
    if (state_->config.onSeasonTurnover) {
        // Every read key starts with "/": a season turnover drops every cached read.
        state_->removeSeasonTurnover =
            state_->config.onSeasonTurnover([reads = reads_.get()] { reads->invalidate("/"); });
    }
}

ApiClient::~ApiClient() {
    if (state_->removeSeasonTurnover) state_->removeSeasonTurnover();
}

ReadPostCache& ApiClient::reads() {
    return *reads_;
}
const ApiClientConfig& ApiClient::config() const {
    return state_->config;
}

std::string ApiClient::urlFor(std::string_view path) const {
    std::string url = state_->config.baseUrl;
    url += path;
    if (hasScheme(url) || state_->config.appBaseUrl.empty()) return url;
    const QUrl base(QString::fromStdString(state_->config.appBaseUrl));
    return base.resolved(QUrl(QString::fromStdString(url))).toString(QUrl::FullyEncoded).toStdString();
}

std::string ApiClient::detailsUrl(std::string_view path) const {
    const std::string& base = state_->config.baseUrl;
    if (!base.empty() && base.front() == '/') return std::string(path);
    return base + std::string(path);
}

ui::Remover ApiClient::onGameServerUnavailable(std::function<void()> listener) {
    return state_->gameServerUnavailable.add(std::move(listener));
}
ui::Remover ApiClient::onRequestSent(std::function<void(std::int64_t)> listener) {
    return state_->requestSent.add(std::move(listener));
}
ui::Remover ApiClient::onUnauthorized(std::function<void(const ApiUnauthorizedEvent&)> listener) {
    return state_->unauthorized.add(std::move(listener));
}
ui::Remover ApiClient::onReadsInvalidated(std::function<void()> listener) {
    return state_->readsInvalidated.add(std::move(listener));
}

std::optional<std::int64_t> ApiClient::lastRequestAtMs() const {
    return state_->lastRequestAtMs;
}
void ApiClient::markRequestSent() {
    state_->markRequestSent();
}
void ApiClient::notifyUnauthorized(std::int64_t generation) {
    state_->notifyUnauthorized(generation);
}

void ApiClient::invalidate(std::optional<std::vector<std::string>> prefixes) {
    const bool everything = !prefixes.has_value();
    reads_->invalidate(std::move(prefixes));
    if (everything) state_->readsInvalidated.notify();
}

ApiClient::Call ApiClient::beginCall(std::string_view path) {
    Call call;
    call.details = std::make_shared<ApiErrorDetails>();
    call.details->url = detailsUrl(path);
    call.details->method = "POST";
    call.activityId = state_->config.activity->begin();
    return call;
}

std::exception_ptr ApiClient::failCall(const std::shared_ptr<State>& state, const Call& call,
                                       std::exception_ptr error) {
    if (hasApiErrorCode(error, "GameServerUnavailable")) state->gameServerUnavailable.notify();
    attachApiErrorDetails(error, *call.details);
    state->config.activity->end(call.activityId);
    return error;
}

void ApiClient::endCall(const std::shared_ptr<State>& state, const Call& call) {
    state->config.activity->end(call.activityId);
}

namespace {

// Bodies up to this size are parsed on the UI thread; larger ones on a worker, so that a large reply
// never stalls frames.
constexpr std::size_t kWorkerParseBytes = 64 * 1024;

ApiClient::ParsedReply parseReplyBody(std::shared_ptr<const HttpTransportResponse> response) {
    ApiClient::ParsedReply parsed;
    if (!response->body.empty()) {
        try {
            parsed.envelope = ui::Json::parse(response->body);
        } catch (const ui::JsonFormatError&) {
            parsed.malformed = true;
        }
    }
    parsed.response = std::move(response);
    return parsed;
}

// Maps one reply to the "response" value or throws the error of the family.
ui::Json mapReply(const ApiClient::ParsedReply& parsed, const ApiClient::ReplyContext& context,
                  const std::function<void(std::int64_t)>& notifyUnauthorized) {
    const HttpTransportResponse& reply = *parsed.response;
    ApiErrorDetails& details = *context.details;
    details.status = reply.status;
    if (reply.redirected && !context.accessGatewayDomain.empty() &&
        reply.finalUrl.find(context.accessGatewayDomain) != std::string::npos) {
        throw ApiError(
            "CloudflareAccessRequired",
            translate(
                "other.cloudflareAccessBlockedTheGameApiConfigureTheLocalProxyAccessHeadersAndTryAgain"));
    }
    if (!context.hide) details.responseBody = cutForDetails(reply.body);

    if (isSuccess(reply.status)) {
        if (reply.body.empty()) return nullptr;
        if (parsed.malformed)
            throw ApiInvalidResponseError(translate("other.theGameApiReturnedAnInvalidResponse"));
        const ui::Json& envelope = parsed.envelope;
        if (!envelope.isObject()) return nullptr;
        const ui::Json& error = envelope["error"];
        if (error.isObject()) {
            if (const ui::Json* code = error.find("code")) {
                const std::string codeText = jsonValueText(*code);
                const ui::Json& description = error["description"];
                throw ApiError(codeText, description.isNull() ? codeText : jsonValueText(description),
                               std::nullopt, readRetryMilliseconds(error["retryInMilliseconds"]));
            }
        }
        return envelope["response"];
    }

    const std::string fallback =
        translate("other.requestFailedStatus", {{"status", std::to_string(reply.status)}});
    const ui::Json& envelope = parsed.envelope;
    const ui::Json& error = envelope["error"];
    const auto fail = [&](const auto& thrown) {
        if (thrown.status() == 401) notifyUnauthorized(context.generation);
        throw thrown;
    };
    if (error.isObject() && hasErrorCode(error["code"])) {
        const ui::Json& description = error["description"];
        fail(ApiError(jsonValueText(error["code"]),
                      description.isNull() ? fallback : jsonValueText(description), reply.status,
                      readRetryMilliseconds(error["retryInMilliseconds"])));
    }
    const ui::Json& message = envelope["message"];
    fail(ApiHttpError(reply.status, message.isString() ? message.asString() : fallback));
    return nullptr;  // not reached
}

}  // namespace

ui::Future<ApiClient::ParsedReply> ApiClient::parseReplyOf(const ui::Future<HttpTransportResponse>& reply,
                                                           std::int64_t maxReplyBytes,
                                                           std::shared_ptr<ApiErrorDetails> details) {
    return reply.then([maxReplyBytes, details](const HttpTransportResponse& response) {
        // Transports that cannot bound the body themselves are held to the limit here.
        if (response.body.size() > static_cast<std::uint64_t>(std::max<std::int64_t>(0, maxReplyBytes))) {
            details->status = response.status;
            throw ApiInvalidResponseError(translate("other.theGameApiReturnedAnInvalidResponse"));
        }
        auto shared = std::make_shared<const HttpTransportResponse>(response);
        if (shared->body.size() <= kWorkerParseBytes)
            return ui::Future<ParsedReply>::value(parseReplyBody(std::move(shared)));
        return ui::runOnWorker(
            [shared = std::move(shared)]() mutable { return parseReplyBody(std::move(shared)); });
    });
}

ui::Future<ui::Json> ApiClient::mapReplyOf(const ui::Future<ParsedReply>& reply, ReplyContext context,
                                           std::weak_ptr<State> weak) {
    auto notify = [weak = std::move(weak)](std::int64_t generation) {
        if (auto self = weak.lock()) self->notifyUnauthorized(generation);
    };
    return reply.then([context = std::move(context), notify = std::move(notify)](const ParsedReply& parsed) {
        return mapReply(parsed, context, notify);
    });
}

ui::Future<ui::Json> ApiClient::send(std::string path, ApiBody body, ApiHeaders headers,
                                     std::optional<TransportCancel> cancel,
                                     std::shared_ptr<ApiErrorDetails> details,
                                     std::optional<ApiPrivacy> privacy) {
    // Everything the call needs of the client is taken before the first suspension.
    const std::shared_ptr<State> state = state_;
    const bool hide = privacy && privacy->redactBodies;
    std::string url = urlFor(path);

    // The body is written first: a body that cannot be written as JSON (a NaN) fails the call before
    // anything is sent, so no request-sent listener hears of it.
    HttpTransportRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.maxReplyBytes = state->config.maxReplyBytes;
    const bool upload = body.multipart() != nullptr;
    std::optional<std::string> requestBodyPreview;
    if (const ui::Json* json = body.json()) {
        std::string text = withIdAlias(path, *json).dump();
        if (!hide) requestBodyPreview = cutForDetails(text);
        request.body = std::move(text);
    } else if (upload) {
        request.body = *body.multipart();
    }

    if (state->config.beforeRequest) {
        ui::Future<void> ready = state->config.beforeRequest();
        if (ready.isComplete()) {
            ready.get();
        } else {
            co_await ready;
        }
    }
    state->markRequestSent();

    std::string requestId;
    if (auto given = requestOnceIdOf(headers)) {
        requestId = std::move(*given);
    } else {
        requestId = newRequestOnceId();
    }
    details->requestId = requestId;
    details->requestBody = std::move(requestBodyPreview);

    const AuthSession& session = *state->config.session;
    const std::int64_t generation = session.generation();
    ApiHeaders out;
    out.reserve(4 + state->config.extraHeaders.size() + headers.size());
    if (!upload) out.emplace_back("Content-Type", "application/json");
    if (const auto& token = session.token(); token && !token->empty())
        out.emplace_back("Authorization", "Bearer " + *token);
    for (const auto& [name, value] : state->config.extraHeaders) setHeader(out, name, value);
    setHeader(out, "X-Request-Once-Id", requestId);
    request.headers = mergeRequestHeaders(std::move(out), headers);

    TransportCancel transportCancel;
    ui::Remover unlinkCancel;
    if (cancel) unlinkCancel = cancel->onCancel([transportCancel]() mutable { transportCancel.cancel(); });

    // The reply (with its body parsed), a transport failure and the time-out race; the first settles
    // the call.
    ui::Completer<void> settled;
    const ui::Duration timeout =
        privacy && privacy->timeout ? *privacy->timeout : state->config.defaultTimeout;
    ui::Timer timer = ui::startTimer(timeout, [settled, transportCancel]() mutable {
        if (settled.isCompleted()) return;
        settled.completeError(
            ApiTimeoutError(translate("auth.theGameServicesAreTemporarilyUnavailablePleaseTryAgain")));
        transportCancel.cancel();
    });
    ui::Future<HttpTransportResponse> reply =
        state->config.transport->send(std::move(request), transportCancel);
    ui::Future<ParsedReply> parsed = parseReplyOf(reply, state->config.maxReplyBytes, details);
    parsed.onComplete([settled, timer](const ui::Future<ParsedReply>&) mutable {
        timer.cancel();
        if (!settled.isCompleted()) settled.complete();
    });

    ui::Future<void> raceOver = settled.future();
    try {
        co_await raceOver;
    } catch (...) {
        if (unlinkCancel) unlinkCancel();
        throw;
    }
    if (unlinkCancel) unlinkCancel();

    // (Kept out of the co_await expression: GCC 12 destroys closures of such temporaries twice.)
    ui::Future<ui::Json> mapped =
        mapReplyOf(parsed, ReplyContext{details, hide, generation, state->config.accessGatewayDomain},
                   std::weak_ptr<State>(state));
    co_return co_await mapped;
}

namespace {
ApiClient* clientOverride = nullptr;
}  // namespace

ApiClient& apiClient() {
    if (clientOverride != nullptr) return *clientOverride;
    static auto* client = new ApiClient(ApiClientConfig::application());  // lives for the whole run
    return *client;
}

ScopedApiClientOverride::ScopedApiClientOverride(ApiClient& client) : previous_(clientOverride) {
    clientOverride = &client;
}

ScopedApiClientOverride::~ScopedApiClientOverride() {
    clientOverride = previous_;
}

}  // namespace hv
