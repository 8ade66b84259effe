#include "src/state/preferences_store.h"

#include <vector>

#include "src/i18n/i18n.h"
#include "src/i18n/language_selection.h"
#include "src/state/home_dashboard_text.h"
#include "toolkit/core/guard.h"

namespace hv {

struct PreferencesStore::Listeners {
    struct Entry {
        std::function<void(const SitePreferences&)> callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
};

SitePreferences decodeStoredPreferences(const std::optional<std::string>& preferencesText,
                                        const std::optional<std::string>& dashboardText) {
    ui::Json stored;
    if (preferencesText && !preferencesText->empty()) {
        try {
            stored = ui::Json::parse(*preferencesText);
        } catch (const ui::JsonFormatError&) {
            stored = ui::Json();
        }
    }
    SitePreferences preferences = SitePreferences::fromJson(stored);
    if (!dashboardText) return preferences;
    // Preferences that carry a dashboard member (even an empty one) already own the layout.
    if (stored.isObject() && stored.contains("homeDashboard")) return preferences;
    preferences.homeDashboard = normalizeHomeDashboardText(*dashboardText);
    return preferences;
}

PreferencesStore::PreferencesStore() : PreferencesStore(Options{}) {}

PreferencesStore::PreferencesStore(Options options)
    : options_(options), listeners_(std::make_shared<Listeners>()) {
    if (options_.synchronous) {
        loadSync();
    } else {
        loadAsync();
    }
}

PreferencesStore::~PreferencesStore() = default;

PreferencesStore& PreferencesStore::instance() {
    static PreferencesStore* store = [] {
        auto* made = new PreferencesStore();
        // Lives as long as the process: the remover is never called.
        (void)made->addListener([](const SitePreferences& preferences) {
            const std::optional<AppLanguage> fromAddress = capturedUrlLanguage();
            if (fromAddress) {
                I18n::instance().selectLanguage(*fromAddress);
            } else {
                I18n::instance().selectLanguage(preferences.language);
            }
        });
        return made;
    }();
    return *store;
}

namespace {
PreferencesStore* overrideStore = nullptr;
}  // namespace

PreferencesStore& preferencesStore() {
    return overrideStore != nullptr ? *overrideStore : PreferencesStore::instance();
}

ScopedPreferencesStoreOverride::ScopedPreferencesStoreOverride(PreferencesStore& store)
    : previous_(std::exchange(overrideStore, &store)) {}

ScopedPreferencesStoreOverride::~ScopedPreferencesStoreOverride() {
    overrideStore = previous_;
}

SitePreferences currentSitePreferences() {
    return preferencesStore().current();
}

void saveSitePreferences(SitePreferences preferences) {
    preferencesStore().update(std::move(preferences));
}

ui::Remover listenSitePreferences(std::function<void(const SitePreferences&)> listener) {
    return preferencesStore().addListener(std::move(listener));
}

KeyValueStore& PreferencesStore::storage() const {
    return options_.storage != nullptr ? *options_.storage : HvStorage::store();
}

void PreferencesStore::loadSync() {
    try {
        current_ = decodeStoredPreferences(storage().readSync(kPreferencesKey),
                                           storage().readSync(kLegacyHomeDashboardKey));
    } catch (...) {
        current_ = SitePreferences{};
    }
    loaded_ = true;
    ready_.complete();
}

void PreferencesStore::loadAsync() {
    using Texts = std::pair<std::optional<std::string>, std::optional<std::string>>;
    KeyValueStore& store = storage();
    // (No continuation captures the future it hangs on: a load that never ends leaves nothing behind.)
    store.read(kPreferencesKey)
        .then([&store](const std::optional<std::string>& preferencesText) {
            return store.read(kLegacyHomeDashboardKey)
                .then([preferencesText](const std::optional<std::string>& dashboard) {
                    return Texts(preferencesText, dashboard);
                });
        })
        .onComplete([this, token = alive_.token()](const ui::Future<Texts>& texts) {
            if (!token) {
                texts.ignore();
                return;
            }
            SitePreferences decoded;
            try {
                const Texts read = texts.get();
                decoded = decodeStoredPreferences(read.first, read.second);
            } catch (...) {
                decoded = SitePreferences{};
            }
            const bool hadEdits = !pendingEdits_.empty();
            ui::Json merged = decoded.toJson();
            for (auto& [member, value] : pendingEdits_) merged.mutableObject().set(member, value);
            current_ = SitePreferences::fromJson(merged);
            pendingEdits_.clear();
            loaded_ = true;
            notify();
            if (hadEdits) queueWrite();
            ready_.complete();
        });
}

void PreferencesStore::update(SitePreferences preferences) {
    const SitePreferences previous = std::exchange(current_, std::move(preferences));
    if (options_.synchronous) {
        storage().write(kPreferencesKey, current_.toJson().dump()).ignore();
    } else if (loaded_) {
        queueWrite();
    } else {
        const ui::Json before = previous.toJson();
        const ui::Json after = current_.toJson();
        for (const auto& member : SitePreferences::memberNames()) {
            if (before[member] != after[member]) pendingEdits_[member] = after[member];
        }
    }
    notify();
}

void PreferencesStore::queueWrite() {
    const std::string text = current_.toJson().dump();
    KeyValueStore* explicitStorage = options_.storage;
    writeChain_ = writeChain_.catchError([](std::exception_ptr) {})
                      .then([explicitStorage, text] {
                          KeyValueStore& store =
                              explicitStorage != nullptr ? *explicitStorage : HvStorage::store();
                          return store.write(kPreferencesKey, text);
                      })
                      .catchError([](std::exception_ptr) {});
}

void PreferencesStore::notify() {
    const auto copy = listeners_->entries;
    const SitePreferences value = current_;
    for (const auto& entry : copy) {
        if (entry->removed) continue;
        ui::runGuarded("while notifying a preferences listener", [&] { entry->callback(value); });
    }
}

ui::Remover PreferencesStore::addListener(std::function<void(const SitePreferences&)> listener) {
    auto entry = std::make_shared<Listeners::Entry>(Listeners::Entry{std::move(listener)});
    listeners_->entries.push_back(entry);
    return [weak = std::weak_ptr<Listeners>(listeners_), entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(listeners->entries, entry);
    };
}

void PreferencesStore::resetHomeDashboard() {
    if (current_.homeDashboard.empty()) return;
    storage().remove(kLegacyHomeDashboardKey).ignore();
    SitePreferences next = current_;
    next.homeDashboard.clear();
    update(std::move(next));
}

}  // namespace hv
