#pragma once
// The ground band of the featured match hero: the venue picture cropped to cover a band at the top,
// darkened towards its bottom, washed with the match colour (and an optional tint), and faded out
// downwards so that the rest of the hero shows through. Drawn on the hero's design canvas, scaled to
// the width it is given.
//
//   ui::make<ui::CustomPaint>({.painter = std::make_shared<MatchHeroGroundPainter>("#1C64E1", std::nullopt, venue)});

#include <optional>
#include <string>

#include "src/design_system/painting/painter_image_source.h"
#include "toolkit/painting/color.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

class MatchHeroGroundPainter final : public ui::CustomPainter {
public:
    static constexpr double kWidth = 1211.71;
    static constexpr double kHeight = 577.47;
    static constexpr double kBandHeight = 231;
    static constexpr double kFadeHeight = 242.5374;  // 0.42 of the full height

    MatchHeroGroundPainter(std::string color, std::optional<ui::Color> tint, PainterImagePtr image);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    std::string color_;
    std::optional<ui::Color> tint_;
    PainterImagePtr image_;
};

}  // namespace hv
