#include "src/design_system/hv_effects.h"

namespace hv {

ui::ValueNotifier<PerformanceTier>& HvEffects::tier() {
    static auto* notifier = new ui::ValueNotifier<PerformanceTier>(PerformanceTier::high);
    return *notifier;
}

ui::ValueNotifier<bool>& HvEffects::softwareRendering() {
    static auto* notifier = new ui::ValueNotifier<bool>(false);
    return *notifier;
}

}  // namespace hv
