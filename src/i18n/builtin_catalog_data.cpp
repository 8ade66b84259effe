#include "src/i18n/builtin_catalog_data.h"

#include "builtin_catalog_bytes.h"

namespace hv {

std::string_view builtInCatalogText(AppLanguage language) {
    switch (language) {
        case AppLanguage::en:
            return {kEnglishCatalogBytes, sizeof kEnglishCatalogBytes};
        case AppLanguage::it:
            return {kItalianCatalogBytes, sizeof kItalianCatalogBytes};
        default:
            return {};
    }
}

}  // namespace hv
