#include "src/components/table/match_hero_ground_painter.h"

#include <algorithm>

#include "src/components/table/table_cells.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/shader.h"

namespace hv {

MatchHeroGroundPainter::MatchHeroGroundPainter(std::string color, std::optional<ui::Color> tint, PainterImagePtr image)
    : CustomPainter(image), color_(std::move(color)), tint_(tint), image_(std::move(image)) {}

void MatchHeroGroundPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const ui::Rect whole = ui::Rect::fromLTWH(0, 0, kWidth, kHeight);
    const ui::Rect faded = ui::Rect::fromLTWH(0, 0, kWidth, kFadeHeight);
    canvas.save();
    canvas.scale(size.width / kWidth);
    if (tint_) canvas.drawRect(whole, ui::Paint{.color = *tint_});
    canvas.saveLayer(faded, ui::Paint{});
    const ui::Image* image = image_ ? image_->image() : nullptr;
    if (image != nullptr && image->width() > 0 && image->height() > 0) {
        const double w = image->width();
        const double h = image->height();
        const ui::Rect band = ui::Rect::fromLTWH(0, 0, kWidth, kBandHeight);
        const double cover = std::max(kWidth / w, kBandHeight / h);
        const ui::Rect destination = ui::Rect::fromLTWH((kWidth - w * cover) / 2, 0, w * cover, h * cover);
        canvas.save();
        canvas.clipRect(band);
        canvas.drawImageRect(*image, ui::Rect::fromLTWH(0, 0, w, h), destination,
                             ui::Paint{.color = ui::Color(0xB3000000), .filterQuality = ui::FilterQuality::medium});
        canvas.drawRect(band, ui::Paint{.blendMode = ui::BlendMode::srcATop,
                                        .shader = ui::GradientShader::linear(
                                            {0, 0}, {0, kBandHeight},
                                            {ui::Color(0xFF000000).withOpacity(0.65), ui::Color(0xFF000000).withOpacity(0.82),
                                             ui::Color(0xFF000000).withOpacity(0.94)},
                                            {0, 0.55, 1})});
        if (tint_) canvas.drawRect(band, ui::Paint{.color = tint_->withOpacity(0.72)});
        canvas.restore();
    }
    canvas.drawRect(whole, ui::Paint{.color = cssColorWithOpacity(color_, tint_ ? 0.06 : 0.28)});
    canvas.drawRect(faded, ui::Paint{.blendMode = ui::BlendMode::dstIn,
                                     .shader = ui::GradientShader::linear({0, 0}, {0, kHeight},
                                                                          {ui::Color(0xFFFFFFFF), ui::Color(0x00FFFFFF)},
                                                                          {0, 0.42})});
    canvas.restore();
    canvas.restore();
}

bool MatchHeroGroundPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const MatchHeroGroundPainter&>(oldDelegate);
    return old.color_ != color_ || old.tint_ != tint_ || old.image_ != image_;
}

}  // namespace hv
