#pragma once
// The one localisation object of the process: the loaded catalogues, the selected language and a
// temporary override, and the translation of dotted keys ("other.memberSince") into texts.
//
//   translate("other.requestFailedStatus", {{"status", 503}});
//   translate("plurals.achievementHowBlowoutWin", {{"count", 2}});
//   I18n::instance().selectLanguage("it");           // switches now: Italian is built in
//   I18n::instance().withLanguage(AppLanguage::en, [] { return translate("rive.reserveTitleCase"); });
//
// A key missing from the selected catalogue falls back along the locale's chain to English; a key
// that no catalogue holds shows `[missing "en.other.x" translation]`. Listeners are told when the
// selected language changes. UI thread only.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/i18n/app_language.h"
#include "src/i18n/catalog.h"
#include "src/i18n/translation_values.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"

namespace hv {

class I18n : public ui::ChangeNotifier {
public:
    using Loader = std::function<ui::Future<CatalogPtr>(AppLanguage)>;
    using LoadFailureHandler = std::function<void(std::exception_ptr)>;

    // Created on first use with the built-in catalogues loaded and English selected.
    static I18n& instance();

    // Loads one language's catalogue; default loadCatalogAsset. Replaceable (tests, start-up).
    Loader loader;
    // The pause before the single retry of a failed load.
    ui::Duration retryDelay = ui::milliseconds(800);
    // Told of a failed load of the start-up language; by default logs "[read] loadLanguage failed ...".
    LoadFailureHandler onLanguageLoadFailure;

    // Back to the state after creation: only the built-in catalogues, English, no override, no loads
    // in flight (their results are dropped). Listeners are not told.
    void reset();

    std::string t(std::string_view key, const TranslationParams& values = {}) const;

    AppLanguage language() const { return language_; }
    AppLanguage requestedLanguage() const { return requestedLanguage_; }
    std::optional<AppLanguage> overrideLanguage() const { return overrideLanguage_; }
    AppLanguage effectiveLanguage() const { return overrideLanguage_.value_or(language_); }
    // The formatting locale tag of the effective language ("de-AT").
    std::string formatLocaleTag() const;
    bool isLoaded(AppLanguage language) const { return loadedLanguages_.count(language) != 0; }
    const std::unordered_set<AppLanguage>& loadedLanguages() const { return loadedLanguages_; }

    // Runs `callback` with the texts of `language` (English when that is not loaded) and puts the
    // previous override back afterwards, also when the callback throws.
    template <class F>
    auto withLanguage(AppLanguage language, F&& callback) -> decltype(callback());

    // Completes when the language's catalogue is loaded; one load per language at a time.
    ui::Future<void> ensureLoaded(AppLanguage language);
    // Resolves the value to a language and selects it: now when loaded, else when its catalogue
    // arrives and no later selection was made. A failed load keeps the current language.
    AppLanguage selectLanguage(AppLanguage language);
    AppLanguage selectLanguage(std::string_view value);
    AppLanguage selectLanguage(const ui::Json& value);
    AppLanguage selectLanguage(const std::string& value) { return selectLanguage(std::string_view(value)); }
    AppLanguage selectLanguage(const char* value) { return selectLanguage(std::string_view(value)); }
    // Makes the language the selected one and tells the listeners (nothing when it already is).
    void applyLanguage(AppLanguage language);

    // Puts a catalogue in place as loaded, replacing any (tests; start-up tools).
    void installCatalog(AppLanguage language, CatalogPtr catalog);

    // The fallback chain of a locale text ("de-AT" -> de-AT, de, en), as looked up.
    std::vector<std::string> fallbackChain(const ui::Json& locale) const;

private:
    I18n();
    ui::Future<CatalogPtr> loadWithRetry(AppLanguage language);
    const CatalogValue* lookupChain(const std::vector<std::string>& chain, std::string_view key) const;
    std::string slowPath(std::string_view key, const TranslationParams& values) const;

    std::unordered_map<AppLanguage, CatalogPtr> catalogs_;
    std::unordered_set<AppLanguage> loadedLanguages_;
    std::unordered_map<AppLanguage, ui::Future<void>> pendingLoads_;
    AppLanguage language_ = AppLanguage::en;
    AppLanguage requestedLanguage_ = AppLanguage::en;
    std::optional<AppLanguage> overrideLanguage_;
    mutable std::unordered_map<std::string, std::vector<std::string>> fallbackChains_;
    // Bumped by reset, so that loads started before it store nothing.
    std::uint64_t generation_ = 0;
};

// `I18n::instance().t(key, values)`: what nearly every view calls.
std::string translate(std::string_view key, const TranslationParams& values = {});
// The code of the selected language.
std::string currentLanguageCode();

// Finds `key` in one catalogue: the key itself, else a plural form named by its last segment
// ("plurals.x.one" is the "one" form of "plurals.x"). The result is a text or a plural-form map.
struct CatalogLookup {
    const std::string* text = nullptr;
    const CatalogValue* plural = nullptr;
    bool found() const { return text || plural; }
};
CatalogLookup lookupInCatalog(const Catalog& catalog, std::string_view key);

template <class F>
auto I18n::withLanguage(AppLanguage language, F&& callback) -> decltype(callback()) {
    struct Restore {
        I18n& self;
        std::optional<AppLanguage> previous;
        ~Restore() { self.overrideLanguage_ = previous; }
    } restore{*this, overrideLanguage_};
    overrideLanguage_ = isLoaded(language) ? language : AppLanguage::en;
    return callback();
}

}  // namespace hv
