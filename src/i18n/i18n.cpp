#include "src/i18n/i18n.h"

#include "src/i18n/interpolation.h"
#include "src/i18n/plural_rules.h"
#include "toolkit/core/debug_log.h"

namespace hv {

namespace {

constexpr std::size_t kFallbackChainLimit = 64;

std::string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void logLoadFailure(std::exception_ptr error) {
    ui::debugLog("[read] loadLanguage failed " + errorText(error));
}

// How a locale that is not a text shows in the missing-translation text.
std::string localeLabel(const ui::Json& locale) {
    switch (locale.kind()) {
        case ui::Json::Kind::string:
            return locale.asString();
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::integer:
        case ui::Json::Kind::number:
            return "number";
        case ui::Json::Kind::boolean:
            return "boolean";
        case ui::Json::Kind::array:
            return "array";
        case ui::Json::Kind::object:
            return "object";
    }
    return "object";
}

std::string missingTranslation(const ui::Json& locale, std::string_view key) {
    return "[missing \"" + localeLabel(locale) + "." + std::string(key) + "\" translation]";
}

std::vector<std::string> splitDash(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '-') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

void setValue(TranslationParams& values, std::string_view name, TranslationValue value) {
    for (auto& [key, existing] : values) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(name), std::move(value));
}

}  // namespace

CatalogLookup lookupInCatalog(const Catalog& catalog, std::string_view key) {
    if (const CatalogValue* value = catalog.find(key)) {
        return value->isPlural ? CatalogLookup{nullptr, value} : CatalogLookup{&value->text, nullptr};
    }
    const auto dot = key.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    const CatalogValue* base = catalog.find(key.substr(0, dot));
    if (!base || !base->isPlural) return {};
    return {base->form(key.substr(dot + 1)), nullptr};
}

I18n& I18n::instance() {
    static I18n instance;
    return instance;
}

I18n::I18n() : loader(loadCatalogAsset), onLanguageLoadFailure(logLoadFailure) {
    reset();
}

void I18n::reset() {
    ++generation_;
    catalogs_.clear();
    loadedLanguages_.clear();
    for (const auto& [language, catalog] : builtInCatalogs()) {
        catalogs_[language] = catalog;
        loadedLanguages_.insert(language);
    }
    pendingLoads_.clear();
    language_ = AppLanguage::en;
    requestedLanguage_ = AppLanguage::en;
    overrideLanguage_.reset();
    fallbackChains_.clear();
}

std::string I18n::formatLocaleTag() const {
    return std::string(languageDefinition(effectiveLanguage()).localeTag);
}

std::string I18n::t(std::string_view key, const TranslationParams& values) const {
    if (!overrideLanguage_ && values.empty()) {
        CatalogLookup found;
        if (const auto selected = catalogs_.find(language_); selected != catalogs_.end()) {
            found = lookupInCatalog(*selected->second, key);
        }
        if (!found.found()) {
            if (const auto english = catalogs_.find(AppLanguage::en); english != catalogs_.end()) {
                found = lookupInCatalog(*english->second, key);
            }
        }
        if (found.text && found.text->find('{') == std::string::npos) return *found.text;
    }
    return slowPath(key, values);
}

std::string I18n::slowPath(std::string_view key, const TranslationParams& given) const {
    TranslationParams values = given;
    if (const TranslationValue* locale = findTranslationValue(values, "locale");
        locale && locale->language()) {
        setValue(values, "locale", std::string(languageCode(*locale->language())));
    }
    if (overrideLanguage_) setValue(values, "locale", std::string(languageCode(*overrideLanguage_)));
    const TranslationValue* localeEntry = findTranslationValue(values, "locale");
    const ui::Json locale =
        localeEntry ? localeEntry->json() : ui::Json(std::string(languageCode(language_)));

    const std::vector<std::string> chain = fallbackChain(locale);
    CatalogLookup found;
    for (const std::string& entry : chain) {
        const auto language = languageByCode(entry);
        if (!language) continue;
        const auto catalog = catalogs_.find(*language);
        if (catalog == catalogs_.end()) continue;
        found = lookupInCatalog(*catalog->second, key);
        if (found.found()) break;
    }
    if (!found.found()) return missingTranslation(locale, key);
    if (found.text) return interpolate(*found.text, values);

    const TranslationValue* count = findTranslationValue(values, "count");
    if (!count || count->language() || count->json().isNull()) {
        const std::string* other = found.plural->form("other");
        return other ? interpolate(*other, values) : std::string();
    }
    const double n = toNumberValue(count->json());
    if (isFalsyValue(count->json())) setValue(values, "count", 0);
    AppLanguage pluralLanguage = language_;
    if (locale.isString()) {
        if (const auto exact = languageByCode(locale.asString())) pluralLanguage = *exact;
    }
    const std::vector<std::string_view> categories = pluralCategoriesFor(pluralLanguage, n);
    for (const std::string_view category : categories) {
        if (const std::string* form = found.plural->form(category)) return interpolate(*form, values);
    }
    return missingTranslation(locale, std::string(key) + "." + std::string(categories.front()));
}

