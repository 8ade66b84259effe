#pragma once
// Rows, columns and flexible children.
//
//   make<Row>({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .spacing = 8,
//              .children = {a, make<Expanded>({.child = b}), make<Spacer>()}})
//
// Row and Column lay children out along one axis (see RenderFlex for the rules); Flexible and Expanded
// give a child a share of the free space (Expanded must fill it); Spacer is an empty Expanded.

#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/painting/text_baseline.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/multi_child.h"

namespace ui {

struct FlexProps {
    Axis direction = Axis::horizontal;
    MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
    MainAxisSize mainAxisSize = MainAxisSize::max;
    CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
    // Ambient Directionality when absent.
    std::optional<TextDirection> textDirection = std::nullopt;
    VerticalDirection verticalDirection = VerticalDirection::down;
    // Required when crossAxisAlignment is baseline.
    std::optional<TextBaseline> textBaseline = std::nullopt;
    Clip clipBehavior = Clip::none;
    double spacing = 0;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class Flex : public MultiChildPropsView<FlexProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

protected:
    virtual Axis axis() const { return props_.direction; }
};

// The same props without the direction.
struct RowColumnProps {
    MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
    MainAxisSize mainAxisSize = MainAxisSize::max;
    CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
    std::optional<TextDirection> textDirection = std::nullopt;
    VerticalDirection verticalDirection = VerticalDirection::down;
    std::optional<TextBaseline> textBaseline = std::nullopt;
    Clip clipBehavior = Clip::none;
    double spacing = 0;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class Row final : public MultiChildRenderObjectView {
public:
    using Props = RowColumnProps;
    explicit Row(Props p) : MultiChildRenderObjectView(p.key, p.children), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

class Column final : public MultiChildRenderObjectView {
public:
    using Props = RowColumnProps;
    explicit Column(Props p) : MultiChildRenderObjectView(p.key, p.children), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

struct FlexibleProps {
    int flex = 1;
    FlexFit fit = FlexFit::loose;
    ViewPtr child = nullptr;
    Key key = {};
};

// Gives its child `flex` shares of a row's or column's free space; a loose fit may use less.
class Flexible : public ParentDataView {
public:
    using Props = FlexibleProps;
    explicit Flexible(Props p) : ParentDataView(p.key, p.child), flex_(p.flex), fit_(p.fit) {}
    int flex() const { return flex_; }
    FlexFit fit() const { return fit_; }
    void applyParentData(RenderObject& renderObject) const override;

protected:
    Flexible(Key key, ViewPtr child, int flex, FlexFit fit)
        : ParentDataView(std::move(key), std::move(child)), flex_(flex), fit_(fit) {}

private:
    int flex_;
    FlexFit fit_;
};

struct ExpandedProps {
    int flex = 1;
    ViewPtr child = nullptr;
    Key key = {};
};

// A Flexible whose child must fill its share.
class Expanded final : public Flexible {
public:
    using Props = ExpandedProps;
    explicit Expanded(Props p) : Flexible(p.key, p.child, p.flex, FlexFit::tight) {}
};

struct SpacerProps {
    int flex = 1;
    Key key = {};
};

// Empty space taking `flex` shares.
class Spacer final : public StatelessView {
public:
    using Props = SpacerProps;
    explicit Spacer(Props p) : StatelessView(p.key), flex_(p.flex) {}
    ViewPtr build(BuildContext& context) const override;

private:
    int flex_;
};

UI_EXTERN_MAKE(Flex);
UI_EXTERN_MAKE(Row);
UI_EXTERN_MAKE(Column);
UI_EXTERN_MAKE(Flexible);
UI_EXTERN_MAKE(Expanded);
UI_EXTERN_MAKE(Spacer);

}  // namespace ui
