#pragma once
// Wrap: children in runs that wrap onto the next line (or column) when the space runs out.

#include <optional>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/multi_child.h"

namespace ui {

struct WrapConfig;

struct WrapProps {
    Axis direction = Axis::horizontal;
    WrapAlignment alignment = WrapAlignment::start;
    double spacing = 0;
    WrapAlignment runAlignment = WrapAlignment::start;
    double runSpacing = 0;
    WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
    std::optional<TextDirection> textDirection = std::nullopt;
    VerticalDirection verticalDirection = VerticalDirection::down;
    Clip clipBehavior = Clip::none;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class Wrap final : public MultiChildPropsView<WrapProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    WrapConfig config(BuildContext& context) const;
};

UI_EXTERN_MAKE(Wrap);

}  // namespace ui
