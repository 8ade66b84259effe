#pragma once
// Intents and actions: a key (or a menu, or a button) says what the user wants (an Intent); the
// nearest enabled Action for that kind of intent, looked up from the focused element outwards through
// Actions views, does it.
//
//   make<Actions>({.actions = {onIntent<ActivateIntent>([this](const ActivateIntent&) { press(); })},
//                  .child = ...});
//   Actions::maybeInvoke(context, ActivateIntent{});
//
// An overridable action (Action::overridable) lets an Actions view further out replace it for the same
// intent; the replacement sees the original as its callingAction() and may delegate to it.
//
// The standard intents: activate (Enter, Space), button activate, dismiss (Escape), next and previous
// focus (Tab, Shift+Tab), directional focus, scroll (arrows by line, Page Up and Down by page; the
// scrolling views bind the action), and the do-nothing intents that stop a key.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>

#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/inherited.h"

namespace ui {

class Intent {
public:
    virtual ~Intent() = default;
    std::type_index type() const { return typeid(*this); }
};

class ActivateIntent : public Intent {};
class ButtonActivateIntent : public Intent {};
class DismissIntent : public Intent {};
class NextFocusIntent : public Intent {};
class PreviousFocusIntent : public Intent {};

class DirectionalFocusIntent : public Intent {
public:
    explicit DirectionalFocusIntent(TraversalDirection direction) : direction(direction) {}
    TraversalDirection direction;
};

// How far a scroll intent goes: a line (about 50 logical pixels) or a page (most of the viewport).
enum class ScrollIncrementType { line, page };

class ScrollIntent : public Intent {
public:
    explicit ScrollIntent(AxisDirection direction, ScrollIncrementType type = ScrollIncrementType::line)
        : direction(direction), type(type) {}
    AxisDirection direction;
    ScrollIncrementType type;
};

// Bound to a key to consume it without doing anything.
class DoNothingIntent : public Intent {};
// Bound to a key to stop it here without consuming it (it goes on to the platform, unhandled).
class DoNothingAndStopPropagationIntent : public Intent {};

class ActionBase {
public:
    virtual ~ActionBase() = default;
    // Whether the action can act on `intent` now (disabled actions are passed over by lookups).
    virtual bool isEnabled(const Intent& /*intent*/, BuildContext* /*context*/) { return true; }
    // Whether a key that invoked it is used up (else it continues to the platform, unhandled).
    virtual bool consumesKey(const Intent& /*intent*/) const { return true; }
    // Does it. Returns whether it acted (traversal that moved the focus, say).
    virtual bool invoke(const Intent& intent, BuildContext* context) = 0;
    // What a key that invoked it becomes.
    virtual KeyEventResult toKeyEventResult(const Intent& intent, bool /*invokeResult*/) const {
        return consumesKey(intent) ? KeyEventResult::handled : KeyEventResult::skipRemainingHandlers;
    }
    // For an override found for an overridable action: the action it overrides.
    ActionBase* callingAction() const { return callingAction_.get(); }

    bool isOverridable() const { return overridable_; }

private:
    friend class Actions;
    friend std::shared_ptr<ActionBase> makeOverridable(std::shared_ptr<ActionBase> defaultAction);
    std::shared_ptr<ActionBase> callingAction_;
    bool overridable_ = false;
};

// An action for intents of type T.
template <class T>
class CallbackAction final : public ActionBase {
public:
    explicit CallbackAction(std::function<void(const T&)> onInvoke,
                            std::function<bool(const T&)> enabled = nullptr, bool consumes = true)
        : onInvoke_(std::move(onInvoke)), enabled_(std::move(enabled)), consumes_(consumes) {}
    bool isEnabled(const Intent& intent, BuildContext*) override {
        return !enabled_ || enabled_(static_cast<const T&>(intent));
    }
    bool consumesKey(const Intent&) const override { return consumes_; }
    bool invoke(const Intent& intent, BuildContext*) override {
        if (onInvoke_) onInvoke_(static_cast<const T&>(intent));
        return true;
    }

private:
    std::function<void(const T&)> onInvoke_;
    std::function<bool(const T&)> enabled_;
    bool consumes_;
};

// An action that does nothing; consumes the key unless told not to.
class DoNothingAction final : public ActionBase {
public:
    explicit DoNothingAction(bool consumesKey = true) : consumes_(consumesKey) {}
    bool consumesKey(const Intent&) const override { return consumes_; }
    bool invoke(const Intent&, BuildContext*) override { return true; }

private:
    bool consumes_;
};

// Moves the focus to the next / previous traversable node; at a scope's edge with the stop behaviour the
// key goes on unhandled.
class NextFocusAction final : public ActionBase {
public:
    bool invoke(const Intent& intent, BuildContext* context) override;
    KeyEventResult toKeyEventResult(const Intent&, bool moved) const override {
        return moved ? KeyEventResult::handled : KeyEventResult::skipRemainingHandlers;
    }
};
class PreviousFocusAction final : public ActionBase {
public:
    bool invoke(const Intent& intent, BuildContext* context) override;
    KeyEventResult toKeyEventResult(const Intent&, bool moved) const override {
        return moved ? KeyEventResult::handled : KeyEventResult::skipRemainingHandlers;
    }
};
class DirectionalFocusAction final : public ActionBase {
public:
    bool invoke(const Intent& intent, BuildContext* context) override;
    KeyEventResult toKeyEventResult(const Intent&, bool moved) const override {
        return moved ? KeyEventResult::handled : KeyEventResult::ignored;
    }
};

// An action that an Actions view further out may replace (see the header comment).
std::shared_ptr<ActionBase> makeOverridable(std::shared_ptr<ActionBase> defaultAction);

using ActionMap = std::map<std::type_index, std::shared_ptr<ActionBase>>;

// A map entry binding intents of type T to a callback.
template <class T>
ActionMap::value_type onIntent(std::function<void(const T&)> onInvoke,
                               std::function<bool(const T&)> enabled = nullptr, bool consumesKey = true) {
    return {typeid(T),
            std::make_shared<CallbackAction<T>>(std::move(onInvoke), std::move(enabled), consumesKey)};
}
template <class T>
ActionMap::value_type bindAction(std::shared_ptr<ActionBase> action) {
    return {typeid(T), std::move(action)};
}

struct ActionsProps {
    ActionMap actions = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class Actions final : public InheritedView {
public:
    using Props = ActionsProps;
    explicit Actions(Props props)
        : InheritedView(props.key, props.child), actions_(std::move(props.actions)) {}
    const ActionMap& actions() const { return actions_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return static_cast<const Actions&>(oldView).actions_ != actions_;
    }

    // The nearest enabled action for `intent` from `context` outwards (overrides applied); null when
    // there is none.
    static std::shared_ptr<ActionBase> maybeFind(BuildContext& context, const Intent& intent);
    // Invokes that action. Returns its result, or nullopt when no enabled action was found.
    static std::optional<bool> maybeInvoke(BuildContext& context, const Intent& intent);
    // What a key that means `intent` does from `context`: ignored without an enabled action.
    static KeyEventResult invokeForKey(BuildContext& context, const Intent& intent);

private:
    ActionMap actions_;
};

// The actions a window has at its root: focus traversal and the do-nothing intents.
ActionMap defaultActions();

UI_EXTERN_MAKE(Actions);

}  // namespace ui
