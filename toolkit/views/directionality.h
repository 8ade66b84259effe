#pragma once
// The ambient text direction of a subtree. Views that lay out in start/end terms (rows, stacks,
// directional padding and alignment) read it; without one they assume left-to-right.

#include <optional>

#include "toolkit/painting/direction.h"
#include "toolkit/views/inherited.h"

namespace ui {

struct DirectionalityProps {
    TextDirection textDirection = TextDirection::ltr;
    ViewPtr child = nullptr;
    Key key = {};
};

class Directionality final : public InheritedView {
public:
    using Props = DirectionalityProps;
    explicit Directionality(Props p) : InheritedView(p.key, p.child), textDirection_(p.textDirection) {}
    TextDirection textDirection() const { return textDirection_; }
    bool updateShouldNotify(const InheritedView& old) const override {
        return static_cast<const Directionality&>(old).textDirection_ != textDirection_;
    }

    // The nearest direction (with a dependency); nullopt when there is no Directionality above.
    static std::optional<TextDirection> maybeOf(BuildContext& context) {
        auto* d = context.dependOnInheritedViewOfExactType<Directionality>();
        return d ? std::optional<TextDirection>(d->textDirection_) : std::nullopt;
    }
    // The nearest direction, left-to-right when there is none.
    static TextDirection of(BuildContext& context) { return maybeOf(context).value_or(TextDirection::ltr); }

private:
    TextDirection textDirection_;
};

UI_EXTERN_MAKE(Directionality);

}  // namespace ui
