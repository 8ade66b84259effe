#include "src/utils/interface_language.h"

#include <utility>

namespace hv {

namespace {
std::function<InterfaceLanguage()>& source() {
    static std::function<InterfaceLanguage()> current;
    return current;
}
}  // namespace

InterfaceLanguage currentInterfaceLanguage() {
    return source() ? source()() : InterfaceLanguage{};
}

std::function<InterfaceLanguage()> setInterfaceLanguageSource(std::function<InterfaceLanguage()> next) {
    return std::exchange(source(), std::move(next));
}

}  // namespace hv
