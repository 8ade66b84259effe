#include "src/design_system/decor/edge_vignette.h"

#include <vector>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"

namespace hv {

namespace {

class CrossedVignettePainter final : public ui::CustomPainter {
public:
    CrossedVignettePainter(ui::Color color, std::array<double, 4> horizontal, std::array<double, 4> vertical)
        : color_(color), horizontal_(horizontal), vertical_(vertical) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        const ui::Rect rect = ui::Rect::fromLTWH(0, 0, size.width, size.height);
        if (!cachedSize_ || !(*cachedSize_ == size)) {
            cachedSize_ = size;
            const ui::Color clear = color_.withAlpha(0);
            const std::vector<ui::Color> colors{color_, clear, clear, color_};
            across_.shader = ui::LinearGradient::make({.begin = ui::Alignment::centerLeft(),
                                                       .end = ui::Alignment::centerRight(),
                                                       .colors = colors,
                                                       .stops = {horizontal_.begin(), horizontal_.end()}})
                                 ->createShader(rect);
            down_.shader = ui::LinearGradient::make({.begin = ui::Alignment::topCenter(),
                                                     .end = ui::Alignment::bottomCenter(),
                                                     .colors = colors,
                                                     .stops = {vertical_.begin(), vertical_.end()}})
                               ->createShader(rect);
        }
        canvas.drawRect(rect, across_);
        canvas.drawRect(rect, down_);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const CrossedVignettePainter&>(old);
        return !(o.color_ == color_) || o.horizontal_ != horizontal_ || o.vertical_ != vertical_;
    }

private:
    ui::Color color_;
    std::array<double, 4> horizontal_;
    std::array<double, 4> vertical_;
    mutable std::optional<ui::Size> cachedSize_;
    mutable ui::Paint across_;
    mutable ui::Paint down_;
};

}  // namespace

ui::ViewPtr HvEdgeVignette::build(ui::BuildContext& context) const {
    const ui::Color color = props_.color.value_or(HvColorScheme::of(context).background);
    return ui::make<ui::IgnorePointer>(
        {.child = ui::make<ui::RepaintBoundary>(
             {.child = ui::make<ui::CustomPaint>(
                  {.painter = std::make_shared<CrossedVignettePainter>(color, props_.horizontalStops, props_.verticalStops),
                   .size = {ui::kInfinity, ui::kInfinity}})})});
}

}  // namespace hv
