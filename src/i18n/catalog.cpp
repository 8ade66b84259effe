#include "src/i18n/catalog.h"

#include "src/i18n/builtin_catalog_data.h"
#include "src/services/assets/remote_aware_asset_bundle.h"
#include "toolkit/core/json.h"

namespace hv {

const std::string* CatalogValue::form(std::string_view category) const {
    for (const auto& [name, text] : forms) {
        if (name == category) return &text;
    }
    return nullptr;
}

const CatalogValue* Catalog::find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::string catalogAssetPath(AppLanguage language) {
    return "assets/i18n/" + std::string(languageCode(language)) + ".json";
}

CatalogPtr parseCatalog(std::string_view text) {
    ui::Json decoded;
    try {
        decoded = ui::Json::parse(text);
    } catch (const ui::JsonFormatError& error) {
        throw CatalogFormatError(error.what());
    }
    const ui::Json* catalog = decoded.isObject() ? decoded.find("catalog") : nullptr;
    if (!catalog || !catalog->isObject()) throw CatalogFormatError("Not a generated i18n catalog");
    Catalog::Entries entries;
    entries.reserve(catalog->size());
    for (const auto& [key, value] : catalog->asObject()) {
        CatalogValue entry;
        if (value.isString()) {
            entry.text = value.asString();
        } else if (value.isObject()) {
            entry.isPlural = true;
            for (const auto& [category, form] : value.asObject()) {
                if (!form.isString()) {
                    throw CatalogTypeError("Plural form " + category + " of " + key + " is not a string");
                }
                entry.forms.emplace_back(category, form.asString());
            }
        } else {
            throw CatalogFormatError("Catalog value " + key + " is not a string/map");
        }
        entries.insert_or_assign(key, std::move(entry));
    }
    return std::make_shared<const Catalog>(std::move(entries));
}

ui::Future<CatalogPtr> loadCatalogAsset(AppLanguage language) {
    return appAssetBundle()
        .loadString(catalogAssetPath(language), /*cache=*/false)
        .then([](const std::string& text) { return parseCatalog(text); });
}

const std::vector<std::pair<AppLanguage, CatalogPtr>>& builtInCatalogs() {
    static const std::vector<std::pair<AppLanguage, CatalogPtr>> catalogs = {
        {AppLanguage::en, parseCatalog(builtInCatalogText(AppLanguage::en))},
        {AppLanguage::it, parseCatalog(builtInCatalogText(AppLanguage::it))},
    };
    return catalogs;
}

}  // namespace hv
