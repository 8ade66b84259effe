#include "src/nav/nav_integration.h"

#include "src/i18n/translate.h"

namespace hv {

namespace {

NavIntegration::Translate& translateHook() {
    static NavIntegration::Translate hook;
    return hook;
}

}  // namespace

std::string NavIntegration::translate(std::string_view key) {
    const auto& hook = translateHook();
    return hook ? hook(key) : hv::translate(key);
}

void NavIntegration::setTranslate(Translate translate) {
    translateHook() = std::move(translate);
}

}  // namespace hv
