#include "src/vantor_updates/vantor_remote_config.h"

#include <QString>

#include <sodium.h>

#include <algorithm>
#include <cmath>

#include "toolkit/core/base64.h"
#include "toolkit/core/utf8.h"
#include "toolkit/core/worker.h"

namespace hv {

namespace {

using ui::Json;

constexpr std::size_t kMaxPendingExposures = 50;
constexpr std::size_t kMaxDeliveredSignatures = 100;

struct ReadSignature {
    std::string alg;
    std::string keyId;
    std::string sig;
    std::optional<std::string> canonical;
};

std::optional<ReadSignature> readSignature(const Json& payload) {
    const Json& signature = payload["signature"];
    if (!signature.isObject()) return std::nullopt;
    const Json& alg = signature["alg"];
    const Json& keyId = signature["keyId"];
    const Json& sig = signature["sig"];
    const Json* canonical = signature.find("canonical");
    if (!alg.isString() || !keyId.isString() || !sig.isString()) return std::nullopt;
    if (canonical != nullptr && !canonical->isString()) return std::nullopt;  // null is no text either
    ReadSignature out{alg.asString(), keyId.asString(), sig.asString(), std::nullopt};
    if (canonical != nullptr && canonical->isString()) out.canonical = canonical->asString();
    return out;
}

bool hasKey(const ConfigSignaturePolicy& policy) {
    return trimToNull(policy.publicKey).has_value();
}

std::vector<VantorExperiment> readExperiments(const Json& list) {
    std::vector<VantorExperiment> out;
    if (!list.isArray()) return out;
    for (const auto& entry : list.asArray()) {
        if (!entry.isObject()) continue;
        const Json& key = entry["key"];
        const Json& variant = entry["variant"];
        if (!key.isString() || !variant.isString() || key.asString().empty() || variant.asString().empty()) continue;
        out.push_back({key.asString(), variant.asString()});
    }
    return out;
}

Json experimentsJson(const std::vector<VantorExperiment>& experiments) {
    ui::JsonArray out;
    for (const auto& e : experiments) out.push_back(Json::object({{"key", e.key}, {"variant", e.variant}}));
    return Json(std::move(out));
}

Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

bool isAsciiHeaderValue(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte <= 126;
    });
}

}  // namespace

std::string_view signatureStatusName(VantorSignatureStatus status) {
    switch (status) {
    case VantorSignatureStatus::notConfigured:
        return "notConfigured";
    case VantorSignatureStatus::unsignedPayload:
        return "unsigned";
    case VantorSignatureStatus::invalid:
        return "invalid";
    case VantorSignatureStatus::verified:
        return "verified";
    case VantorSignatureStatus::cachedVerified:
        return "cachedVerified";
    }
    return "notConfigured";
}

std::string canonicalJson(const Json& value) {
    if (value.isArray()) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : value.asArray()) {
            if (!first) out += ',';
            first = false;
            out += canonicalJson(item);
        }
        return out + "]";
    }
    if (value.isObject()) {
        std::vector<const ui::JsonObject::Member*> members;
        for (const auto& member : value.asObject()) members.push_back(&member);
        // UTF-16 code unit order, as the signing side sorts.
        std::stable_sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
            return QString::fromStdString(a->first) < QString::fromStdString(b->first);
        });
        std::string out = "{";
        bool first = true;
        for (const auto* member : members) {
            if (!first) out += ',';
            first = false;
            out += Json(member->first).dump();
            out += ':';
            out += canonicalJson(member->second);
        }
        return out + "}";
    }
    return value.dump();
}

bool verifyEd25519(const std::string& publicKeyBase64, const std::string& signatureBase64, std::string_view message) {
    if (sodium_init() < 0) return false;
    try {
        const auto key = trimToNull(publicKeyBase64);
        const auto sig = trimToNull(signatureBase64);
        if (!key || !sig) return false;
        const std::string keyBytes = ui::base64Decode(*key);
        const std::string sigBytes = ui::base64Decode(*sig);
        if (keyBytes.size() != crypto_sign_PUBLICKEYBYTES || sigBytes.size() != crypto_sign_BYTES) return false;
        return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sigBytes.data()),
                                           reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                           reinterpret_cast<const unsigned char*>(keyBytes.data())) == 0;
    } catch (...) {
        return false;
    }
}

