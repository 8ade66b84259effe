#include "src/nav/window_title.h"

#include <optional>

#include "src/nav/app_navigation.h"
#include "src/nav/nav_integration.h"

namespace hv {

namespace {

std::optional<std::string>& lastSent() {
    static std::optional<std::string> title;
    return title;
}

}  // namespace

bool applyWindowTitle(const HvAppNavigation& navigation) { return applyWindowTitle(navigation.windowTitle()); }

bool applyWindowTitle(const std::string& title) {
    if (lastSent() == title) return false;
    lastSent() = title;
    if (!NavIntegration::setWindowTitle(title)) {
        lastSent().reset();
        return false;
    }
    return true;
}

void forgetSentWindowTitle() { lastSent().reset(); }

}  // namespace hv
