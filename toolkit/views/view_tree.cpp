#include "toolkit/views/view_tree.h"

#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/semantics.h"

namespace ui {

namespace {

class RootView final : public SingleChildRenderObjectView {
public:
    RootView(std::shared_ptr<RenderView> renderView, ViewPtr child)
        : SingleChildRenderObjectView(Key{}, std::move(child)), renderView_(std::move(renderView)) {}
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override { return renderView_; }

private:
    std::shared_ptr<RenderView> renderView_;
};

// Asks for a frame unless one is running now: work requested during a frame's build, layout or paint is
// done by that frame (otherwise every frame would schedule the next).
void ensureVisualUpdate() {
    Scheduler& scheduler = Scheduler::instance();
    switch (scheduler.phase()) {
        case SchedulerPhase::idle:
        case SchedulerPhase::postFrameCallbacks:
            scheduler.scheduleFrame();
            break;
        case SchedulerPhase::transientCallbacks:
        case SchedulerPhase::midFrameMicrotasks:
        case SchedulerPhase::persistentCallbacks:
            break;
    }
}

}  // namespace

ViewTree::ViewTree(ViewConfiguration configuration)
    : renderView_(std::make_shared<RenderView>(configuration)) {
    buildOwner_.setOnBuildScheduled(ensureVisualUpdate);
    pipelineOwner_.setOnNeedVisualUpdate(ensureVisualUpdate);
    pipelineOwner_.setRootNode(renderView_.get());
    renderView_->prepareInitialFrame();
    Scheduler::instance().addPersistentFrameCallback([token = liveness_.token(), this](Duration) {
        if (token) drawFrame();
    });
}

ViewTree::~ViewTree() {
    liveness_.kill();
    if (root_) {
        root_->deactivateRecursively();
        root_->unmountRecursively();
        buildOwner_.finalizeTree();
        root_.reset();
    }
    pipelineOwner_.setRootNode(nullptr);
}

Element* ViewTree::topElement() const {
    Element* top = nullptr;
    if (root_) root_->visitChildren([&](Element& e) { top = &e; });
    return top;
}

void ViewTree::attachRootView(ViewPtr view) {
    auto rootView = std::make_shared<const RootView>(renderView_, std::move(view));
    if (!root_) {
        buildOwner_.buildScope(nullptr, [&] {
            root_ = rootView->createElement();
            root_->setInitialView(rootView);
            root_->setRootOwner(&buildOwner_);
            root_->mount(nullptr, Slot{});
        });
    } else {
        buildOwner_.buildScope(root_.get(), [&] { root_->update(rootView); });
    }
    ensureVisualUpdate();
}

void ViewTree::drawFrame() {
    if (root_) buildOwner_.buildScope(root_.get());
    pipelineOwner_.flushLayout();
    pipelineOwner_.flushCompositingBits();
    pipelineOwner_.flushPaint();
    pipelineOwner_.flushSemantics();
    buildOwner_.finalizeTree();
    // Work requested after its phase had run (a rebuild asked for during layout) needs another frame.
    if (needsFrame()) Scheduler::instance().scheduleFrame();
}

bool ViewTree::needsFrame() const {
    return buildOwner_.dirtyElementCount() > 0 || pipelineOwner_.hasDirtyNodes();
}

std::vector<std::string> ViewTree::debugCheckInvariants() const {
    std::vector<std::string> problems = pipelineOwner_.debugCheckInvariants();
    if (buildOwner_.inactiveElementCount() > 0) {
        problems.push_back(std::to_string(buildOwner_.inactiveElementCount()) +
                           " removed elements were not unmounted at the end of the frame");
    }
    std::function<void(Element&, const Element*)> check = [&](Element& element, const Element* parent) {
        if (!element.mounted() || !element.isActive()) {
            problems.push_back(element.describeOwnerChain() + " is in the tree but not active");
        }
        if (element.parent() != parent) {
            problems.push_back(element.describeOwnerChain() +
                               " names another parent than the one holding it");
        }
        if (RenderObject* object = element.ownRenderObject()) {
            if (object->disposed() || object->owner() != &pipelineOwner_) {
                problems.push_back(element.describeOwnerChain() + " configures " + object->describe() +
                                   ", which is " +
                                   (object->disposed() ? "disposed" : "not in the render tree"));
            }
        }
        element.visitChildren([&](Element& child) { check(child, &element); });
    };
    if (root_) check(*root_, nullptr);
    return problems;
}

BoxHitTestResult ViewTree::hitTest(Offset position) {
    BoxHitTestResult result;
    renderView_->hitTest(result, position);
    return result;
}

}  // namespace ui
