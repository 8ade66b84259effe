#pragma once
// Viewport views: the boxes that show scrolling content through an offset. Scroll views build them in
// their scrollable's viewport builder.
//
// - Viewport: slivers laid out along the axis direction; fills the space it is given, or, with
//   shrinkWrap, is as long as its content.
// - SingleChildViewport: one box child of any length along the axis.

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/multi_child.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

class ViewportOffset;

// Content laid out beyond each edge of the visible part, by default.
inline constexpr double kDefaultViewportCacheExtent = 250.0;

struct ViewportProps {
    AxisDirection axisDirection = AxisDirection::down;
    // Defaults to the reading direction for vertical viewports and down for horizontal ones.
    std::optional<AxisDirection> crossAxisDirection = std::nullopt;
    std::shared_ptr<ViewportOffset> offset = nullptr;
    double cacheExtent = kDefaultViewportCacheExtent;
    Clip clipBehavior = Clip::hardEdge;
    bool shrinkWrap = false;
    std::vector<ViewPtr> slivers = {};
    Key key = {};
};

class Viewport final : public MultiChildRenderObjectView {
public:
    using Props = ViewportProps;
    explicit Viewport(Props props);
    const Props& props() const { return props_; }
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    AxisDirection crossAxisDirectionFor(BuildContext& context) const;
    Props props_;
};

struct SingleChildViewportProps {
    AxisDirection axisDirection = AxisDirection::down;
    std::shared_ptr<ViewportOffset> offset = nullptr;
    Clip clipBehavior = Clip::hardEdge;
    ViewPtr child = nullptr;
    Key key = {};
};

class SingleChildViewport final : public SingleChildRenderObjectView {
public:
    using Props = SingleChildViewportProps;
    explicit SingleChildViewport(Props props)
        : SingleChildRenderObjectView(props.key, props.child), props_(std::move(props)) {}
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Viewport);
UI_EXTERN_MAKE(SingleChildViewport);

}  // namespace ui
