#pragma once
// Visibility: shows or hides a child, keeping as much of it as asked while hidden.
//
//   nothing kept      the child is replaced by `replacement` (an empty box by default); its state goes.
//   maintainState     the child stays mounted offstage (no space, not painted, not hit), its state kept;
//                     its tickers are muted unless maintainAnimation.
//   maintainAnimation its tickers keep running while hidden (needs maintainState).
//   maintainSize      the child keeps its place and size but is not painted and, unless
//                     maintainInteractivity, not hit (needs maintainAnimation); maintainSemantics keeps
//                     it in the semantics tree.
// Switching `visible` never changes the structure below, so the kept parts survive the switch.

#include "toolkit/views/layout.h"

namespace ui {

struct VisibilityProps {
    ViewPtr replacement = nullptr;
    bool visible = true;
    bool maintainState = false;
    bool maintainAnimation = false;
    bool maintainSize = false;
    bool maintainSemantics = false;
    bool maintainInteractivity = false;
    ViewPtr child = nullptr;
    Key key = {};
};

class Visibility final : public StatelessView {
public:
    using Props = VisibilityProps;
    // Throws std::invalid_argument for an inconsistent combination (maintainSize without
    // maintainAnimation, maintainAnimation without maintainState, maintainSemantics or
    // maintainInteractivity without maintainSize).
    explicit Visibility(Props p);
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Visibility);

}  // namespace ui
