#include "src/utils/interface_language.h"

#include <utility>

#include "src/i18n/i18n.h"

namespace hv {

namespace {
std::function<InterfaceLanguage()>& source() {
    static std::function<InterfaceLanguage()> current;
    return current;
}
}  // namespace

InterfaceLanguage currentInterfaceLanguage() {
    if (source()) return source()();
    // Without an installed source the interface speaks the effective language of the catalogues.
    const I18n& i18n = I18n::instance();
    return InterfaceLanguage{std::string(languageCode(i18n.effectiveLanguage())), i18n.formatLocaleTag()};
}

std::function<InterfaceLanguage()> setInterfaceLanguageSource(std::function<InterfaceLanguage()> next) {
    return std::exchange(source(), std::move(next));
}

}  // namespace hv
