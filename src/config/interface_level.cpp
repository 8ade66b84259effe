#include "src/config/interface_level.h"

namespace hv {

std::string_view interfaceLevelName(InterfaceLevel level) {
    switch (level) {
        case InterfaceLevel::rookie:
            return "rookie";
        case InterfaceLevel::veteran:
            return "veteran";
        case InterfaceLevel::allstar:
            return "allstar";
    }
    return "veteran";
}

std::optional<InterfaceLevel> interfaceLevelNamed(std::string_view name) {
    for (const InterfaceLevel level :
         {InterfaceLevel::rookie, InterfaceLevel::veteran, InterfaceLevel::allstar}) {
        if (interfaceLevelName(level) == name) return level;
    }
    return std::nullopt;
}

std::optional<InterfaceLevel> interfaceLevelNamed(const ui::Json& value) {
    if (!value.isString()) return std::nullopt;
    return interfaceLevelNamed(std::string_view(value.asString()));
}

}  // namespace hv
