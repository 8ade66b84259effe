#include "src/i18n/current_language.h"

#include <utility>

namespace hv {

namespace {
std::string& languageCode() {
    static auto* code = new std::string("en");  // lives for the whole run
    return *code;
}
}  // namespace

std::string currentLanguageCode() {
    return languageCode();
}

void setCurrentLanguageCode(std::string code) {
    languageCode() = std::move(code);
}

}  // namespace hv
