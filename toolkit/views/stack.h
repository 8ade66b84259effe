#pragma once
// Stacks: children on top of each other, later ones above.
//
//   make<Stack>({.children = {background, make<Positioned>({.top = 0, .right = 0, .child = badge})}})
//
// Positioned children are placed by their edges and sizes (and may lie outside the stack); the others
// are placed by the alignment and size the stack. IndexedStack shows only the child at `index` but keeps
// every child mounted and laid out (so each keeps its state and size).

#include <optional>
#include <vector>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/direction.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/multi_child.h"

namespace ui {

struct StackProps {
    AlignmentGeometry alignment = AlignmentDirectional::topStart();
    std::optional<TextDirection> textDirection = std::nullopt;
    StackFit fit = StackFit::loose;
    Clip clipBehavior = Clip::hardEdge;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class Stack final : public MultiChildPropsView<StackProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct IndexedStackProps {
    AlignmentGeometry alignment = AlignmentDirectional::topStart();
    std::optional<TextDirection> textDirection = std::nullopt;
    StackFit fit = StackFit::loose;
    Clip clipBehavior = Clip::hardEdge;
    // Nothing is shown when absent or out of range. Null children are left out before counting.
    std::optional<int> index = 0;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class IndexedStack final : public MultiChildPropsView<IndexedStackProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct PositionedProps {
    std::optional<double> left = std::nullopt;
    std::optional<double> top = std::nullopt;
    std::optional<double> right = std::nullopt;
    std::optional<double> bottom = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};

// Places a stack child by its edges and/or size. At most two of left, right and width (and of top,
// bottom and height) may be given (std::invalid_argument otherwise).
class Positioned final : public ParentDataView {
public:
    using Props = PositionedProps;
    explicit Positioned(Props p);
    // Fills the stack (all edges 0).
    static std::shared_ptr<const Positioned> fill(ViewPtr child, Key key = {});
    // left/top/width/height from a rectangle.
    static std::shared_ptr<const Positioned> fromRect(const Rect& rect, ViewPtr child, Key key = {});
    const Props& props() const { return props_; }
    void applyParentData(RenderObject& renderObject) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Stack);
UI_EXTERN_MAKE(IndexedStack);
UI_EXTERN_MAKE(Positioned);

}  // namespace ui
