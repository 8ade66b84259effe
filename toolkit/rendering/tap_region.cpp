#include "toolkit/rendering/tap_region.h"

#include <algorithm>
#include <set>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/pointer_event.h"

namespace ui {

void TapRegionRegistry::add(TapRegionTarget* region) {
    if (region && !contains(region)) regions_.push_back(region);
}

void TapRegionRegistry::remove(TapRegionTarget* region) {
    std::erase(regions_, region);
}

bool TapRegionRegistry::contains(const TapRegionTarget* region) const {
    return std::find(regions_.begin(), regions_.end(), region) != regions_.end();
}

void TapRegionRegistry::handlePointerDown(const PointerDownEvent& event, const HitTestResult& path) {
    if (regions_.empty()) return;
    std::set<const TapRegionTarget*> hit;
    std::set<std::string> hitGroups;
    for (const HitTestEntry& entry : path.path()) {
        if (!entry.target().receivesPointerEvents()) continue;
        auto* region = dynamic_cast<TapRegionTarget*>(&entry.target());
        if (!region || !contains(region) || !region->tapRegionEnabled()) continue;
        hit.insert(region);
        if (!region->tapRegionGroup().empty()) hitGroups.insert(region->tapRegionGroup());
    }
    std::vector<TapRegionTarget*> outside;
    std::vector<TapRegionTarget*> inside;
    for (TapRegionTarget* region : regions_) {
        if (!region->tapRegionEnabled()) continue;
        const bool isInside = hit.count(region) > 0 || (!region->tapRegionGroup().empty() &&
                                                        hitGroups.count(region->tapRegionGroup()) > 0);
        (isInside ? inside : outside).push_back(region);
    }
    // A callback may make another region go away (it unregisters then): check before each call.
    for (TapRegionTarget* region : outside) {
        if (!contains(region)) continue;
        runGuarded("while reporting a tap outside a region", [&] { region->handleTapOutside(event); });
    }
    for (TapRegionTarget* region : inside) {
        if (!contains(region)) continue;
        runGuarded("while reporting a tap inside a region", [&] { region->handleTapInside(event); });
    }
}

}  // namespace ui
