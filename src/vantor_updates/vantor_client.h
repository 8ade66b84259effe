#pragma once
// The update service client: owns the store, transport, remote configuration, telemetry queue and
// code-push update state; keeps the installation's device id; follows the signed-in user and the
// application's foreground state.
//
// The application's side is two functions: `startVantor` (the boot step "vantor") and
// `identifyVantorUser` (called whenever the signed-in user's id changes, with nullopt at sign-out).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/vantor_updates/vantor_events.h"
#include "src/vantor_updates/vantor_remote_config.h"
#include "src/vantor_updates/vantor_store.h"
#include "src/vantor_updates/vantor_support.h"
#include "src/vantor_updates/vantor_transport.h"
#include "src/vantor_updates/vantor_updates_state.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/platform/http_client.h"

class QLocale;

namespace ui {
class AppLifecycle;
}

namespace hv {

// The language tag a locale's first preferred language gives ("it-IT"); none for the POSIX locale.
std::optional<std::string> localeLanguageTag(const QLocale& locale);

// Foreground and background notifications for the client.
class VantorLifecycle {
public:
    virtual ~VantorLifecycle() = default;
    // Attaches to the application binding; later calls share the first.
    virtual ui::Future<void> attach() = 0;
    // Attached, and the first frame shown (or 5 s passed).
    virtual ui::Future<void> ready() = 0;
    virtual bool foreground() const = 0;
    [[nodiscard]] virtual ui::Remover addListener(std::function<void(bool foreground)> listener) = 0;
    virtual void dispose() = 0;
};

// Over the toolkit's application lifecycle: resumed is the foreground; hidden, paused and detached
// are the background; inactive changes nothing.
class ToolkitVantorLifecycle final : public VantorLifecycle {
public:
    explicit ToolkitVantorLifecycle(ui::AppLifecycle& lifecycle);
    ~ToolkitVantorLifecycle() override;
    ui::Future<void> attach() override;
    ui::Future<void> ready() override;
    bool foreground() const override { return foreground_; }
    ui::Remover addListener(std::function<void(bool foreground)> listener) override;
    void dispose() override;

private:
    void onState(bool foreground);

    ui::AppLifecycle& lifecycle_;
    bool foreground_ = true;
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
    ui::Remover removeToolkitListener_;
    std::optional<ui::Future<void>> attaching_;
    bool disposed_ = false;
    ui::Liveness alive_;
};

struct VantorConfig {
    std::string baseUrl{};
    std::string appId = "hoopvale";
    std::string appVersion = "1.0.1";
    ui::JsonObject defaultValues{};
    std::optional<std::string> signaturePublicKey{};
    bool requireSignature = true;
    ui::Duration refreshInterval = ui::seconds(300);
    std::size_t eventQueueLimit = 500;
    std::size_t eventBatchSize = 100;
    int eventAttemptLimit = 10;
    ui::Duration eventFlushInterval = ui::seconds(10);
    std::set<std::string> redactedPropertyKeys{};
    VantorUpdatesOptions updates{};
    VantorErrorCallback onError{};

    // What the client runs on; each has the application's default when left empty.
    std::function<std::shared_ptr<ui::HttpClient>()> httpClientFactory{};
    std::shared_ptr<VantorStorage> storage{};
    std::function<std::unique_ptr<VantorLifecycle>()> lifecycleFactory{};
    std::shared_ptr<VantorCodePushBackend> codePushBackend{};
    // Every user of a context's language; the platform's first preferred locale when empty.
    std::function<std::optional<std::string>()> preferredLanguage{};
};

class VantorClient : public std::enable_shared_from_this<VantorClient> {
public:
    // The live client when it is open and has the same app id and base URL; otherwise a new client,
    // which becomes the live one while the previous one is shut down in the background.
    static std::shared_ptr<VantorClient> start(VantorConfig configuration);
    // The live client, or null.
    static std::shared_ptr<VantorClient> live();
    // Tests: forgets the live client without shutting it down.
    static void resetLiveForTesting();

    ~VantorClient();

    void identify(const std::string& userId);
    void reset();
    ui::Future<void> shutdown();

    VantorContext context();
    const std::string& appId() const { return appId_; }
    const std::string& baseUrl() const { return baseUrl_; }
    const std::optional<std::string>& deviceId() const { return deviceId_; }
    const std::optional<std::string>& userId() const { return userId_; }
    bool booted() const { return booted_; }
    bool closed() const { return closed_; }
    ui::Future<void> ready() const { return ready_; }
    // Completes when the lifecycle phase has started the configuration and the tracker.
    ui::Future<void> lifecycleStarted() const { return lifecycleStarted_.future(); }

    VantorRemoteConfig& config() { return *config_; }
    VantorEventTracker& events() { return *events_; }
    VantorUpdates& updates() { return *updates_; }
    VantorStore& store() { return *store_; }

private:
    explicit VantorClient(VantorConfig configuration);
    void create();
    ui::Future<void> boot();
    ui::Future<void> lifecyclePhase();
    void onLifecycle(bool foreground);
    void refreshIdentity();
    void onError(std::exception_ptr error);
    void reportUpdate(const std::string& event, const VantorProperties& properties);
    std::string key(const std::string& suffix) const;

    VantorConfig configuration_;
    std::string appId_;
    std::string baseUrl_;
    std::unique_ptr<VantorLifecycle> lifecycle_;
    std::shared_ptr<ui::HttpClient> http_;
    std::shared_ptr<VantorStore> store_;
    std::shared_ptr<VantorTransport> transport_;
    std::unique_ptr<VantorRemoteConfig> config_;
    std::unique_ptr<VantorEventTracker> events_;
    std::unique_ptr<VantorUpdates> updates_;
    ui::Future<void> ready_;
    ui::Completer<void> lifecycleStarted_;
    std::optional<std::string> deviceId_;
    std::optional<std::string> language_;
    std::optional<std::string> userId_;
    bool booted_ = false;
    bool closed_ = false;
    ui::Remover lifecycleDetach_;
    ui::Remover exitHook_;
    ui::Timer launchTimer_;
    ui::Liveness alive_;
};

// The boot step "vantor": starts the client with the application's settings (HV_VANTOR_BASE_URL and
// HV_VANTOR_PUBLIC_KEY, else the build's defaults) and logs every update state as a line starting
// "HV_VANTOR_OTA ". Returns true at once; without a configured base URL nothing is started.
bool startVantor();
// Follows the signed-in user (nullopt at sign-out); nothing when no client is live.
void identifyVantorUser(const std::optional<std::string>& userId);
// The "HV_VANTOR_OTA " log line of a state.
std::string vantorUpdateLogLine(const VantorUpdateState& state);

}  // namespace hv
