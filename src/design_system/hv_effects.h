#pragma once
// Process-wide effect settings that decorative views watch to scale their effects down: the effect
// tier and whether a software renderer draws the client. The performance profile publishes both.

#include "toolkit/core/listenable.h"

namespace hv {

enum class PerformanceTier { low, medium, high };

struct HvEffects {
    // High until the performance profile sets it.
    static ui::ValueNotifier<PerformanceTier>& tier();
    // False until the performance profile sets it.
    static ui::ValueNotifier<bool>& softwareRendering();
};

}  // namespace hv
