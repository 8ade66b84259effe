#pragma once
// The JSON texts of the catalogues compiled into the program (assets/i18n/en.json and it.json,
// embedded at build time); empty for any other language.

#include <string_view>

#include "src/i18n/app_language.h"

namespace hv {

std::string_view builtInCatalogText(AppLanguage language);

}  // namespace hv
