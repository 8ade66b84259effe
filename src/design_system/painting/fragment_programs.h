#pragma once
// Readiness of fragment programs (shaders loaded from assets). Painters that can use a shader merge
// readiness() into their repaint listenable, so they repaint once a program exists. This renderer has
// no fragment programs: nothing is ever stored, and painters draw their own fallbacks.
//
//   auto repaint = ui::Listenable::merge({image, HvFragmentPrograms::readinessListenable()});

#include <memory>
#include <string>

#include "toolkit/core/listenable.h"

namespace hv {

class HvFragmentPrograms {
public:
    // The one shared notifier, created on first use with no listeners.
    static ui::ChangeNotifier& readiness();
    static std::shared_ptr<ui::Listenable> readinessListenable();
    // Whether the program of an asset has loaded (never on this renderer).
    static bool isLoaded(const std::string& assetName);
    // Records that a program finished loading and tells the listeners.
    static void markLoaded(const std::string& assetName);
};

}  // namespace hv
