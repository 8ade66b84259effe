#pragma once
// FocusableActionDetector: the focus, shortcuts, actions and hover a control needs in one view, with
// the two highlight callbacks a control draws from:
// - onShowFocusHighlight(true) while it has the focus, is enabled and the window shows focus as for a
//   keyboard user (a click, or a touch, does not show the ring);
// - onShowHoverHighlight(true) while a mouse is over it and it is enabled.
// Disabled, it takes no focus and runs no shortcuts; its actions stay reachable for descendants.

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/rendering/mouse_tracking.h"
#include "toolkit/views/actions.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/shortcuts.h"

namespace ui {

struct FocusableActionDetectorProps {
    bool enabled = true;
    std::shared_ptr<FocusNode> focusNode = nullptr;
    bool autofocus = false;
    bool descendantsAreFocusable = true;
    bool descendantsAreTraversable = true;
    std::vector<ShortcutBinding> shortcuts = {};
    ActionMap actions = {};
    std::function<void(bool)> onShowFocusHighlight = nullptr;
    std::function<void(bool)> onShowHoverHighlight = nullptr;
    std::function<void(bool)> onFocusChange = nullptr;
    MouseCursor mouseCursor = MouseCursor::defer();
    bool includeFocusSemantics = true;
    ViewPtr child = nullptr;
    Key key = {};
};

class FocusableActionDetector final : public StatefulView {
public:
    using Props = FocusableActionDetectorProps;
    explicit FocusableActionDetector(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(FocusableActionDetector);

}  // namespace ui
