#pragma once
// Small records of the controls:
// - HvTabScope: the state of one tab for its content (selected, interaction states, two layout numbers),
//   with a dependency per aspect so that content reading only the layout is not rebuilt on hover;
// - anchoredPopupInsets: the screen insets re-expressed in a transformed popup's own frame;
// - HvHoverGlow: the glow colour of a button's hover effect.
//
//   const HvTabScope* tab = HvTabScope::of(context, HvTabAspect::selected);

#include <cstddef>
#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/interaction_states.h"

namespace hv {

enum class HvTabAspect { selected, states, layout };

struct HvTabScopeProps {
    bool selected = false;
    ui::InteractionStates states{};
    double layoutA = 6;
    double layoutB = 4;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTabScope final : public ui::InheritedModel<HvTabAspect> {
public:
    using Props = HvTabScopeProps;
    explicit HvTabScope(Props p)
        : InheritedModel(p.key, p.child), selected_(p.selected), states_(p.states), layoutA_(p.layoutA),
          layoutB_(p.layoutB) {}
    bool selected() const { return selected_; }
    ui::InteractionStates states() const { return states_; }
    double layoutA() const { return layoutA_; }
    double layoutB() const { return layoutB_; }

    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    bool updateShouldNotifyDependent(const ui::InheritedModel<HvTabAspect>& oldView,
                                     const std::set<HvTabAspect>& aspects) const override;
    // Whether a dependant of `aspect` must rebuild when `older` is replaced by `newer`.
    static bool aspectChanged(const HvTabScope& older, const HvTabScope& newer, HvTabAspect aspect);
    static const HvTabScope* of(ui::BuildContext& context, HvTabAspect aspect);

private:
    bool selected_;
    ui::InteractionStates states_;
    double layoutA_;
    double layoutB_;
};

// The insets of a popup drawn through `transform` (local to screen) at `size`: each of the screen's
// insets is applied to the popup's local box, the shrunken box is taken to the screen and compared with
// the whole transformed box; the distances on each side are the popup's insets (never below 0; a value
// that is not a number stays so).
ui::EdgeInsets anchoredPopupInsets(const ui::EdgeInsets& screenInsets, const ui::Matrix4& transform, ui::Size size);

struct HvHoverGlow {
    ui::Color color{};
    bool operator==(const HvHoverGlow&) const = default;
    // "HvHoverGlow(#AARRGGBB)"
    std::string toString() const;
};

}  // namespace hv