ui::Future<SignatureCheck> checkConfigSignature(const ConfigSignaturePolicy& policy, const Json& payload) {
    if (!hasKey(policy) && !policy.required) co_return SignatureCheck{VantorSignatureStatus::notConfigured};
    if (!payload.isObject()) throw VantorConfigException("malformed signed payload");
    const auto signature = readSignature(payload);
    if (!signature) {
        if (policy.required) throw VantorConfigException("signature required but missing");
        co_return SignatureCheck{VantorSignatureStatus::unsignedPayload};
    }
    if (QString::fromStdString(signature->alg).toLower() != QStringLiteral("ed25519")) {
        throw VantorConfigException("signature algorithm or key id is not trusted");
    }
    Json unsignedCopy = payload;
    unsignedCopy.mutableObject().erase("signature");
    std::string message = canonicalJson(unsignedCopy);
    if (signature->canonical) {
        bool matches = false;
        try {
            matches = canonicalJson(Json::parse(*signature->canonical)) == message;
        } catch (const ui::JsonFormatError&) {
            matches = false;
        }
        if (!matches) throw VantorConfigException("signed canonical payload does not match response");
        message = *signature->canonical;
    }
    if (!hasKey(policy)) throw VantorConfigException("signature required but no verifier or public key is configured");
    const std::string key = *policy.publicKey;
    const std::string sig = signature->sig;
    auto onWorker = ui::runOnWorker([key, sig, message] { return verifyEd25519(key, sig, message); })
                        .catchError([key, sig, message](std::exception_ptr) { return verifyEd25519(key, sig, message); });
    const bool verified = co_await onWorker;
    if (!verified) throw VantorConfigException("signature verification failed");
    co_return SignatureCheck{VantorSignatureStatus::verified, signature->keyId};
}

VantorRemoteConfig::VantorRemoteConfig(std::function<VantorContext()> context, VantorErrorCallback onError,
                                       RemoteConfigOptions options, std::shared_ptr<VantorStore> store,
                                       std::shared_ptr<VantorTransport> transport)
    : context_(std::move(context)),
      onError_(std::move(onError)),
      options_(std::move(options)),
      store_(std::move(store)),
      transport_(std::move(transport)) {}

VantorRemoteConfig::~VantorRemoteConfig() {
    cancelTimers();
}

Json VantorRemoteConfig::values() const {
    ui::JsonObject view = options_.defaultValues;
    for (const auto& [key, value] : values_) view.set(key, value);
    return Json(std::move(view));
}

std::string VantorRemoteConfig::exposureUrl() const {
    return stripTrailingSlashes(options_.configUrl) + "/exposure";
}

ui::HttpHeaders VantorRemoteConfig::requestHeaders() {
    const VantorContext context = context_();
    ui::HttpHeaders headers;
    auto add = [&](const std::string& name, const std::optional<std::string>& value) {
        if (!value || value->empty()) return;
        if (!isAsciiHeaderValue(*value)) {
            reportError(onError_, std::make_exception_ptr(
                                      std::invalid_argument("Vantor: " + name + " is not ASCII and was not sent")));
            return;
        }
        headers.emplace_back(name, *value);
    };
    add("Accept", "application/json");
    add("X-Vantor-Platform", context.platform);
    add("X-Vantor-App-Version", context.appVersion);
    add("X-Vantor-Language", context.language);
    add("Vantor-Device-Id", context.deviceId);
    add("Vantor-User-Id", context.userId);
    add("If-None-Match", etag_);
    return headers;
}

ui::Future<bool> VantorRemoteConfig::refresh() {
    if (disposed_) return ui::Future<bool>::value(false);
    if (inFlight_) return *inFlight_;
    auto running = fetch(generation_);
    inFlight_ = running;
    return running;
}

ui::Future<bool> VantorRemoteConfig::fetch(std::int64_t generation) {
    auto token = alive_.token();
    bool changed = false;
    std::exception_ptr failure;
    try {
        auto body = fetchBody(generation);
        changed = co_await body;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token) co_return false;
    if (failure) reportError(onError_, failure);
    if (generation_ == generation) inFlight_.reset();
    co_return changed;
}

