#pragma once
// Keeps the user's site preferences in the key-value storage under "hv.settings.preferences" and tells
// its listeners about every change.
//
// The load is asynchronous; changes made before it has finished are visible at once, recorded member
// by member and laid over the loaded value, so an early edit (a language chosen in the first moments)
// survives the load and is then written. Writes happen one at a time in the order of the changes; a
// failed write is dropped and never blocks later ones. A separate older home dashboard entry
// ("hv.home.dashboard.v1") is migrated into the preferences when they lack one.
//
//   auto& prefs = hv::PreferencesStore::instance();
//   auto next = prefs.current();
//   next.skin = "light";
//   prefs.update(next);

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "src/state/site_preferences.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"

namespace hv {

class PreferencesStore {
public:
    struct Options {
        // The store to use; null means HvStorage::store(), looked up at each use.
        KeyValueStore* storage = nullptr;
        // Load and write synchronously (the load then completes during construction).
        bool synchronous = false;
    };

    PreferencesStore();
    explicit PreferencesStore(Options options);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The process-wide store: created on first use over HvStorage::store(), loading asynchronously,
    // with one listener that keeps the interface language in step with every published record (the
    // language of the start-up address while there is one, else the record's).
    static PreferencesStore& instance();

    // Completes when the first load has finished; never fails.
    ui::Future<void> ready() const { return ready_.future(); }
    bool loaded() const { return loaded_; }
    const SitePreferences& current() const { return current_; }

    // Makes `preferences` current, arranges for them to be stored and notifies the listeners.
    void update(SitePreferences preferences);
    [[nodiscard]] ui::Remover addListener(std::function<void(const SitePreferences&)> listener);
    // Forgets the home dashboard layout (and the older separate entry) when one is set.
    void resetHomeDashboard();

    // Completes when every write queued so far has been made (or has failed).
    ui::Future<void> pendingWrites() const { return writeChain_; }

private:
    KeyValueStore& storage() const;
    void loadAsync();
    void loadSync();
    void queueWrite();
    void notify();

    Options options_;
    SitePreferences current_{};
    bool loaded_ = false;
    ui::Completer<void> ready_;
    std::map<std::string, ui::Json> pendingEdits_;
    ui::Future<void> writeChain_ = ui::Future<void>::value();
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
    ui::Liveness alive_;
};

// Decodes the stored preferences text and the older dashboard text into preferences: absent, empty,
// malformed or non-object text gives the defaults; stored preferences without a "homeDashboard"
// member take the older dashboard entry, normalised.
SitePreferences decodeStoredPreferences(const std::optional<std::string>& preferencesText,
                                        const std::optional<std::string>& dashboardText);

// The store the application's code uses: the process-wide one, or the one a test put in its place.
PreferencesStore& preferencesStore();

// While it lives, `store` stands in for the process-wide store (preferencesStore, the functions
// below, the preference synchronisation and the providers).
class ScopedPreferencesStoreOverride {
public:
    explicit ScopedPreferencesStoreOverride(PreferencesStore& store);
    ~ScopedPreferencesStoreOverride();
    ScopedPreferencesStoreOverride(const ScopedPreferencesStoreOverride&) = delete;
    ScopedPreferencesStoreOverride& operator=(const ScopedPreferencesStoreOverride&) = delete;

private:
    PreferencesStore* previous_;
};

// The current record (the defaults until the load has finished, apart from changes saved meanwhile).
SitePreferences currentSitePreferences();
// Makes the record current, stores it and tells every listener.
void saveSitePreferences(SitePreferences preferences);
// Calls `listener` with every published record until the remover is called.
[[nodiscard]] ui::Remover listenSitePreferences(std::function<void(const SitePreferences&)> listener);

inline constexpr const char* kPreferencesKey = "hv.settings.preferences";
inline constexpr const char* kLegacyHomeDashboardKey = "hv.home.dashboard.v1";

}  // namespace hv
