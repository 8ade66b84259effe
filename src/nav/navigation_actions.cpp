#include "src/nav/navigation_actions.h"

#include <typeinfo>

#include "src/nav/stack_controller.h"
#include "toolkit/views/view.h"

namespace hv {

std::string NavigationAction::toString() const {
    std::string type = ui::demangledTypeName(typeid(*this));
    if (const auto colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
    const auto stack = target();
    std::string out = type + "(" + (stack ? stack->id() : std::string("none")) + ", visited: {";
    bool first = true;
    for (const std::string& key : passedKeys_) {
        if (!first) out += ", ";
        out += key;
        first = false;
    }
    return out + "})";
}

}  // namespace hv
