#pragma once
// HvTextDefaults: the style, upper-casing, line limit and alignment that the design-system texts
// (HvText) below take for every setting of their own that they leave unset. Badges, buttons and
// headers place it above their labels.
//
//   ui::make<HvTextDefaults>({.style = badgeStyle, .uppercase = true, .maxLines = 1, .child = label});
//   HvTextDefaults::merge({.style = ui::TextStyle{.color = ink}, .child = content});

#include <optional>

#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvTextDefaultsProps {
    std::optional<ui::TextStyle> style = std::nullopt;
    bool uppercase = false;
    std::optional<int> maxLines = std::nullopt;
    std::optional<ui::TextAlign> textAlign = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTextDefaults final : public ui::InheritedView {
public:
    using Props = HvTextDefaultsProps;
    explicit HvTextDefaults(Props p)
        : InheritedView(p.key, p.child), style_(std::move(p.style)), uppercase_(p.uppercase),
          maxLines_(p.maxLines), textAlign_(p.textAlign) {}
    const std::optional<ui::TextStyle>& style() const { return style_; }
    bool uppercase() const { return uppercase_; }
    const std::optional<int>& maxLines() const { return maxLines_; }
    const std::optional<ui::TextAlign>& textAlign() const { return textAlign_; }

    // Dependants are told when the style, upper-casing, line limit or alignment differ.
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest defaults (registers the dependency), or none.
    static const HvTextDefaults* maybeOf(ui::BuildContext& context);
    // The same defaults around another subtree.
    ui::ViewPtr wrap(ui::ViewPtr child) const;

    struct MergeProps {
        std::optional<ui::TextStyle> style = std::nullopt;
        ui::ViewPtr child = nullptr;
        ui::Key key = {};
    };
    // A view that publishes the enclosing defaults with `style` merged over their style (or `style`
    // alone without enclosing defaults; upper-casing off, no limit and no alignment then).
    static ui::ViewPtr merge(MergeProps props);

private:
    std::optional<ui::TextStyle> style_;
    bool uppercase_;
    std::optional<int> maxLines_;
    std::optional<ui::TextAlign> textAlign_;
};

}  // namespace hv
