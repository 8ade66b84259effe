#pragma once
// Delegate-driven layouts: CustomSingleChildLayout sizes and places one child through a
// SingleChildLayoutDelegate; CustomMultiChildLayout hands its children, named with LayoutId, to a
// MultiChildLayoutDelegate.

#include <string>
#include <vector>

#include "toolkit/rendering/custom_layout.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/multi_child.h"

namespace ui {

struct CustomSingleChildLayoutProps {
    std::shared_ptr<const SingleChildLayoutDelegate> delegate = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class CustomSingleChildLayout final : public SingleChildPropsView<CustomSingleChildLayoutProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct CustomMultiChildLayoutProps {
    std::shared_ptr<MultiChildLayoutDelegate> delegate = nullptr;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class CustomMultiChildLayout final : public MultiChildPropsView<CustomMultiChildLayoutProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct LayoutIdProps {
    std::string id = {};
    ViewPtr child = nullptr;
    // Defaults to ValueKey(id), so that children keep their state when their order changes.
    Key key = {};
};

// Names a child of a CustomMultiChildLayout.
class LayoutId final : public ParentDataView {
public:
    using Props = LayoutIdProps;
    explicit LayoutId(Props p)
        : ParentDataView(p.key ? p.key : ValueKey<std::string>(p.id), p.child), id_(std::move(p.id)) {}
    const std::string& id() const { return id_; }
    void applyParentData(RenderObject& renderObject) const override;

private:
    std::string id_;
};

}  // namespace ui
