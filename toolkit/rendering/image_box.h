#pragma once
// RenderImage: a box that paints a decoded image.
//
// Size: the given width and/or height (within the constraints); an unset dimension follows the image's
// logical size (pixels / scale), keeping its aspect ratio where the constraints force the other one.
// Without an image the box is as small as the constraints allow (or the given width and height).
//
// Painting: the image is inscribed into the box by `fit` and placed by `alignment` (mirrored in
// right-to-left text when matchTextDirection), tinted by `color` with `colorBlendMode`, at `opacity`.

#include <memory>
#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration_image.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/paint.h"
#include "toolkit/rendering/box.h"

namespace ui {

struct RenderImageOptions {
    std::shared_ptr<const Image> image = nullptr;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    // Image pixels per logical pixel.
    double scale = 1.0;
    std::optional<Color> color = std::nullopt;
    double opacity = 1.0;
    BlendMode colorBlendMode = BlendMode::srcIn;
    std::optional<BoxFit> fit = std::nullopt;
    AlignmentGeometry alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool matchTextDirection = false;
    TextDirection textDirection = TextDirection::ltr;
    bool invertColors = false;
    bool isAntiAlias = false;
    FilterQuality filterQuality = FilterQuality::medium;
};

class RenderImage : public RenderBox {
public:
    explicit RenderImage(RenderImageOptions options = {});

    const std::shared_ptr<const Image>& image() const { return options_.image; }
    // A clone of the current image (same pixels) changes nothing.
    void setImage(std::shared_ptr<const Image> image);
    void setWidth(std::optional<double> v);
    void setHeight(std::optional<double> v);
    void setScale(double v);
    void setColor(std::optional<Color> v);
    void setOpacity(double v);
    void setColorBlendMode(BlendMode v);
    void setFit(std::optional<BoxFit> v);
    void setAlignment(AlignmentGeometry v);
    void setRepeat(ImageRepeat v);
    void setMatchTextDirection(bool v);
    void setTextDirection(TextDirection v);
    void setInvertColors(bool v);
    void setIsAntiAlias(bool v);
    void setFilterQuality(FilterQuality v);
    const RenderImageOptions& options() const { return options_; }

    bool hitTestSelf(Offset /*position*/) override { return true; }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    Size sizeForConstraints(BoxConstraints constraints) const;
    RenderImageOptions options_;
};

}  // namespace ui
