#include "toolkit/views/build_owner.h"

#include <algorithm>

#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/element.h"

namespace ui {

namespace {
int activeBuildScopes = 0;

bool shallowerFirst(const Element* a, const Element* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->dirty() && !b->dirty();
}
}  // namespace

BuildOwner::BuildOwner(std::function<void()> onBuildScheduled)
    : onBuildScheduled_(std::move(onBuildScheduled)) {
    if (!onBuildScheduled_) onBuildScheduled_ = [] { Scheduler::instance().scheduleFrame(); };
}

BuildOwner::~BuildOwner() {
    for (Element* e : dirty_) e->inDirtyList_ = false;
    dirty_.clear();
    // Elements still waiting for the end of the frame are unmounted (their states disposed) now.
    finalizeTree();
}

void BuildOwner::scheduleBuildFor(Element& element) {
    if (element.inDirtyList_) {
        dirtyNeedsResorting_ = true;
        return;
    }
    if (!scheduledBuild_ && onBuildScheduled_) {
        scheduledBuild_ = true;
        onBuildScheduled_();
    }
    dirty_.push_back(&element);
    element.inDirtyList_ = true;
}

void BuildOwner::removeDirty(Element& element) {
    auto it = std::find(dirty_.begin(), dirty_.end(), &element);
    if (it != dirty_.end()) dirty_.erase(it);
    element.inDirtyList_ = false;
}

void BuildOwner::buildScope(Element* /*context*/, const std::function<void()>& callback) {
    if (!callback && dirty_.empty()) return;
    ++passId_;
    ++buildDepth_;
    ++activeBuildScopes;
    struct Exit {
        BuildOwner* self;
        ~Exit() {
            --self->buildDepth_;
            --activeBuildScopes;
        }
    } exit{this};

    if (callback) runGuarded("while running a build scope callback", callback);
    std::sort(dirty_.begin(), dirty_.end(), shallowerFirst);
    dirtyNeedsResorting_ = false;
    std::size_t count = dirty_.size();
    std::size_t index = 0;
    while (index < count) {
        Element* element = dirty_[index];
        try {
            element->rebuild();
        } catch (...) {
            reportException("while rebuilding " + element->describe(), std::current_exception());
        }
        ++index;
        if (count < dirty_.size() || dirtyNeedsResorting_) {
            std::sort(dirty_.begin(), dirty_.end(), shallowerFirst);
            dirtyNeedsResorting_ = false;
            count = dirty_.size();
            while (index > 0 && dirty_[index - 1]->dirty()) --index;
        }
    }
    if (buildDepth_ == 1) {
        for (Element* e : dirty_) e->inDirtyList_ = false;
        dirty_.clear();
        scheduledBuild_ = false;
    } else {
        // A nested pass (a layout probe building during layout): keep entries that are still dirty
        // (inactive ones) for the outer pass, drop the rest.
        std::vector<Element*> keep;
        for (Element* e : dirty_) {
            if (e->dirty()) {
                keep.push_back(e);
            } else {
                e->inDirtyList_ = false;
            }
        }
        dirty_ = std::move(keep);
    }
}

void BuildOwner::finalizeTree() {
    locked_ = true;
    while (!inactive_.empty()) {
        std::vector<std::unique_ptr<Element>> batch = std::move(inactive_);
        inactive_.clear();
        std::sort(batch.begin(), batch.end(),
                  [](const auto& a, const auto& b) { return a->depth() > b->depth(); });
        for (auto& e : batch) {
            try {
                e->unmountRecursively();
            } catch (...) {
                reportException("while unmounting " + e->describe(), std::current_exception());
            }
        }
        batch.clear();
    }
    locked_ = false;
}

bool BuildOwner::isBuildPhase() {
    return activeBuildScopes > 0 || Scheduler::instance().phase() == SchedulerPhase::persistentCallbacks;
}

void BuildOwner::addInactive(std::unique_ptr<Element> element) {
    if (element->isActive()) element->deactivateRecursively();
    inactive_.push_back(std::move(element));
}

std::unique_ptr<Element> BuildOwner::takeInactive(Element& element) {
    for (auto it = inactive_.begin(); it != inactive_.end(); ++it) {
        if (it->get() == &element) {
            std::unique_ptr<Element> owned = std::move(*it);
            inactive_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

}  // namespace ui
