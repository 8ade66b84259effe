#pragma once
// ViewTree: a root view attached to a build owner, a pipeline owner and a render view, and the frame
// work over them. The host window and the view tester drive it; tests can use it directly:
//
//   ViewTree tree({.size = {400, 300}});
//   tree.attachRootView(make<Center>({.child = ...}));
//   tree.drawFrame();                // build, layout, compositing bits, paint, semantics, finalize
//   QImage image = tree.toImage();
//
// The tree registers drawFrame as a persistent frame callback of the current Scheduler, so a scheduler
// frame (Scheduler::runFrame, as the host runs it) also draws it. Build, layout and paint requests ask
// the scheduler for a frame, except while a frame is running (that frame does the work); work left
// over at the end of a frame asks for the next one.

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/liveness.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

class SemanticsOwner;

class ViewTree {
public:
    explicit ViewTree(ViewConfiguration configuration = {Size{800, 600}, 1.0});
    ~ViewTree();
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;

    BuildOwner& buildOwner() { return buildOwner_; }
    PipelineOwner& pipelineOwner() { return pipelineOwner_; }
    RenderView& renderView() { return *renderView_; }
    // The element of the root view (null before attachRootView).
    Element* rootElement() const { return root_.get(); }
    // The element of the view passed to attachRootView.
    Element* topElement() const;

    void setConfiguration(const ViewConfiguration& configuration) {
        renderView_->setConfiguration(configuration);
    }
    // Shows `view`, reconciling with what is shown now (state is kept where type and key match).
    void attachRootView(ViewPtr view);

    // One frame: rebuild dirty elements, lay out, update compositing bits, paint, build semantics (when
    // enabled), then unmount the elements that left the tree.
    void drawFrame();
    bool needsFrame() const;

    // The current frame as an image of size × device pixel ratio (transparent background), drawn whole.
    QImage toImage(bool useCaching = true) const { return renderView_->toImage(useCaching); }
    // Hit test at a position in the view's logical coordinates.
    BoxHitTestResult hitTest(Offset position);

    // Between frames: the render tree's invariants (PipelineOwner::debugCheckInvariants), and every
    // element in the tree is active, knows its parent, and configures a render object that is attached
    // and not disposed. One line per problem; empty when all hold. The view tester runs it after every
    // frame in debug builds.
    std::vector<std::string> debugCheckInvariants() const;

    void setSemanticsEnabled(bool enabled) { pipelineOwner_.setSemanticsEnabled(enabled); }
    SemanticsOwner* semantics() const { return pipelineOwner_.semanticsOwner(); }
    // Builds the semantics tree now from the last laid-out frame (when enabled and something changed),
    // for a screen reader that asks before the next frame.
    void flushSemantics() { pipelineOwner_.flushSemantics(); }

private:
    BuildOwner buildOwner_;
    PipelineOwner pipelineOwner_;
    std::shared_ptr<RenderView> renderView_;
    std::unique_ptr<Element> root_;
    Liveness liveness_;
};

}  // namespace ui
