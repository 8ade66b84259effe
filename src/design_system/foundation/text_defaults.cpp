#include "src/design_system/foundation/text_defaults.h"

#include "toolkit/views/builder.h"

namespace hv {

bool HvTextDefaults::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const HvTextDefaults&>(oldView);
    return old.style_ != style_ || old.uppercase_ != uppercase_ || old.maxLines_ != maxLines_ ||
           old.textAlign_ != textAlign_;
}

const HvTextDefaults* HvTextDefaults::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvTextDefaults>();
}

ui::ViewPtr HvTextDefaults::wrap(ui::ViewPtr child) const {
    return ui::make<HvTextDefaults>({.style = style_,
                                     .uppercase = uppercase_,
                                     .maxLines = maxLines_,
                                     .textAlign = textAlign_,
                                     .child = std::move(child)});
}

ui::ViewPtr HvTextDefaults::merge(MergeProps props) {
    return ui::make<ui::Builder>({.builder = [style = std::move(props.style), child = std::move(props.child)](
                                                 ui::BuildContext& context) -> ui::ViewPtr {
                                      const HvTextDefaults* parent = maybeOf(context);
                                      if (!parent) return ui::make<HvTextDefaults>({.style = style, .child = child});
                                      std::optional<ui::TextStyle> merged = style;
                                      if (parent->style()) merged = parent->style()->merge(style);
                                      return ui::make<HvTextDefaults>({.style = merged,
                                                                       .uppercase = parent->uppercase(),
                                                                       .maxLines = parent->maxLines(),
                                                                       .textAlign = parent->textAlign(),
                                                                       .child = child});
                                  },
                                  .key = std::move(props.key)});
}

}  // namespace hv
