#pragma once
// Tap regions: parts of the interface that want to know when a pointer goes down outside them (a text
// field that unfocuses, a popup that closes). Regions may share a group: a tap inside any member of a
// group counts as inside every member (a field and its drop-down list, an editor and its handle).
//
// Regions register with the window's TapRegionRegistry (PointerBinding::tapRegions) while attached;
// the host hands every pointer-down and its hit path to the registry, which tells each enabled region
// whether the down was outside (no member of its group on the path) or inside.

#include <memory>
#include <string>
#include <vector>

namespace ui {

class PointerDownEvent;
class HitTestResult;

class TapRegionTarget {
public:
    virtual ~TapRegionTarget() = default;
    virtual bool tapRegionEnabled() const = 0;
    // Regions with the same non-empty group are one region; an empty group is a group of its own.
    virtual const std::string& tapRegionGroup() const = 0;
    virtual void handleTapOutside(const PointerDownEvent& event) = 0;
    virtual void handleTapInside(const PointerDownEvent& event) = 0;
};

class TapRegionRegistry {
public:
    void add(TapRegionTarget* region);
    void remove(TapRegionTarget* region);
    bool contains(const TapRegionTarget* region) const;
    std::size_t size() const { return regions_.size(); }

    // Tells the regions about a pointer-down whose hit path (innermost first) is `path`: first every
    // region outside, then every region inside, each in the order they registered.
    void handlePointerDown(const PointerDownEvent& event, const HitTestResult& path);

private:
    std::vector<TapRegionTarget*> regions_;
};

}  // namespace ui