ui::Future<bool> VantorRemoteConfig::fetchBody(std::int64_t generation) {
    auto token = alive_.token();
    auto request = transport_->get(options_.configUrl, requestHeaders());
    const VantorResponse response = co_await request;
    if (!token || generation_ != generation || disposed_) co_return false;
    if (response.status == 304) co_return false;
    if (response.status < 200 || response.status > 299) throw VantorHttpException("config", response.status);
    auto decoding = decodeJson(ui::decodeUtf8Lossy(response.body));
    const Json payload = co_await decoding;
    if (!token) co_return false;

    SignatureCheck check;
    try {
        auto checking = checkConfigSignature(options_.signaturePolicy, payload);
        check = co_await checking;
    } catch (const VantorConfigException&) {
        if (token && generation_ == generation) {
            const auto signature = payload.isObject() ? readSignature(payload) : std::nullopt;
            signatureStatus_ = payload.isObject() && !signature ? VantorSignatureStatus::unsignedPayload
                                                                : VantorSignatureStatus::invalid;
            signatureKeyId_ = signature ? std::optional<std::string>(signature->keyId) : std::nullopt;
        }
        throw;
    }
    if (!token || generation_ != generation || disposed_) co_return false;
    if (!payload["values"].isObject()) throw VantorConfigException("malformed payload");
    signatureStatus_ = check.status;
    signatureKeyId_ = check.keyId;
    etag_ = response.header("etag");
    fetchedAt_ = nowMillis();
    co_return applySnapshot(payload["values"].asObject(), readExperiments(payload["experiments"]));
}

bool VantorRemoteConfig::applySnapshot(ui::JsonObject values, std::vector<VantorExperiment> experiments) {
    const bool changed = !(Json(values_) == Json(values)) || experiments_ != experiments;
    values_ = std::move(values);
    experiments_ = std::move(experiments);
    source_ = VantorConfigSource::remote;
    writeCache();
    logExposures();
    if (changed) notifyChange();
    return changed;
}

void VantorRemoteConfig::writeCache(bool reset) {
    ui::JsonObject entry;
    if (reset) {
        entry.set("values", Json(ui::JsonObject{}));
        entry.set("experiments", Json(ui::JsonArray{}));
        entry.set("etag", Json());
        entry.set("fetchedAt", Json(0));
    } else {
        entry.set("values", Json(values_));
        entry.set("experiments", experimentsJson(experiments_));
        entry.set("etag", optionalText(etag_));
        entry.set("fetchedAt", Json(fetchedAt_));
        entry.set("signatureVerified", Json(signatureStatus_ == VantorSignatureStatus::verified));
        entry.set("signatureKeyId", optionalText(signatureKeyId_));
    }
    store_->write(options_.cacheKey, Json(std::move(entry)).dump());
}

void VantorRemoteConfig::notifyChange() {
    if (disposed_) return;
    const Json view = values();
    notifyListeners();
    if (snapshots_.hasListener() && !snapshots_.isClosed()) snapshots_.add(view);
}

ui::Future<void> VantorRemoteConfig::loadCached() {
    auto token = alive_.token();
    const std::int64_t generation = generation_;
    if (const auto text = store_->read(options_.cacheKey)) {
        try {
            auto decoding = decodeJson(*text);
            const Json entry = co_await decoding;
            if (!token) co_return;
            if (generation_ == generation && source_ == VantorConfigSource::defaults) applyCached(entry);
        } catch (...) {
            if (!token) co_return;
            reportError(onError_, std::current_exception());
        }
    }

    pending_.clear();
    if (const auto text = store_->read(options_.exposuresKey)) {
        try {
            const Json list = Json::parse(*text);
            for (const auto& entry : list.isArray() ? list.asArray() : ui::JsonArray{}) {
                if (!entry.isObject()) continue;
                const Json& reportId = entry["reportId"];
                const Json& signature = entry["signature"];
                const Json& assignments = entry["assignments"];
                const Json& attempts = entry["attempts"];
                if (!reportId.isString() || !signature.isString() || !assignments.isObject() || !attempts.isNumber()) {
                    continue;
                }
                VantorExposure exposure{reportId.asString(), signature.asString()};
                if (entry["platform"].isString()) exposure.platform = entry["platform"].asString();
                if (entry["appVersion"].isString()) exposure.appVersion = entry["appVersion"].asString();
                for (const auto& [key, variant] : assignments.asObject()) {
                    if (variant.isString()) exposure.assignments.emplace_back(key, variant.asString());
                }
                const double count = attempts.asDouble();
                exposure.attempts = std::isfinite(count) ? static_cast<int>(std::clamp(count, -1e9, 1e9)) : 0;
                pending_.push_back(std::move(exposure));
            }
        } catch (...) {
            pending_.clear();
        }
        if (pending_.size() > kMaxPendingExposures) {
            pending_.erase(pending_.begin(), pending_.end() - kMaxPendingExposures);
        }
    }

    delivered_.clear();
    if (const auto text = store_->read(options_.exposuresKey + ".delivered")) {
        try {
            const Json list = Json::parse(*text);
            for (const auto& entry : list.isArray() ? list.asArray() : ui::JsonArray{}) {
                if (entry.isString()) delivered_.push_back(entry.asString());
            }
        } catch (...) {
            delivered_.clear();
        }
        if (delivered_.size() > kMaxDeliveredSignatures) {
            delivered_.erase(delivered_.begin(), delivered_.end() - kMaxDeliveredSignatures);
        }
    }
}

