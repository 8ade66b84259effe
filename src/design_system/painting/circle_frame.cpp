#include "src/design_system/painting/circle_frame.h"

#include <typeinfo>

#include "src/design_system/painting/device_pixels.h"
#include "src/design_system/painting/pixel_snapped.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {

class CircleFramePainter final : public ui::BoxPainter {
public:
    CircleFramePainter(CircleFrameDecorationProps props, std::function<void()> onChanged)
        : ui::BoxPainter(std::move(onChanged)), props_(props) {
        if (props_.color) fill_ = ui::Paint{.color = *props_.color};
        if (props_.borderColor && props_.borderWidth > 0)
            ring_ = ui::Paint{.color = *props_.borderColor,
                              .style = ui::PaintingStyle::stroke,
                              .strokeWidth = props_.borderWidth};
    }

    void paint(ui::Canvas& canvas, ui::Offset offset, const ui::ImageConfiguration& configuration) override {
        if (!configuration.size || configuration.size->isEmpty()) return;
        const ui::Size size = *configuration.size;
        const ui::Offset centre = offset + ui::Offset{size.width / 2, size.height / 2};
        const double d = size.shortestSide();
        if (fill_) {
            const double r = d / 2 - props_.fillInset;
            if (r > 0) canvas.drawCircle(centre, r, *fill_);
        }
        // The ring lies inside the frame's edge.
        if (ring_) canvas.drawCircle(centre, d / 2 - props_.borderWidth / 2, *ring_);
    }

private:
    CircleFrameDecorationProps props_;
    std::optional<ui::Paint> fill_;
    std::optional<ui::Paint> ring_;
};

}  // namespace

std::unique_ptr<ui::BoxPainter> CircleFrameDecoration::createBoxPainter(
    std::function<void()> onChanged) const {
    return std::make_unique<CircleFramePainter>(props_, std::move(onChanged));
}

bool CircleFrameDecoration::equals(const ui::Decoration& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const CircleFrameDecoration&>(other).props_;
    return props_.color == o.color && props_.borderColor == o.borderColor &&
           props_.borderWidth == o.borderWidth && props_.fillInset == o.fillInset;
}

ui::ViewPtr HvCircleFrame::build(ui::BuildContext& context) const {
    const double ratio = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
    const double w = snapLengthToDevicePixels(props_.borderWidth, ratio);
    ui::ViewPtr child = props_.child;
    if (child) {
        if (props_.clip) child = ui::make<ui::ClipOval>({.child = child});
        if (w > 0) child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(w), .child = child});
    }
    const bool ring = props_.borderColor && props_.borderColor->alpha() > 0 && w > 0;
    const bool fill = props_.color && props_.color->alpha() > 0;
    if (ring || fill) {
        child = ui::make<ui::DecoratedBox>(
            {.decoration = CircleFrameDecoration::make(
                 {.color = fill ? props_.color : std::nullopt,
                  .borderColor = ring ? props_.borderColor : std::nullopt,
                  .borderWidth = ring ? w : 0,
                  .fillInset = ring && props_.borderColor->isOpaque() ? w / 2 : 0}),
             .child = child});
    }
    if (child) child = ui::make<HvPixelSnapped>({.origin = HvPixelSnapOrigin::devicePixel, .child = child});
    return ui::make<ui::SizedBox>({.width = props_.size, .height = props_.size, .child = child});
}

}  // namespace hv
