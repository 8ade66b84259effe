#include "src/platform/performance_profile.h"

#include <QString>

namespace hv {

PerformancePreference performancePreferenceFromStored(const std::optional<std::string>& stored) {
    if (stored == "low") return PerformancePreference::low;
    if (stored == "medium") return PerformancePreference::medium;
    if (stored == "high") return PerformancePreference::high;
    return PerformancePreference::autoDetect;
}

PerformanceTier effectiveTierOf(PerformancePreference preference, bool softwareRenderer) {
    if (softwareRenderer) return PerformanceTier::low;
    switch (preference) {
    case PerformancePreference::high:
        return PerformanceTier::high;
    case PerformancePreference::medium:
        return PerformanceTier::medium;
    case PerformancePreference::low:
        return PerformanceTier::low;
    case PerformancePreference::autoDetect:
        return PerformanceTier::high;
    }
    return PerformanceTier::high;
}

PerformanceProfile::PerformanceProfile(KeyValueStore& store, bool softwareRenderer)
    : preference_(performancePreferenceFromStored(store.readSync(kKey))),
      softwareRenderer_(softwareRenderer),
      effectiveTier_(effectiveTierOf(preference_, softwareRenderer)) {
    HvEffects::softwareRendering().setValue(softwareRenderer_);
    HvEffects::tier().setValue(effectiveTier_);
}

PerformanceProfile& PerformanceProfile::instance() {
    // No renderer detection on the desktop: the flag is the HV_SOFTWARE_RENDERING setting ("1").
    static auto* profile =
        new PerformanceProfile(HvStorage::store(), qEnvironmentVariable("HV_SOFTWARE_RENDERING") == QStringLiteral("1"));
    return *profile;
}

int ambientFramesPerSecond(PerformanceTier tier) {
    return tier == PerformanceTier::medium ? 15 : 30;
}

std::optional<double> atmosphereMistStrength(PerformanceTier tier, bool reducedMotion,
                                             std::optional<double> explicitStrength) {
    if (reducedMotion) return 0.0;
    if (!explicitStrength && tier == PerformanceTier::low) return 0.0;
    return explicitStrength;
}

}  // namespace hv