void VantorRemoteConfig::applyCached(const Json& entry) {
    if (!entry.isObject() || !entry["values"].isObject()) return;
    const Json& verified = entry["signatureVerified"];
    const bool wasVerified = verified.isBool() && verified.asBool();
    if (options_.signaturePolicy.required && !wasVerified) return;
    values_ = entry["values"].asObject();
    experiments_ = readExperiments(entry["experiments"]);
    etag_ = entry["etag"].isString() ? std::optional<std::string>(entry["etag"].asString()) : std::nullopt;
    const Json& fetchedAt = entry["fetchedAt"];
    fetchedAt_ = fetchedAt.isNumber() && std::isfinite(fetchedAt.asDouble())
                     ? static_cast<std::int64_t>(std::clamp(fetchedAt.asDouble(), -9e15, 9e15))
                     : 0;
    source_ = VantorConfigSource::cache;
    if (wasVerified) {
        signatureStatus_ = VantorSignatureStatus::cachedVerified;
        const Json& keyId = entry["signatureKeyId"];
        signatureKeyId_ = keyId.isString() ? std::optional<std::string>(keyId.asString()) : std::nullopt;
    }
    notifyChange();
}

void VantorRemoteConfig::resetToDefaults() {
    ++generation_;
    inFlight_.reset();
    values_ = ui::JsonObject{};
    experiments_.clear();
    etag_.reset();
    fetchedAt_ = 0;
    source_ = VantorConfigSource::defaults;
    signatureStatus_ = VantorSignatureStatus::notConfigured;
    signatureKeyId_.reset();
    lastSentSignature_.reset();
    sendingExposure_ = false;
    writeCache(true);
    notifyChange();
}

void VantorRemoteConfig::start(bool foreground) {
    if (disposed_ || started_) return;
    started_ = true;
    foreground_ = foreground;
    runReporting(refresh(), onError_);
    runReporting(sendExposures(), onError_);
    if (foreground) restartTimers();
}

void VantorRemoteConfig::setForeground(bool foreground) {
    if (disposed_ || !started_) return;
    const bool wasForeground = std::exchange(foreground_, foreground);
    if (foreground && !wasForeground) {
        runReporting(refresh(), onError_);
        runReporting(sendExposures(), onError_);
    }
    if (foreground) {
        restartTimers();
    } else {
        cancelTimers();
    }
}

void VantorRemoteConfig::restartTimers() {
    cancelTimers();
    refreshTimer_ = ui::startPeriodicTimer(options_.refreshInterval, [this, token = alive_.token()](ui::Timer&) {
        if (token) runReporting(refresh(), onError_);
    });
    exposureTimer_ = ui::startPeriodicTimer(options_.exposureInterval, [this, token = alive_.token()](ui::Timer&) {
        if (token) runReporting(sendExposures(), onError_);
    });
}

void VantorRemoteConfig::cancelTimers() {
    refreshTimer_.cancel();
    exposureTimer_.cancel();
}

void VantorRemoteConfig::dispose() {
    if (disposed_) return;
    ++generation_;
    cancelTimers();
    disposed_ = true;
    snapshots_.close().ignore();
    ui::ChangeNotifier::dispose();
}

