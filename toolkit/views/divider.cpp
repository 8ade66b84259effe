#include "toolkit/views/divider.h"

#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace ui {

ViewPtr Divider::build(BuildContext&) const {
    return make<SizedBox>(
        {.height = props_.height,
         .child = make<Center>(
             {.child = make<Padding>(
                  {.padding =
                       EdgeInsetsDirectional::only(/*start*/ props_.indent, 0, /*end*/ props_.endIndent, 0),
                   .child = make<SizedBox>({.width = kInfinity,
                                            .height = props_.thickness,
                                            .child = make<ColoredBox>({.color = props_.color})})})})});
}

ViewPtr VerticalDivider::build(BuildContext&) const {
    return make<SizedBox>(
        {.width = props_.width,
         .child = make<Center>(
             {.child = make<Padding>(
                  {.padding = EdgeInsets::only(0, /*top*/ props_.indent, 0, /*bottom*/ props_.endIndent),
                   .child = make<SizedBox>({.width = props_.thickness,
                                            .height = kInfinity,
                                            .child = make<ColoredBox>({.color = props_.color})})})})});
}

UI_INSTANTIATE_MAKE(Divider);
UI_INSTANTIATE_MAKE(VerticalDivider);

}  // namespace ui
