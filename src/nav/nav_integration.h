#pragma once
// Hooks through which the navigation layer reaches services it does not own. Each starts with its
// default and may be replaced at start-up (and put back by passing an empty function).
//
//   NavIntegration::setTranslate([](std::string_view key) { return catalogue.text(key); });

#include <functional>
#include <string>
#include <string_view>

namespace hv {

class NavIntegration {
public:
    using Translate = std::function<std::string(std::string_view key)>;

    // Screen titles: the i18n translation of a key by default.
    static std::string translate(std::string_view key);
    static void setTranslate(Translate translate);

    // Unreleased hub screens stay hidden; fixed off in this build.
    static bool unreleasedHubsEnabled() { return false; }
};

}  // namespace hv
