#pragma once
// Guards the enclosing page against navigations that would remove it while `prevent` is set: the
// navigation is not carried out and `onPrevented` receives its action; the screen asks the user and,
// when the user agrees to leave, discards its changes and calls the action's `dispatch`.
//
//   make<PreventRemove>({.prevent = editor.isDirty(),
//                        .onPrevented = [this](auto action) { pending_ = action; askToDiscard(); },
//                        .child = editorView});
//
// Outside every page it registers nothing and never blocks.

#include <functional>
#include <memory>

#include "src/nav/navigation_actions.h"
#include "toolkit/views/view.h"

namespace hv {

struct PreventRemoveProps {
    bool prevent = false;
    std::function<void(std::shared_ptr<NavigationAction> action)> onPrevented = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PreventRemove final : public ui::StatefulView {
public:
    using Props = PreventRemoveProps;
    explicit PreventRemove(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// True while a page that is still alive holds an active PreventRemove: closing the window now would
// lose its changes.
bool anyPageHoldsUnsavedChanges();

}  // namespace hv
