#pragma once
// LayoutBuilder (the layout probe): builds its child during layout, from the constraints it receives.
// The builder runs again when the constraints change, when the view is rebuilt, or when an inherited
// scope it read changes. It cannot report intrinsic or dry sizes (it would have to build to know them):
// those read as 0.

#include <functional>

#include "toolkit/painting/box_constraints.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

struct LayoutBuilderProps {
    std::function<ViewPtr(BuildContext& context, const BoxConstraints& constraints)> builder = nullptr;
    Key key = {};
};

class LayoutBuilder final : public RenderObjectView {
public:
    using Props = LayoutBuilderProps;
    explicit LayoutBuilder(Props p) : RenderObjectView(p.key), builder_(std::move(p.builder)) {}
    const auto& builder() const { return builder_; }
    std::unique_ptr<Element> createElement() const override;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;

private:
    std::function<ViewPtr(BuildContext&, const BoxConstraints&)> builder_;
};

UI_EXTERN_MAKE(LayoutBuilder);

}  // namespace ui
