#include "src/vantor_updates/vantor_client.h"

#include <QLocale>
#include <QString>

#include "src/config/platform_preferences.h"
#include "src/config/service_urls.h"
#include "src/platform/build_info.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/platform/app_lifecycle.h"

namespace hv {

// --- ToolkitVantorLifecycle

struct ToolkitVantorLifecycle::Listeners {
    struct Entry {
        std::function<void(bool)> callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
};

ToolkitVantorLifecycle::ToolkitVantorLifecycle(ui::AppLifecycle& lifecycle)
    : lifecycle_(lifecycle), listeners_(std::make_shared<Listeners>()) {}

ToolkitVantorLifecycle::~ToolkitVantorLifecycle() {
    dispose();
}

namespace {

bool isBackground(ui::AppLifecycleState state) {
    return state == ui::AppLifecycleState::hidden || state == ui::AppLifecycleState::paused ||
           state == ui::AppLifecycleState::detached;
}

ui::Future<void> attachToBinding(ui::AppLifecycle& lifecycle, ui::LivenessToken token,
                                 std::function<void()> listen) {
    const ui::Duration started = ui::Scheduler::instance().monotonicNow();
    while (!lifecycle.hasBinding() && ui::Scheduler::instance().monotonicNow() - started < ui::seconds(10)) {
        auto pause = ui::delayed(ui::milliseconds(50));
        co_await pause;
        if (!token) co_return;
    }
    if (!lifecycle.hasBinding()) lifecycle.ensureBinding();
    listen();
}

}  // namespace

ui::Future<void> ToolkitVantorLifecycle::attach() {
    if (attaching_) return *attaching_;
    attaching_ = attachToBinding(lifecycle_, alive_.token(), [this] {
        if (disposed_ || removeToolkitListener_) return;
        if (const auto state = lifecycle_.state()) foreground_ = !isBackground(*state);
        removeToolkitListener_ = lifecycle_.addStateListener([this, token = alive_.token()](ui::AppLifecycleState state) {
            if (!token) return;
            if (state == ui::AppLifecycleState::resumed) {
                onState(true);
            } else if (isBackground(state)) {
                onState(false);
            }
        });
    });
    return *attaching_;
}

ui::Future<void> ToolkitVantorLifecycle::ready() {
    auto token = alive_.token();
    auto attaching = attach();
    co_await attaching;
    if (!token) co_return;
    if (lifecycle_.hasBinding()) {
        auto firstFrame = ui::withTimeout(lifecycle_.firstFrame(), ui::seconds(5),
                                          [] { return ui::Future<void>::value(); });
        co_await firstFrame;
    }
    auto yield = ui::delayed(ui::Duration(0));
    co_await yield;
}

void ToolkitVantorLifecycle::onState(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    const auto copy = listeners_->entries;
    for (const auto& entry : copy) {
        if (entry->removed) continue;
        ui::runGuarded("while notifying a vantor lifecycle listener", [&] { entry->callback(foreground); });
    }
}

ui::Remover ToolkitVantorLifecycle::addListener(std::function<void(bool)> listener) {
    auto entry = std::make_shared<Listeners::Entry>(Listeners::Entry{std::move(listener)});
    listeners_->entries.push_back(entry);
    return [weak = std::weak_ptr<Listeners>(listeners_), entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(listeners->entries, entry);
    };
}

void ToolkitVantorLifecycle::dispose() {
    disposed_ = true;
    for (auto& entry : listeners_->entries) entry->removed = true;
    listeners_->entries.clear();
    if (removeToolkitListener_) std::exchange(removeToolkitListener_, nullptr)();
}

// --- VantorClient

namespace {

std::shared_ptr<VantorClient>& liveSlot() {
    static auto* slot = new std::shared_ptr<VantorClient>();
    return *slot;
}

std::string trimmed(const std::string& text) {
    return trimToNull(text).value_or("");
}

}  // namespace

std::optional<std::string> localeLanguageTag(const QLocale& locale) {
    // The POSIX locale names no language: its "C" is no tag the service could use.
    if (locale.language() == QLocale::C) return std::nullopt;
    const QStringList languages = locale.uiLanguages();
    const QString tag = languages.isEmpty() ? QStringLiteral("und") : languages.front();
    if (tag == QStringLiteral("C") || tag == QStringLiteral("POSIX")) return std::nullopt;
    return tag.toStdString();
}

VantorClient::VantorClient(VantorConfig configuration)
    : configuration_(std::move(configuration)),
      appId_(trimmed(configuration_.appId)),
      baseUrl_(stripTrailingSlashes(trimmed(configuration_.baseUrl))) {}

VantorClient::~VantorClient() {
    launchTimer_.cancel();
    if (exitHook_) exitHook_();
}

std::shared_ptr<VantorClient> VantorClient::start(VantorConfig configuration) {
    auto& live = liveSlot();
    const std::string appId = trimmed(configuration.appId);
    const std::string baseUrl = stripTrailingSlashes(trimmed(configuration.baseUrl));
    if (live && !live->closed_ && live->appId_ == appId && live->baseUrl_ == baseUrl) return live;
    std::shared_ptr<VantorClient> previous = std::exchange(live, nullptr);
    const VantorErrorCallback onError = configuration.onError;
    live = std::shared_ptr<VantorClient>(new VantorClient(std::move(configuration)));
    live->create();
    if (previous) {
        // The old client stays alive until its shutdown has finished.
        previous->shutdown().onComplete([previous, onError](const ui::Future<void>& done) {
            if (done.hasError()) reportError(onError, done.errorPtr());
        });
    }
    return live;
}

std::shared_ptr<VantorClient> VantorClient::live() {
    return liveSlot();
}

void VantorClient::resetLiveForTesting() {
    liveSlot().reset();
}

std::string VantorClient::key(const std::string& suffix) const {
    return "vantor." + appId_ + "." + suffix;
}

void VantorClient::onError(std::exception_ptr error) {
    reportError(configuration_.onError, std::move(error));
}

VantorContext VantorClient::context() {
    if (!language_) {
        try {
            const auto tag = configuration_.preferredLanguage ? configuration_.preferredLanguage()
                                                              : localeLanguageTag(QLocale::system());
            if (tag && !tag->empty() && *tag != "und") language_ = tag;
        } catch (...) {
            language_.reset();
        }
    }
    return VantorContext{std::string(platformName()), trimToNull(configuration_.appVersion), language_, deviceId_,
                         userId_};
}

void VantorClient::create() {
    const VantorErrorCallback errors = [callback = configuration_.onError](std::exception_ptr error) {
        reportError(callback, std::move(error));
    };
    const auto context = [this] { return this->context(); };

    lifecycle_ = configuration_.lifecycleFactory ? configuration_.lifecycleFactory()
                                                 : std::make_unique<ToolkitVantorLifecycle>(ui::appLifecycle());
    http_ = configuration_.httpClientFactory ? configuration_.httpClientFactory() : ui::defaultHttpClient();
    auto storage = configuration_.storage ? configuration_.storage
                                          : std::make_shared<PreferencesVantorStorage>(platformPreferencesFile());
    store_ = std::make_shared<VantorStore>(storage, errors);
    transport_ = std::make_shared<VantorTransport>(http_, ui::seconds(10));
    exitHook_ = ui::appLifecycle().addExitHook([store = std::weak_ptr<VantorStore>(store_)] {
        if (auto held = store.lock()) held->flushNow();
    });

    ConfigSignaturePolicy policy;
    const auto key = trimToNull(configuration_.signaturePublicKey);
    if (key || configuration_.requireSignature) policy = ConfigSignaturePolicy{key, configuration_.requireSignature};

    RemoteConfigOptions configOptions;
    configOptions.configUrl = baseUrl_ + "/vantor/config/" + appId_;
    configOptions.cacheKey = this->key("config.v1");
    configOptions.exposuresKey = this->key("exposures.v1");
    configOptions.defaultValues = configuration_.defaultValues;
    configOptions.refreshInterval = configuration_.refreshInterval;
    configOptions.signaturePolicy = policy;
    config_ = std::make_unique<VantorRemoteConfig>(context, errors, std::move(configOptions), store_, transport_);

    EventTrackerOptions eventOptions;
    eventOptions.eventsUrl = baseUrl_ + "/vantor/track/" + appId_;
    eventOptions.queueKey = this->key("events.v1");
    eventOptions.flushInterval = configuration_.eventFlushInterval;
    eventOptions.batchSize = configuration_.eventBatchSize;
    eventOptions.queueLimit = configuration_.eventQueueLimit;
    eventOptions.attemptLimit = configuration_.eventAttemptLimit;
    eventOptions.redactedKeys = configuration_.redactedPropertyKeys;
    events_ = std::make_unique<VantorEventTracker>(context, [] { return true; }, errors, std::move(eventOptions),
                                                   store_, transport_);

    auto backend = configuration_.codePushBackend ? configuration_.codePushBackend
                                                  : std::make_shared<PlatformCodePushBackend>();
    updates_ = std::make_unique<VantorUpdates>(
        configuration_.updates, errors, backend,
        [this, token = alive_.token()](const std::string& event, const VantorProperties& properties) {
            if (token) reportUpdate(event, properties);
        });

    if (!trimToNull(configuration_.appVersion)) {
        onError(std::make_exception_ptr(std::logic_error(
            "Vantor: no appVersion given; version targeting and version slices will not match this install")));
    }

    ui::Completer<void> booted;
    ready_ = booted.future();
    ui::scheduleMicrotask([this, token = alive_.token(), booted]() mutable {
        if (!token) {
            booted.complete();
            return;
        }
        booted.completeWith(boot());
    });
}

ui::Future<void> VantorClient::boot() {
    auto token = alive_.token();
    std::exception_ptr failure;
    try {
        auto attaching = lifecycle_->attach();
        co_await attaching;
        if (!token) co_return;
        if (closed_) {
            booted_ = true;
            co_return;
        }
        auto loading = store_->load({key("device-id"), "vantor.device-id", key("config.v1"), key("exposures.v1"),
                                     key("exposures.v1") + ".delivered", key("events.v1")});
        co_await loading;
        if (!token) co_return;
        if (closed_) {
            booted_ = true;
            co_return;
        }
        if (!deviceId_) {
            auto stored = trimToNull(store_->read(key("device-id")));
            if (!stored) stored = trimToNull(store_->read("vantor.device-id"));  // an earlier version's key
            if (stored) {
                deviceId_ = stored;
            } else {
                deviceId_ = newId();
                store_->write(key("device-id"), *deviceId_);
            }
        }
        events_->load();
        auto cached = config_->loadCached();
        co_await cached;
        if (!token) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token) co_return;
    if (failure) {
        onError(failure);
        if (!deviceId_) deviceId_ = newId();  // for this run only
        events_->load();
    }
    booted_ = true;
    if (!closed_) {
        runReporting(lifecyclePhase(), [callback = configuration_.onError](std::exception_ptr error) {
            reportError(callback, std::move(error));
        });
    }
}

ui::Future<void> VantorClient::lifecyclePhase() {
    auto token = alive_.token();
    auto ready = lifecycle_->ready();
    co_await ready;
    if (!token || closed_) co_return;
    const bool foreground = lifecycle_->foreground();
    config_->start(foreground);
    events_->start(foreground);
    lifecycleDetach_ = lifecycle_->addListener([this, token](bool isForeground) {
        if (!token) return;
        try {
            onLifecycle(isForeground);
        } catch (...) {
            onError(std::current_exception());
        }
    });
    launchTimer_ = ui::startTimer(ui::seconds(3), [this, token] {
        if (!token || closed_) return;
        runReporting(updates_->reportLaunch(), [callback = configuration_.onError](std::exception_ptr error) {
            reportError(callback, std::move(error));
        });
    });
    lifecycleStarted_.complete();
}

void VantorClient::onLifecycle(bool foreground) {
    if (closed_) return;
    config_->setForeground(foreground);
    events_->setForeground(foreground);
    if (!foreground) runReporting(store_->flush(), configuration_.onError);
}

void VantorClient::identify(const std::string& userId) {
    if (closed_) return;
    userId_ = trimToNull(userId);
    refreshIdentity();
}

void VantorClient::reset() {
    if (closed_) return;
    userId_.reset();
    refreshIdentity();
}

void VantorClient::refreshIdentity() {
    if (closed_) return;
    config_->resetToDefaults();
    if (booted_) runReporting(config_->refresh(), configuration_.onError);
}

void VantorClient::reportUpdate(const std::string& event, const VantorProperties& properties) {
    if (closed_) return;
    events_->track(event, properties);
}

ui::Future<void> VantorClient::shutdown() {
    if (closed_) co_return;
    auto token = alive_.token();
    try {
        if (lifecycleDetach_) std::exchange(lifecycleDetach_, nullptr)();
        launchTimer_.cancel();
        config_->dispose();
        auto yield = ui::delayed(ui::Duration(0));
        co_await yield;
        if (!token) co_return;
        auto flushing = ui::withTimeout(events_->flush(), ui::seconds(3), [] { return ui::Future<int>::value(0); });
        co_await flushing;
        if (!token) co_return;
        events_->close();
        closed_ = true;
        auto closing = store_->close();
        co_await closing;
        if (!token) co_return;
        updates_->dispose();
        lifecycle_->dispose();
        transport_->close();
        if (exitHook_) std::exchange(exitHook_, nullptr)();
    } catch (...) {
        if (token) onError(std::current_exception());
    }
    if (token) closed_ = true;
}

// --- application side

std::string vantorUpdateLogLine(const VantorUpdateState& state) {
    ui::JsonObject line;
    line.set("build", ui::Json(std::string(buildStamp())));
    line.set("available", ui::Json(state.isAvailable));
    line.set("phase", ui::Json(std::string(updatePhaseName(state.phase))));
    line.set("currentPatch", state.currentPatch ? ui::Json(*state.currentPatch) : ui::Json());
    line.set("nextPatch", state.nextPatch ? ui::Json(*state.nextPatch) : ui::Json());
    return "HV_VANTOR_OTA " + ui::Json(std::move(line)).dump();
}

bool startVantor() {
    auto setting = [](const char* name, const char* fallback) {
        const QString value = qEnvironmentVariable(name);
        return value.isEmpty() ? std::string(fallback) : value.toStdString();
    };
    // The client sends the device id: only to an address that passes the service-address check.
    const std::optional<std::string> base =
        serviceUrlSetting("HV_VANTOR_BASE_URL", HV_DEFAULT_VANTOR_BASE_URL, isDeveloperBuild());
    if (!base) {
        ui::debugLog("[vantor] no usable update service address; the client is not started");
        return true;
    }
    VantorConfig configuration;
    configuration.baseUrl = *base;
    configuration.signaturePublicKey = trimToNull(setting("HV_VANTOR_PUBLIC_KEY", HV_DEFAULT_VANTOR_PUBLIC_KEY));
    configuration.onError = [](std::exception_ptr error) {
        ui::debugLog("[vantor] " + ui::describeException(error));
    };
    auto client = VantorClient::start(std::move(configuration));
    static auto* subscription = new ui::StreamSubscription<VantorUpdateState>();
    subscription->cancel();
    *subscription = client->updates().stream().listen(
        [](const VantorUpdateState& state) { ui::debugLog(vantorUpdateLogLine(state)); });
    return true;
}

void identifyVantorUser(const std::optional<std::string>& userId) {
    auto client = VantorClient::live();
    if (!client) return;
    if (userId) {
        client->identify(*userId);
    } else {
        client->reset();
    }
}

}  // namespace hv