std::vector<std::string> I18n::fallbackChain(const ui::Json& locale) const {
    const bool cacheable = locale.isString() && !locale.asString().empty();
    if (cacheable) {
        if (const auto found = fallbackChains_.find(locale.asString()); found != fallbackChains_.end()) {
            return found->second;
        }
    }
    std::vector<ui::Json> candidates{locale};
    if (isFalsyValue(locale)) candidates.emplace_back(std::string(languageCode(language_)));
    candidates.emplace_back("en");
    std::vector<std::string> chain;
    for (const ui::Json& candidate : candidates) {
        if (isFalsyValue(candidate)) continue;
        const std::string text = stringifyForInterpolation(candidate);
        chain.push_back(text);
        const std::vector<std::string> parts = splitDash(text);
        if (parts.size() == 3) chain.push_back(parts[0] + "-" + parts[1]);
        if (std::find(chain.begin(), chain.end(), parts[0]) == chain.end()) chain.push_back(parts[0]);
    }
    if (cacheable) {
        if (fallbackChains_.size() >= kFallbackChainLimit) fallbackChains_.clear();
        fallbackChains_.emplace(locale.asString(), chain);
    }
    return chain;
}

ui::Future<CatalogPtr> I18n::loadWithRetry(AppLanguage language) {
    const auto callLoader = [this, language]() -> ui::Future<CatalogPtr> {
        try {
            return loader ? loader(language) : loadCatalogAsset(language);
        } catch (...) {
            return ui::Future<CatalogPtr>::error(std::current_exception());
        }
    };
    return callLoader().catchError(
        [callLoader, delay = retryDelay](std::exception_ptr error) -> ui::Future<CatalogPtr> {
            try {
                std::rethrow_exception(error);
            } catch (const CatalogFormatError&) {
                return ui::Future<CatalogPtr>::error(error);
            } catch (...) {
            }
            return ui::delayed(delay).then([callLoader]() { return callLoader(); });
        });
}

ui::Future<void> I18n::ensureLoaded(AppLanguage language) {
    if (isLoaded(language)) return ui::Future<void>::value();
    if (const auto pending = pendingLoads_.find(language); pending != pendingLoads_.end())
        return pending->second;
    ui::Completer<void> completer;
    const ui::Future<void> future = completer.future();
    pendingLoads_[language] = future;
    const std::uint64_t generation = generation_;
    loadWithRetry(language).onComplete(
        [this, language, generation, completer](const ui::Future<CatalogPtr>& done) mutable {
            const bool current = generation == generation_;
            if (current) pendingLoads_.erase(language);
            if (done.hasError()) {
                completer.completeError(done.errorPtr());
                return;
            }
            if (current) {
                catalogs_[language] = done.get();
                loadedLanguages_.insert(language);
            }
            completer.complete();
        });
    return future;
}

AppLanguage I18n::selectLanguage(AppLanguage language) {
    requestedLanguage_ = language;
    if (isLoaded(language)) {
        applyLanguage(language);
        return language;
    }
    const std::uint64_t generation = generation_;
    ensureLoaded(language).onComplete([this, language, generation](const ui::Future<void>& done) {
        if (done.hasError()) {
            done.ignore();
            return;
        }
        if (generation == generation_ && requestedLanguage_ == language) applyLanguage(language);
    });
    return language;
}

AppLanguage I18n::selectLanguage(std::string_view value) {
    return selectLanguage(resolveLanguage(value));
}

AppLanguage I18n::selectLanguage(const ui::Json& value) {
    return selectLanguage(resolveLanguage(value));
}

void I18n::applyLanguage(AppLanguage language) {
    if (language == language_) return;
    fallbackChains_.clear();
    language_ = language;
    notifyListeners();
}

void I18n::installCatalog(AppLanguage language, CatalogPtr catalog) {
    catalogs_[language] = std::move(catalog);
    loadedLanguages_.insert(language);
}

std::string translate(std::string_view key, const TranslationParams& values) {
    return I18n::instance().t(key, values);
}

std::string currentLanguageCode() {
    return std::string(languageCode(I18n::instance().language()));
}

}  // namespace hv
