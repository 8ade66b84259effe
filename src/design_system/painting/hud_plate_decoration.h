#pragma once
// The HUD plate behind match-scene overlays and score chips: a bevelled dark octagon with rim light,
// glints, an optional dot halftone, thin edge ticks and optional heavy corner brackets, all tinted by one
// accent colour. Designed on a 272 x 212 artboard and scaled with the box; the drawing is recorded once
// per size and colour set and replayed. It may draw up to 10 px outside its box (the glow).
//
//   ui::make<ui::DecoratedBox>({.decoration = HudPlateDecoration::make({.color = HvColors::orange,
//                                                                       .brackets = true}), .child = chip});

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/decoration.h"

namespace hv {

enum class HudHalftone { none, corner, wedge };

// The plate's corner points inset by e, each coordinate rounded to one decimal place.
std::vector<ui::Offset> octagonPoints(double width, double height, double scale, double inset);
// The four open corner bracket polylines.
std::vector<std::vector<ui::Offset>> cornerBrackets(double width, double height, double scale, double inset,
                                                    double armX, double armY);

// Halftone dots are replaced by a flat fill of their mean coverage beyond this many dots.
inline constexpr int kMaxHalftoneDots = 20000;

// The plate's drawing for one size and colour set: a list of canvas commands.
class HudPlateDrawing {
public:
    HudPlateDrawing(ui::Size size, ui::Color color, bool glow, bool brackets, HudHalftone halftone);
    ui::Size size() const { return size_; }
    std::size_t commandCount() const { return commands_.size(); }
    void replay(ui::Canvas& canvas) const;

private:
    ui::Size size_;
    std::vector<std::function<void(ui::Canvas&)>> commands_;
};

struct HudPlateDecorationProps {
    ui::Color color{};
    // Three soft outer strokes.
    bool glow = false;
    // Heavy corner brackets.
    bool brackets = false;
    HudHalftone halftone = HudHalftone::none;
};

class HudPlateDecoration final : public ui::Decoration {
public:
    using Props = HudPlateDecorationProps;
    explicit HudPlateDecoration(Props p) : props_(p) {}
    static std::shared_ptr<const HudPlateDecoration> make(Props p) {
        return std::make_shared<const HudPlateDecoration>(p);
    }
    const Props& props() const { return props_; }

    std::unique_ptr<ui::BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const override;
    bool isComplex() const override { return true; }
    bool equals(const ui::Decoration& other) const override;
    ui::DecorationPtr lerpFrom(const ui::DecorationPtr& a, double t) const override;
    ui::DecorationPtr lerpTo(const ui::DecorationPtr& b, double t) const override;
    static ui::DecorationPtr lerp(const std::shared_ptr<const HudPlateDecoration>& a,
                                  const std::shared_ptr<const HudPlateDecoration>& b, double t);

private:
    Props props_;
};

// The painter's cache, for tests: how often the drawing was recorded.
int debugHudPlateRecordings();

}  // namespace hv
