#include "toolkit/views/shortcuts.h"

namespace ui {

bool SingleActivator::accepts(const KeyEvent& event) const {
    if (event.isUp() || (event.isRepeat() && !includeRepeats_)) return false;
    if (event.logicalKey != trigger_) return false;
    const ModifierState m = event.modifiers;
    return m.control() == modifiers_.control && m.shift() == modifiers_.shift && m.alt() == modifiers_.alt &&
           m.meta() == modifiers_.meta;
}

std::string SingleActivator::describe() const {
    std::string out;
    if (modifiers_.control) out += "Control+";
    if (modifiers_.alt) out += "Alt+";
    if (modifiers_.meta) out += "Meta+";
    if (modifiers_.shift) out += "Shift+";
    return out + keyLabel(trigger_);
}

std::shared_ptr<const Intent> findShortcut(const std::vector<ShortcutBinding>& bindings,
                                           const KeyEvent& event) {
    for (const ShortcutBinding& b : bindings) {
        if (b.intent && b.activator.accepts(event)) return b.intent;
    }
    return nullptr;
}

KeyEventResult handleShortcutKey(const std::vector<ShortcutBinding>& bindings, const KeyEvent& event,
                                 FocusManager& manager) {
    std::shared_ptr<const Intent> intent = findShortcut(bindings, event);
    if (!intent) return KeyEventResult::ignored;
    FocusNode* primary = manager.primaryFocus() ? manager.primaryFocus() : &manager.rootScope();
    BuildContext* context = primary->context();
    if (!context) return KeyEventResult::ignored;
    return Actions::invokeForKey(*context, *intent);
}

ViewPtr Shortcuts::build(BuildContext& /*context*/) const {
    std::vector<ShortcutBinding> bindings = props_.shortcuts;
    return make<Focus>({.onKeyEvent =
                            [bindings](FocusNode& node, const KeyEvent& event) {
                                FocusManager* m = node.manager();
                                return m ? handleShortcutKey(bindings, event, *m) : KeyEventResult::ignored;
                            },
                        .canRequestFocus = false,
                        .skipTraversal = true,
                        .includeSemantics = false,
                        .debugLabel = props_.debugLabel.empty() ? "Shortcuts" : props_.debugLabel,
                        .child = props_.child});
}

ViewPtr CallbackShortcuts::build(BuildContext& /*context*/) const {
    auto bindings = props_.bindings;
    return make<Focus>({.onKeyEvent =
                            [bindings](FocusNode&, const KeyEvent& event) {
                                for (const auto& [activator, callback] : bindings) {
                                    if (!activator.accepts(event)) continue;
                                    if (callback) callback();
                                    return KeyEventResult::handled;
                                }
                                return KeyEventResult::ignored;
                            },
                        .canRequestFocus = false,
                        .skipTraversal = true,
                        .includeSemantics = false,
                        .debugLabel = "CallbackShortcuts",
                        .child = props_.child});
}

std::vector<ShortcutBinding> defaultShortcuts() {
    auto intent = [](auto value) -> std::shared_ptr<const Intent> {
        return std::make_shared<const decltype(value)>(value);
    };
    using K = LogicalKey;
    return {
        {SingleActivator(K::tab), intent(NextFocusIntent{})},
        {SingleActivator(K::tab, {.shift = true}), intent(PreviousFocusIntent{})},
        {SingleActivator(K::enter, {}, false), intent(ActivateIntent{})},
        {SingleActivator(K::numpadEnter, {}, false), intent(ActivateIntent{})},
        {SingleActivator(K::space, {}, false), intent(ActivateIntent{})},
        {SingleActivator(K::escape), intent(DismissIntent{})},
        {SingleActivator(K::arrowUp), intent(ScrollIntent(AxisDirection::up))},
        {SingleActivator(K::arrowDown), intent(ScrollIntent(AxisDirection::down))},
        {SingleActivator(K::arrowLeft), intent(ScrollIntent(AxisDirection::left))},
        {SingleActivator(K::arrowRight), intent(ScrollIntent(AxisDirection::right))},
        {SingleActivator(K::pageUp), intent(ScrollIntent(AxisDirection::up, ScrollIncrementType::page))},
        {SingleActivator(K::pageDown), intent(ScrollIntent(AxisDirection::down, ScrollIncrementType::page))},
    };
}

namespace {

class KeyboardObserverState final : public State<KeyboardObserver> {
public:
    void initState() override {
        const LivenessToken alive = liveness_.token();
        id_ = HardwareKeyboard::instance().addHandler([this, alive](const KeyEvent& event) {
            if (alive && view().props().onKeyEvent) view().props().onKeyEvent(event);
            return false;  // observes only
        });
    }
    void dispose() override {
        liveness_.kill();
        HardwareKeyboard::instance().removeHandler(id_);
    }
    ViewPtr build(BuildContext&) override { return view().props().child; }

private:
    int id_ = 0;
    Liveness liveness_;
};

}  // namespace

std::unique_ptr<StateBase> KeyboardObserver::createState() const {
    return std::make_unique<KeyboardObserverState>();
}

ViewPtr FocusRoot::build(BuildContext& /*context*/) const {
    static const std::vector<ShortcutBinding> bindings = defaultShortcuts();
    static const ActionMap actions = defaultActions();
    return make<Actions>({.actions = actions,
                          .child = make<FocusScope>({.node = props_.rootScope,
                                                     .onKeyEvent =
                                                         [](FocusNode& node, const KeyEvent& event) {
                                                             FocusManager* m = node.manager();
                                                             return m ? handleShortcutKey(bindings, event, *m)
                                                                      : KeyEventResult::ignored;
                                                         },
                                                     .debugLabel = "root",
                                                     .child = props_.child})});
}

UI_INSTANTIATE_MAKE(Shortcuts);
UI_INSTANTIATE_MAKE(CallbackShortcuts);
UI_INSTANTIATE_MAKE(KeyboardObserver);
UI_INSTANTIATE_MAKE(FocusRoot);

}  // namespace ui
