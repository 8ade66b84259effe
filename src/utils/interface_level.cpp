#include "src/utils/interface_level.h"

namespace hv {

std::optional<InterfaceLevel> interfaceLevelNamed(std::string_view name) {
    if (name == "rookie") return InterfaceLevel::rookie;
    if (name == "veteran") return InterfaceLevel::veteran;
    if (name == "allstar") return InterfaceLevel::allstar;
    return std::nullopt;
}

std::optional<InterfaceLevel> interfaceLevelNamed(const ui::Json& value) {
    if (!value.isString()) return std::nullopt;
    return interfaceLevelNamed(std::string_view(value.asString()));
}

}  // namespace hv
