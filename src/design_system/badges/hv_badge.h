#pragma once
// HvBadge: the small cut-corner label of statuses, counts and tags. Each style value comes from the
// badge's own style, else from the theme's style for its kind (compact styles for filled badges), else
// from the defaults of its size; its text is kept readable (contrast 4.5) on its fill; it is upper-cased
// on one line, scaled by `scale`, square-cornered in the flat surface style, and never stretches.
// HvSampleDataBadge marks placeholder content.
//
//   ui::make<HvBadge>({.label = ui::make<HvText>({.data = "MVP"}), .size = HvBadgeSize::medium,
//                      .filled = true, .testId = "player-mvp-badge"});

#include <optional>
#include <string>

#include "src/design_system/badges/badge_style.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvBadgeProps {
    ui::ViewPtr label = nullptr;
    ui::ViewPtr icon = nullptr;
    HvBadgeSize size = HvBadgeSize::small;
    double scale = 1.0;
    std::optional<HvBadgeStyle> style = std::nullopt;
    bool filled = false;
    std::optional<std::string> semanticLabel = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    ui::Key key = {};
};

class HvBadge final : public ui::StatelessView {
public:
    using Props = HvBadgeProps;
    explicit HvBadge(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvSampleDataBadgeProps {
    bool hidden = false;
    ui::Key key = {};
};

// "other.sampleData" on the accent colour, in the page background colour (made readable).
class HvSampleDataBadge final : public ui::StatelessView {
public:
    using Props = HvSampleDataBadgeProps;
    explicit HvSampleDataBadge(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
