#pragma once
// Semantics annotations for a subtree: identifiers (also the handles tests find elements by), labels,
// roles, states and actions. `container` gives the subtree its own node; `excludeSemantics` drops the
// descendants' semantics; ExcludeSemantics and MergeSemantics drop or merge a whole subtree.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/rendering/semantics.h"
#include "toolkit/views/layout.h"

namespace ui {

struct SemanticsProps {
    bool container = false;
    bool explicitChildNodes = false;
    bool excludeSemantics = false;
    std::string identifier = {};
    std::string label = {};
    std::string value = {};
    std::string hint = {};
    std::string tooltip = {};
    std::string increasedValue = {};
    std::string decreasedValue = {};
    std::string linkUrl = {};
    std::optional<bool> enabled = std::nullopt;
    std::optional<bool> checked = std::nullopt;
    std::optional<bool> toggled = std::nullopt;
    std::optional<bool> selected = std::nullopt;
    std::optional<bool> expanded = std::nullopt;
    std::optional<bool> focused = std::nullopt;
    bool button = false;
    bool link = false;
    bool header = false;
    bool image = false;
    bool textField = false;
    bool multiline = false;
    bool focusable = false;
    bool readOnly = false;
    bool slider = false;
    bool inMutuallyExclusiveGroup = false;
    bool liveRegion = false;
    bool hidden = false;
    bool obscured = false;
    bool scopesRoute = false;
    bool namesRoute = false;
    SemanticsRole role = SemanticsRole::none;
    std::optional<int> maxValueLength = std::nullopt;
    std::optional<TextDirection> textDirection = std::nullopt;
    std::function<void()> onTap = nullptr;
    std::function<void()> onLongPress = nullptr;
    std::function<void()> onIncrease = nullptr;
    std::function<void()> onDecrease = nullptr;
    std::function<void()> onFocus = nullptr;
    std::function<void()> onDismiss = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class Semantics final : public SingleChildPropsView<SemanticsProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
    SemanticsProperties properties() const;
};

struct ExcludeSemanticsProps {
    bool excluding = true;
    ViewPtr child = nullptr;
    Key key = {};
};
class ExcludeSemantics final : public SingleChildPropsView<ExcludeSemanticsProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct MergeSemanticsProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class MergeSemantics final : public SingleChildPropsView<MergeSemanticsProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

UI_EXTERN_MAKE(Semantics);
UI_EXTERN_MAKE(ExcludeSemantics);
UI_EXTERN_MAKE(MergeSemantics);

}  // namespace ui
