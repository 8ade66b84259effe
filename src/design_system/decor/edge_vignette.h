#pragma once
// HvEdgeVignette darkens the four edges of an illustration: a horizontal and a vertical gradient of the
// colour, transparent in the middle and full at the edges (by default the left and right 26 %, the top
// 16 % and the bottom 28 %). Its gradients are rebuilt only when its size changes. It takes no pointer
// input.
//
//   ui::make<ui::Stack>({.children = {illustration, ui::Positioned::fill(ui::make<HvEdgeVignette>({}))}});

#include <array>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvEdgeVignetteProps {
    // The scheme's background when absent.
    std::optional<ui::Color> color = std::nullopt;
    std::array<double, 4> horizontalStops{0.0, 0.26, 0.74, 1.0};
    std::array<double, 4> verticalStops{0.0, 0.16, 0.72, 1.0};
    ui::Key key = {};
};

class HvEdgeVignette final : public ui::StatelessView {
public:
    using Props = HvEdgeVignetteProps;
    explicit HvEdgeVignette(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
