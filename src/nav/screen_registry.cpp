#include "src/nav/screen_registry.h"

#include <map>

namespace hv {

namespace {

std::map<std::string, HvScreenBuilder>& builders() {
    static std::map<std::string, HvScreenBuilder> map;
    return map;
}

std::string keyOf(const std::string& screen, const std::optional<std::string>& navigator) {
    return navigator ? *navigator + "/" + screen : screen;
}

}  // namespace

void HvScreenRegistry::registerScreen(const std::string& screen, HvScreenBuilder builder,
                                      const std::optional<std::string>& navigator) {
    builders()[keyOf(screen, navigator)] = std::move(builder);
}

HvScreenBuilder HvScreenRegistry::lookup(const std::string& screen, const std::optional<std::string>& navigator) {
    const auto found = builders().find(keyOf(screen, navigator));
    return found == builders().end() ? nullptr : found->second;
}

void HvScreenRegistry::clear() { builders().clear(); }

}  // namespace hv
