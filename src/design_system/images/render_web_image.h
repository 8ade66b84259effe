#pragma once
// RenderWebImage: the box that shows one decoded frame of a web image through WebImagePainter (mip
// levels when downscaling). It owns its own handle of the frame.
//
// Size: the given width and/or height within the constraints; an unset side follows the image's
// logical size (pixels / scale), keeping the aspect ratio as far as the constraints allow. Without an
// image it is as small as the constraints allow (or the given width and height). The image is always
// centred; only `fit` says how it fills the box.

#include <memory>
#include <optional>

#include "src/design_system/images/web_image_mips.h"
#include "toolkit/rendering/box.h"

namespace hv {

struct RenderWebImageOptions {
    std::optional<ui::Image> image = std::nullopt;
    bool animated = false;
    // Image pixels per logical pixel.
    double scale = 1.0;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ui::BoxFit fit = ui::BoxFit::contain;
    double devicePixelRatio = 1.0;
};

class RenderWebImage final : public ui::RenderBox {
public:
    explicit RenderWebImage(RenderWebImageOptions options = {});
    ~RenderWebImage() override;

    const ui::Image* image() const { return image_ ? &*image_ : nullptr; }
    // Takes the handle. A handle of the image already shown is dropped and nothing changes.
    void setImage(std::optional<ui::Image> image);
    void setAnimated(bool value);
    void setScale(double value);
    void setWidth(std::optional<double> value);
    void setHeight(std::optional<double> value);
    void setFit(ui::BoxFit value);
    void setDevicePixelRatio(double value);

    bool animated() const { return animated_; }
    double scale() const { return scale_; }
    ui::BoxFit fit() const { return fit_; }
    double devicePixelRatio() const { return devicePixelRatio_; }
    const WebImagePainter& painter() const { return painter_; }

    bool hitTestSelf(ui::Offset /*position*/) override { return true; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;

private:
    ui::Size sizeFor(ui::BoxConstraints constraints) const;

    std::optional<ui::Image> image_;
    bool animated_;
    double scale_;
    std::optional<double> width_;
    std::optional<double> height_;
    ui::BoxFit fit_;
    double devicePixelRatio_;
    WebImagePainter painter_;
};

}  // namespace hv
