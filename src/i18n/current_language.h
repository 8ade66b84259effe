#pragma once
// The code of the interface language in use ("en", "it", ...), which some requests send as
// "language". English until the language settings choose another one.

#include <string>

namespace hv {

std::string currentLanguageCode();
void setCurrentLanguageCode(std::string code);

}  // namespace hv