void VantorRemoteConfig::logExposures() {
    if (experiments_.empty()) return;
    std::string signature;
    for (const auto& e : experiments_) {
        if (!signature.empty()) signature += ',';
        signature += e.key + "=" + e.variant;
    }
    if (lastSentSignature_ == signature) return;
    if (std::find(delivered_.begin(), delivered_.end(), signature) != delivered_.end()) return;
    if (std::any_of(pending_.begin(), pending_.end(), [&](const VantorExposure& e) { return e.signature == signature; })) {
        return;
    }
    const VantorContext context = context_();
    VantorExposure exposure{"exp-" + newId(), signature, context.platform, context.appVersion};
    for (const auto& e : experiments_) exposure.assignments.emplace_back(e.key, e.variant);
    pending_.push_back(std::move(exposure));
    if (pending_.size() > kMaxPendingExposures) pending_.erase(pending_.begin());
    writeExposures();
    runReporting(sendExposures(), onError_);
}

void VantorRemoteConfig::writeExposures() {
    ui::JsonArray list;
    for (const auto& e : pending_) {
        ui::JsonObject entry;
        entry.set("reportId", Json(e.reportId));
        entry.set("signature", Json(e.signature));
        if (e.platform) entry.set("platform", Json(*e.platform));
        if (e.appVersion) entry.set("appVersion", Json(*e.appVersion));
        ui::JsonObject assignments;
        for (const auto& [key, variant] : e.assignments) assignments.set(key, Json(variant));
        entry.set("assignments", Json(std::move(assignments)));
        entry.set("attempts", Json(e.attempts));
        list.emplace_back(std::move(entry));
    }
    store_->write(options_.exposuresKey, Json(std::move(list)).dump());
}

void VantorRemoteConfig::writeDelivered() {
    ui::JsonArray list;
    for (const auto& signature : delivered_) list.emplace_back(signature);
    store_->write(options_.exposuresKey + ".delivered", Json(std::move(list)).dump());
}

ui::Future<int> VantorRemoteConfig::sendExposures() {
    if (disposed_ || sendingExposure_ || pending_.empty() || nowMillis() < nextExposureAttempt_) co_return 0;
    auto token = alive_.token();
    const std::int64_t generation = generation_;
    const VantorExposure exposure = pending_.front();
    sendingExposure_ = true;
    ui::JsonObject body;
    body.set("reportId", Json(exposure.reportId));
    if (exposure.platform) body.set("platform", Json(*exposure.platform));
    if (exposure.appVersion) body.set("appVersion", Json(*exposure.appVersion));
    ui::JsonObject assignments;
    for (const auto& [key, variant] : exposure.assignments) assignments.set(key, Json(variant));
    body.set("assignments", Json(std::move(assignments)));

    std::exception_ptr failure;
    try {
        auto posting = transport_->postJson(exposureUrl(), Json(std::move(body)));
        const VantorResponse response = co_await posting;
        if (response.status < 200 || response.status > 299) throw VantorHttpException("exposure", response.status);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token) co_return 0;
    if (failure) {
        for (auto& pending : pending_) {
            if (pending.reportId == exposure.reportId) {
                ++pending.attempts;
                nextExposureAttempt_ = nowMillis() + ui::inMilliseconds(retryDelay(std::clamp(pending.attempts, 1, 6), false));
            }
        }
        writeExposures();
        reportError(onError_, failure);
        sendingExposure_ = false;
        co_return 0;
    }
    std::erase_if(pending_, [&](const VantorExposure& e) { return e.reportId == exposure.reportId; });
    if (std::find(delivered_.begin(), delivered_.end(), exposure.signature) == delivered_.end()) {
        delivered_.push_back(exposure.signature);
    }
    if (delivered_.size() > kMaxDeliveredSignatures) {
        delivered_.erase(delivered_.begin(), delivered_.end() - kMaxDeliveredSignatures);
    }
    if (generation_ == generation) lastSentSignature_ = exposure.signature;
    nextExposureAttempt_ = 0;
    writeExposures();
    writeDelivered();
    sendingExposure_ = false;
    if (!disposed_ && !pending_.empty()) runReporting(sendExposures(), onError_);
    co_return 1;
}

}  // namespace hv
