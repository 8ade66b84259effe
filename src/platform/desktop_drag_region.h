#pragma once
// The draggable title area of the desktop window. `DesktopDragRegion` turns primary-button mouse
// gestures on its empty parts into window moves (a drag of 2 logical pixels or more starts the system
// move) and maximise toggles (a second click within 300 ms and 100 logical pixels of the first). A press
// on an interactive element inside it (an element marked with `DesktopNoDragRegion`, or a mouse region
// whose cursor is a pointing, text or other active cursor) is left to that element.
//
//   make<DesktopDragRegion>({.child = make<Row>({.children = {
//       brand, make<Spacer>({}), make<DesktopNoDragRegion>({.child = teamPicker})}})});
//
// The window operations are DesktopWindow::startDragging and DesktopWindow::toggleMaximize.

#include "toolkit/views/layout.h"

namespace hv {

struct DesktopDragRegionProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class DesktopDragRegion final : public ui::SingleChildPropsView<DesktopDragRegionProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

struct DesktopNoDragRegionProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Marks its subtree as not draggable; pointer events still reach the child.
class DesktopNoDragRegion final : public ui::SingleChildPropsView<DesktopNoDragRegionProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

}  // namespace hv
