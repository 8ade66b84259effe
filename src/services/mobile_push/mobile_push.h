#pragma once
// The application's one push coordinator. The desktop build registers no device for push
// notifications, so unregistering (the first step of signing out) completes at once.

#include <functional>
#include <map>
#include <string>

#include "toolkit/core/future.h"

namespace hv {

class MobilePushCoordinator {
public:
    // Opens a screen for a push: screen name and parameters. Set by the root view.
    std::function<void(const std::string& screen, const std::map<std::string, std::string>& parameters)> navigate;
    // Selects the team a push is about; true when it could. Set by the root view.
    std::function<bool(const std::string& teamId)> selectTeam;

    // Completes at once on the desktop build.
    ui::Future<void> unregisterDevice();
};

// The coordinator, created on first use.
MobilePushCoordinator& mobilePush();

}  // namespace hv
