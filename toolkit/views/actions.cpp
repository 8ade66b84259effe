#include "toolkit/views/actions.h"

namespace ui {

namespace {

// Forwards to the action it wraps until an Actions view further out overrides it.
class OverridableAction final : public ActionBase {
public:
    explicit OverridableAction(std::shared_ptr<ActionBase> defaultAction)
        : default_(std::move(defaultAction)) {}
    const std::shared_ptr<ActionBase>& defaultAction() const { return default_; }
    bool isEnabled(const Intent& intent, BuildContext* context) override {
        return default_ && default_->isEnabled(intent, context);
    }
    bool consumesKey(const Intent& intent) const override {
        return default_ && default_->consumesKey(intent);
    }
    bool invoke(const Intent& intent, BuildContext* context) override {
        return default_ && default_->invoke(intent, context);
    }
    KeyEventResult toKeyEventResult(const Intent& intent, bool result) const override {
        return default_ ? default_->toKeyEventResult(intent, result) : KeyEventResult::ignored;
    }

private:
    std::shared_ptr<ActionBase> default_;
};

FocusNode* primaryOrRoot() {
    FocusManager& m = FocusManager::instance();
    return m.primaryFocus() ? m.primaryFocus() : &m.rootScope();
}

}  // namespace

std::shared_ptr<ActionBase> makeOverridable(std::shared_ptr<ActionBase> defaultAction) {
    auto action = std::make_shared<OverridableAction>(std::move(defaultAction));
    action->overridable_ = true;
    return action;
}

namespace {
// The action to use for `action` found at an Actions view whose parent is `above`: itself, or the
// override an Actions view further out declares for the same intent.
std::shared_ptr<ActionBase> withOverride(const std::shared_ptr<ActionBase>& action, Element* above,
                                         const Intent& intent,
                                         void (*setCalling)(ActionBase&, std::shared_ptr<ActionBase>)) {
    if (!action->isOverridable()) return action;
    std::shared_ptr<ActionBase> inner = static_cast<OverridableAction&>(*action).defaultAction();
    for (BuildContext* at = above; at;) {
        InheritedElement* element = at->getElementForInheritedViewOfExactType<Actions>();
        if (!element) break;
        const ActionMap& map = static_cast<const Actions&>(element->view()).actions();
        auto it = map.find(intent.type());
        if (it != map.end() && it->second) {
            std::shared_ptr<ActionBase> outer =
                withOverride(it->second, element->parent(), intent, setCalling);
            setCalling(*outer, inner);
            return outer;
        }
        at = element->parent();
    }
    return action;
}
}  // namespace

std::shared_ptr<ActionBase> Actions::maybeFind(BuildContext& context, const Intent& intent) {
    auto setCalling = [](ActionBase& action, std::shared_ptr<ActionBase> calling) {
        action.callingAction_ = std::move(calling);
    };
    for (BuildContext* at = &context; at;) {
        InheritedElement* element = at->getElementForInheritedViewOfExactType<Actions>();
        if (!element) return nullptr;
        const ActionMap& map = static_cast<const Actions&>(element->view()).actions_;
        auto it = map.find(intent.type());
        if (it != map.end() && it->second) {
            std::shared_ptr<ActionBase> action =
                withOverride(it->second, element->parent(), intent, setCalling);
            if (action->isEnabled(intent, &context)) return action;
        }
        at = element->parent();
    }
    return nullptr;
}

std::optional<bool> Actions::maybeInvoke(BuildContext& context, const Intent& intent) {
    std::shared_ptr<ActionBase> action = maybeFind(context, intent);
    if (!action) return std::nullopt;
    return action->invoke(intent, &context);
}

KeyEventResult Actions::invokeForKey(BuildContext& context, const Intent& intent) {
    std::shared_ptr<ActionBase> action = maybeFind(context, intent);
    if (!action) return KeyEventResult::ignored;
    const bool result = action->invoke(intent, &context);
    return action->toKeyEventResult(intent, result);
}

bool NextFocusAction::invoke(const Intent&, BuildContext*) {
    return primaryOrRoot()->nextFocus();
}

bool PreviousFocusAction::invoke(const Intent&, BuildContext*) {
    return primaryOrRoot()->previousFocus();
}

bool DirectionalFocusAction::invoke(const Intent& intent, BuildContext*) {
    return primaryOrRoot()->focusInDirection(static_cast<const DirectionalFocusIntent&>(intent).direction);
}

ActionMap defaultActions() {
    return {
        bindAction<NextFocusIntent>(std::make_shared<NextFocusAction>()),
        bindAction<PreviousFocusIntent>(std::make_shared<PreviousFocusAction>()),
        bindAction<DirectionalFocusIntent>(std::make_shared<DirectionalFocusAction>()),
        bindAction<DoNothingIntent>(std::make_shared<DoNothingAction>()),
        bindAction<DoNothingAndStopPropagationIntent>(std::make_shared<DoNothingAction>(false)),
    };
}

UI_INSTANTIATE_MAKE(Actions);

}  // namespace ui
