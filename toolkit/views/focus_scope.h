#pragma once
// Views that place focus nodes in the focus tree (focus_manager.h):
//
// - Focus: a node for its subtree (given, or its own), with a key handler, autofocus and a change
//   callback. Its node's parent is the nearest Focus above it.
// - FocusScope: a scope node; `modal` takes the focus when the scope appears and keeps it inside.
// - ExcludeFocus: nothing below can take focus (a disabled form, a page sliding out).
// - FocusTraversalGroup: its descendants are visited together by Tab, in its own order.
// - FocusTraversalOrder: the place of a subtree in an `ordered` group.
//
//   make<FocusScope>({.modal = true, .child = make<Column>({.children = {
//       make<Focus>({.autofocus = true, .child = nameField}),
//       make<Focus>({.onKeyEvent = handleArrows, .child = list}),
//   }})});

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/views/focus_manager.h"
#include "toolkit/views/inherited.h"

namespace ui {

struct FocusProps {
    // The node to place; without one the view makes its own.
    std::shared_ptr<FocusNode> focusNode = nullptr;
    bool autofocus = false;
    // Told when the node or a descendant gains or loses the focus.
    std::function<void(bool hasFocus)> onFocusChange = nullptr;
    FocusNode::KeyHandler onKeyEvent = nullptr;
    // Unset: the node's own settings are left alone (given node) or the defaults (own node).
    std::optional<bool> canRequestFocus = std::nullopt;
    std::optional<bool> skipTraversal = std::nullopt;
    std::optional<bool> descendantsAreFocusable = std::nullopt;
    std::optional<bool> descendantsAreTraversable = std::nullopt;
    // Says focusable and focused in the semantics tree, with a focus action.
    bool includeSemantics = true;
    std::string debugLabel = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class Focus final : public StatefulView {
public:
    using Props = FocusProps;
    explicit Focus(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The node of the nearest Focus or FocusScope above `context` (null when none). With a dependency,
    // `context` rebuilds when that node's focus changes.
    static FocusNode* maybeOf(BuildContext& context, bool createDependency = true);
    // Whether the nearest node above `context` has focus (rebuilds when that changes).
    static bool isAt(BuildContext& context);

private:
    Props props_;
};

struct FocusScopeProps {
    std::shared_ptr<FocusScopeNode> node = nullptr;
    bool autofocus = false;
    std::function<void(bool hasFocus)> onFocusChange = nullptr;
    FocusNode::KeyHandler onKeyEvent = nullptr;
    std::optional<bool> canRequestFocus = std::nullopt;
    std::optional<bool> skipTraversal = std::nullopt;
    std::optional<TraversalEdgeBehavior> traversalEdgeBehavior = std::nullopt;
    // Takes the focus when it appears, keeps it inside while it is there, gives it back when it goes.
    bool modal = false;
    bool includeSemantics = false;
    std::string debugLabel = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class FocusScope final : public StatefulView {
public:
    using Props = FocusScopeProps;
    explicit FocusScope(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The nearest scope above `context` (the window's root scope when there is none).
    static FocusScopeNode& of(BuildContext& context);

private:
    Props props_;
};

struct ExcludeFocusProps {
    bool excluding = true;
    ViewPtr child = nullptr;
    Key key = {};
};
class ExcludeFocus final : public StatelessView {
public:
    using Props = ExcludeFocusProps;
    explicit ExcludeFocus(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct FocusTraversalGroupProps {
    TraversalOrder order = TraversalOrder::readingOrder;
    bool descendantsAreFocusable = true;
    bool descendantsAreTraversable = true;
    ViewPtr child = nullptr;
    Key key = {};
};
class FocusTraversalGroup final : public StatefulView {
public:
    using Props = FocusTraversalGroupProps;
    explicit FocusTraversalGroup(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

struct FocusTraversalOrderProps {
    // Lower values come first in an `ordered` group.
    double order = 0;
    ViewPtr child = nullptr;
    Key key = {};
};
class FocusTraversalOrder final : public InheritedView {
public:
    using Props = FocusTraversalOrderProps;
    explicit FocusTraversalOrder(Props props) : InheritedView(props.key, props.child), props_(props) {}
    const Props& props() const { return props_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return static_cast<const FocusTraversalOrder&>(oldView).props_.order != props_.order;
    }

private:
    Props props_;
};

UI_EXTERN_MAKE(Focus);
UI_EXTERN_MAKE(FocusScope);
UI_EXTERN_MAKE(ExcludeFocus);
UI_EXTERN_MAKE(FocusTraversalGroup);
UI_EXTERN_MAKE(FocusTraversalOrder);

}  // namespace ui
