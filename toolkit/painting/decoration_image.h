#pragma once
// Painting an image into a rectangle with fit, alignment, repetition, opacity and filters
// (paintImage), and DecorationImage, the image slot of a box decoration.

#include <memory>
#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/paint.h"

namespace ui {

class Canvas;
class Image;
class Path;

enum class ImageRepeat { repeat, repeatX, repeatY, noRepeat };

struct PaintImageOptions {
    // Image pixels per logical pixel.
    double scale = 1.0;
    double opacity = 1.0;
    std::optional<ColorFilter> colorFilter{};
    // Absent: scale down to fit, never up.
    std::optional<BoxFit> fit{};
    Alignment alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool flipHorizontally = false;
    bool invertColors = false;
    FilterQuality filterQuality = FilterQuality::medium;
    bool isAntiAlias = false;
    BlendMode blendMode = BlendMode::srcOver;
};

// Draws the image into rect. Repeated tiles are clipped to rect (and limited to 10,000 tiles).
void paintImage(Canvas& canvas, const Rect& rect, const Image& image, const PaintImageOptions& options = {});

struct DecorationImage {
    std::shared_ptr<const Image> image{};
    std::optional<ColorFilter> colorFilter{};
    std::optional<BoxFit> fit{};
    AlignmentGeometry alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::noRepeat;
    // Mirror horizontally in right-to-left text.
    bool matchTextDirection = false;
    double scale = 1.0;
    double opacity = 1.0;
    FilterQuality filterQuality = FilterQuality::medium;
    bool invertColors = false;
    bool isAntiAlias = false;

    // Paints into rect, clipped to clipPath when given.
    void paint(Canvas& canvas, const Rect& rect, const std::optional<Path>& clipPath,
               const ImageConfiguration& configuration) const;

    // Same image handle target (or both empty) and same options.
    bool operator==(const DecorationImage& other) const;
};

}  // namespace ui
