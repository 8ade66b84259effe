#pragma once
// How much visual effort the client spends: the effect tier that animated and painted decorations
// read to scale themselves down. It combines the stored preference ("hv.performance.mode": "auto",
// "low", "medium" or "high") with what is known of the renderer and publishes the result to
// HvEffects. The preference is read once, at creation; a change takes effect at the next start.

#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "src/design_system/hv_effects.h"
#include "toolkit/core/listenable.h"

namespace hv {

enum class PerformancePreference { autoDetect, low, medium, high };

// "auto", "low", "medium", "high"; anything else (or nothing) is auto.
PerformancePreference performancePreferenceFromStored(const std::optional<std::string>& stored);

class PerformanceProfile final : public ui::ChangeNotifier {
public:
    static constexpr const char* kKey = "hv.performance.mode";

    // Reads the preference from `store` and publishes the tier. `softwareRenderer` is false on the
    // desktop, where no detection is made.
    explicit PerformanceProfile(KeyValueStore& store, bool softwareRenderer = false);

    // The process-wide profile over HvStorage::store(), created on first use (after the storage's
    // warm-up); the software-renderer flag comes from the HV_SOFTWARE_RENDERING setting.
    static PerformanceProfile& instance();

    PerformancePreference preference() const { return preference_; }
    bool softwareRenderer() const { return softwareRenderer_; }
    PerformanceTier effectiveTier() const { return effectiveTier_; }

private:
    PerformancePreference preference_;
    bool softwareRenderer_;
    PerformanceTier effectiveTier_;
};

PerformanceTier effectiveTierOf(PerformancePreference preference, bool softwareRenderer);

// Frames per second of the club city's ambient animation at a tier: 15 at medium, else 30.
int ambientFramesPerSecond(PerformanceTier tier);
// Mist strength of the club city's atmosphere: none with reduced motion, or at the low tier when no
// explicit strength was given; otherwise the given strength (nullopt: the painter's default).
std::optional<double> atmosphereMistStrength(PerformanceTier tier, bool reducedMotion,
                                             std::optional<double> explicitStrength);

}  // namespace hv
