#pragma once
// The remote configuration: named values and experiment assignments that the update service
// computes for this installation and user. Fetched with a conditional GET, accepted only when the
// Ed25519 signature verifies against the configured public key, cached in the client's store for
// the next start, refreshed every 300 s in the foreground, and each new set of assignments reported
// once ("exposures", retried with back-off, at most 50 pending).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/vantor_updates/vantor_store.h"
#include "src/vantor_updates/vantor_support.h"
#include "src/vantor_updates/vantor_transport.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/stream.h"

namespace hv {

enum class VantorConfigSource { defaults, cache, remote };
enum class VantorSignatureStatus { notConfigured, unsignedPayload, invalid, verified, cachedVerified };

struct VantorExperiment {
    std::string key{};
    std::string variant{};
    friend bool operator==(const VantorExperiment&, const VantorExperiment&) = default;
};

struct ConfigSignaturePolicy {
    std::optional<std::string> publicKey{};  // base64 of 32 bytes
    bool required = false;
};

struct SignatureCheck {
    VantorSignatureStatus status = VantorSignatureStatus::notConfigured;
    std::optional<std::string> keyId{};
};

struct RemoteConfigOptions {
    std::string configUrl{};
    std::string cacheKey{};
    std::string exposuresKey{};
    ui::JsonObject defaultValues{};
    ui::Duration refreshInterval = ui::seconds(300);
    ui::Duration exposureInterval = ui::seconds(10);
    ConfigSignaturePolicy signaturePolicy{};
};

struct VantorExposure {
    std::string reportId{};
    std::string signature{};
    std::optional<std::string> platform{};
    std::optional<std::string> appVersion{};
    std::vector<std::pair<std::string, std::string>> assignments{};
    int attempts = 0;
};

// The canonical text of a JSON value: objects with keys sorted by UTF-16 code units, no white space,
// everything else as the JSON writer writes it.
std::string canonicalJson(const ui::Json& value);
// Ed25519 (RFC 8032) over `message` with the base64 public key (32 bytes) and signature (64 bytes);
// false for any decoding error or wrong length.
bool verifyEd25519(const std::string& publicKeyBase64, const std::string& signatureBase64, std::string_view message);
// The signature check of a fetched payload; fails with VantorConfigException.
ui::Future<SignatureCheck> checkConfigSignature(const ConfigSignaturePolicy& policy, const ui::Json& payload);

class VantorRemoteConfig : public ui::ChangeNotifier {
public:
    VantorRemoteConfig(std::function<VantorContext()> context, VantorErrorCallback onError, RemoteConfigOptions options,
                       std::shared_ptr<VantorStore> store, std::shared_ptr<VantorTransport> transport);
    ~VantorRemoteConfig() override;

    void start(bool foreground);
    void setForeground(bool foreground);
    // True when the values or experiments changed. A refresh while one is in flight shares it.
    ui::Future<bool> refresh();
    void resetToDefaults();
    ui::Future<void> loadCached();
    void dispose() override;
    // Sends the oldest pending exposure; 1 when one was delivered.
    ui::Future<int> sendExposures();

    // The defaults overlaid by the remote values.
    ui::Json values() const;
    const std::vector<VantorExperiment>& experiments() const { return experiments_; }
    VantorConfigSource source() const { return source_; }
    VantorSignatureStatus signatureStatus() const { return signatureStatus_; }
    const std::optional<std::string>& signatureKeyId() const { return signatureKeyId_; }
    const std::optional<std::string>& etag() const { return etag_; }
    std::int64_t fetchedAt() const { return fetchedAt_; }
    const std::vector<VantorExposure>& pendingExposures() const { return pending_; }
    const std::vector<std::string>& deliveredSignatures() const { return delivered_; }
    // Every notified values view (broadcast).
    ui::Stream<ui::Json> snapshots() const { return snapshots_.stream(); }

private:
    ui::Future<bool> fetch(std::int64_t generation);
    ui::Future<bool> fetchBody(std::int64_t generation);
    ui::HttpHeaders requestHeaders();
    bool applySnapshot(ui::JsonObject values, std::vector<VantorExperiment> experiments);
    void applyCached(const ui::Json& entry);
    void writeCache(bool reset = false);
    void logExposures();
    void writeExposures();
    void writeDelivered();
    void notifyChange();
    void restartTimers();
    void cancelTimers();
    std::string exposureUrl() const;

    std::function<VantorContext()> context_;
    VantorErrorCallback onError_;
    RemoteConfigOptions options_;
    std::shared_ptr<VantorStore> store_;
    std::shared_ptr<VantorTransport> transport_;

    ui::JsonObject values_;
    std::vector<VantorExperiment> experiments_;
    std::optional<std::string> etag_;
    std::int64_t fetchedAt_ = 0;
    VantorConfigSource source_ = VantorConfigSource::defaults;
    VantorSignatureStatus signatureStatus_ = VantorSignatureStatus::notConfigured;
    std::optional<std::string> signatureKeyId_;
    std::int64_t generation_ = 0;
    std::optional<ui::Future<bool>> inFlight_;
    bool disposed_ = false;
    bool started_ = false;
    bool foreground_ = true;
    std::vector<VantorExposure> pending_;
    std::vector<std::string> delivered_;
    std::optional<std::string> lastSentSignature_;
    bool sendingExposure_ = false;
    std::int64_t nextExposureAttempt_ = 0;
    ui::Timer refreshTimer_;
    ui::Timer exposureTimer_;
    ui::StreamController<ui::Json> snapshots_ = ui::StreamController<ui::Json>::broadcastController();
    ui::Liveness alive_;
};

std::string_view signatureStatusName(VantorSignatureStatus status);

}  // namespace hv
