#pragma once
// Shortcuts: key combinations bound to intents, for the focused subtree. A Shortcuts view is a focus
// node that cannot take focus; when a key reaches it (from the focused element upwards) and matches a
// binding, the intent is invoked from the focused element (Actions::invokeForKey): handled when an
// enabled action consumed it, passed on otherwise.
//
//   make<Shortcuts>({.shortcuts = {{SingleActivator(LogicalKey::keyS, {.control = true}), saveIntent}},
//                    .child = editor});

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/views/actions.h"
#include "toolkit/views/focus_scope.h"

namespace ui {

struct ActivatorModifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// One key with exactly these modifiers held (either side), on key-down and, unless told otherwise,
// key-repeat.
class SingleActivator {
public:
    explicit SingleActivator(LogicalKey trigger, ActivatorModifiers modifiers = {},
                             bool includeRepeats = true)
        : trigger_(trigger), modifiers_(modifiers), includeRepeats_(includeRepeats) {}
    LogicalKey trigger() const { return trigger_; }
    bool accepts(const KeyEvent& event) const;
    std::string describe() const;

private:
    LogicalKey trigger_;
    ActivatorModifiers modifiers_;
    bool includeRepeats_;
};

struct ShortcutBinding {
    SingleActivator activator;
    std::shared_ptr<const Intent> intent;
};

// The intent bound to `event` (the first matching binding), or null.
std::shared_ptr<const Intent> findShortcut(const std::vector<ShortcutBinding>& bindings,
                                           const KeyEvent& event);
// Handles a key for `bindings` as a Shortcuts view does, invoking from the primary focus of `manager`.
KeyEventResult handleShortcutKey(const std::vector<ShortcutBinding>& bindings, const KeyEvent& event,
                                 FocusManager& manager);

struct ShortcutsProps {
    std::vector<ShortcutBinding> shortcuts = {};
    std::string debugLabel = {};
    ViewPtr child = nullptr;
    Key key = {};
};
class Shortcuts final : public StatelessView {
public:
    using Props = ShortcutsProps;
    explicit Shortcuts(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

// Keys bound straight to callbacks (handled when one matches).
struct CallbackShortcutsProps {
    std::vector<std::pair<SingleActivator, std::function<void()>>> bindings = {};
    ViewPtr child = nullptr;
    Key key = {};
};
class CallbackShortcuts final : public StatelessView {
public:
    using Props = CallbackShortcutsProps;
    explicit CallbackShortcuts(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

// The window's own bindings: Tab and Shift+Tab traverse, Enter and Space activate (not on repeat),
// Escape dismisses, the arrows scroll by line and Page Up / Page Down by page (both repeat).
std::vector<ShortcutBinding> defaultShortcuts();

// Sees every key event that reaches the window (down, repeat and up), before anything focused does,
// without consuming it (the hardware keyboard's observers).
struct KeyboardObserverProps {
    std::function<void(const KeyEvent&)> onKeyEvent = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class KeyboardObserver final : public StatefulView {
public:
    using Props = KeyboardObserverProps;
    explicit KeyboardObserver(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

// The root of a window's focus: its root scope with the default shortcuts and actions. The host puts
// it around the root view.
struct FocusRootProps {
    std::shared_ptr<FocusScopeNode> rootScope = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class FocusRoot final : public StatelessView {
public:
    using Props = FocusRootProps;
    explicit FocusRoot(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Shortcuts);
UI_EXTERN_MAKE(CallbackShortcuts);
UI_EXTERN_MAKE(KeyboardObserver);
UI_EXTERN_MAKE(FocusRoot);

}  // namespace ui
