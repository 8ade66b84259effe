#pragma once
// The build owner keeps the list of dirty elements and rebuilds them once per frame, shallowest first,
// and holds the elements deactivated during the frame until finalizeTree() unmounts (and disposes)
// those that no global key took back.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Element;

class BuildOwner {
public:
    // `onBuildScheduled` is told when the first element becomes dirty after a build pass (the host
    // asks for a frame there). The default asks the current Scheduler for a frame.
    explicit BuildOwner(std::function<void()> onBuildScheduled = {});
    ~BuildOwner();
    BuildOwner(const BuildOwner&) = delete;
    BuildOwner& operator=(const BuildOwner&) = delete;

    void setOnBuildScheduled(std::function<void()> callback) { onBuildScheduled_ = std::move(callback); }

    // Adds an element to the dirty list (Element::markNeedsBuild calls this).
    void scheduleBuildFor(Element& element);
    // Runs `callback` (if any), then rebuilds every dirty element in depth order, each once; elements
    // dirtied meanwhile join the same pass in their depth order. `context` is the element the pass is
    // for (the root, or a layout probe rebuilding during layout).
    void buildScope(Element* context, const std::function<void()>& callback = {});
    // Unmounts every element that was deactivated and not reused in this frame (children first).
    void finalizeTree();

    bool isBuilding() const { return buildDepth_ > 0; }
    std::size_t dirtyElementCount() const { return dirty_.size(); }
    std::size_t inactiveElementCount() const { return inactive_.size(); }
    // Number of element rebuilds (build() calls) performed by this owner; tests and benchmarks read it.
    std::uint64_t rebuildCount() const { return rebuildCount_; }

    // True while a build pass runs anywhere, or while the scheduler runs the persistent frame callbacks
    // (build, layout, paint): callers that would change the tree defer to a post-frame callback then.
    static bool isBuildPhase();

    // --- framework
    void addInactive(std::unique_ptr<Element> element);
    std::unique_ptr<Element> takeInactive(Element& element);
    void removeDirty(Element& element);
    void countRebuild() { ++rebuildCount_; }
    // Identifies the current build pass (global-key duplicates are detected per pass).
    std::uint64_t passId() const { return passId_; }
    // setState is refused while the tree is being finalised (states are being disposed).
    bool isLocked() const { return locked_; }

private:
    std::function<void()> onBuildScheduled_;
    std::vector<Element*> dirty_;
    bool dirtyNeedsResorting_ = false;
    bool scheduledBuild_ = false;
    int buildDepth_ = 0;
    bool locked_ = false;
    std::vector<std::unique_ptr<Element>> inactive_;
    std::uint64_t rebuildCount_ = 0;
    std::uint64_t passId_ = 0;
};

}  // namespace ui
