#pragma once
// Paint: how a Canvas draws a shape or composites a layer (colour or shader, fill or stroke, stroke
// geometry, anti-aliasing, blend mode, colour filter, mask blur, image filter, image filter quality).
// Paint is an aggregate: Paint{.color = Color(0xFF112233), .style = PaintingStyle::stroke, .strokeWidth = 2}.
//
// The paint colour's alpha also modulates a shader (a shader painted with a half-transparent colour is
// drawn at half opacity). The miter limit is the SVG ratio of miter length to stroke width; strokes
// exceeding it are bevelled (Qt's SVG miter join uses the same unit, so no conversion is needed).

#include <array>
#include <optional>

#include "toolkit/painting/box_shadow.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/shader.h"

class QImage;
class QPen;
class QBrush;

namespace ui {

enum class PaintingStyle { fill, stroke };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };
// Image sampling: none = nearest neighbour, the others bilinear (QPainter offers nothing finer; mip
// levels, where wanted, are made by the caller).
enum class FilterQuality { none, low, medium, high };
enum class ClipOp { difference, intersect };

// Porter-Duff and separable/non-separable blend modes. modulate is approximated by multiply, and the
// non-separable hue, saturation, color and luminosity modes by srcOver: QPainter has no equivalent.
enum class BlendMode {
    clear,
    src,
    dst,
    srcOver,
    dstOver,
    srcIn,
    dstIn,
    srcOut,
    dstOut,
    srcATop,
    dstATop,
    xor_,
    plus,
    modulate,
    screen,
    overlay,
    darken,
    lighten,
    colorDodge,
    colorBurn,
    hardLight,
    softLight,
    difference,
    exclusion,
    multiply,
    hue,
    saturation,
    color,
    luminosity,
};

// A per-pixel colour transform applied to what a paint draws (or to a layer).
class ColorFilter {
public:
    enum class Kind { mode, matrix, linearToSrgbGamma, srgbToLinearGamma };

    // The colour blended onto every pixel with the mode as the source (srcIn tints by the pixel's alpha).
    static ColorFilter mode(Color color, BlendMode blendMode);
    // A 5x4 row-major matrix over unpremultiplied RGBA; the fifth column is an offset in 0..255 units.
    static ColorFilter matrix(const std::array<double, 20>& m);
    static ColorFilter linearToSrgbGamma();
    static ColorFilter srgbToLinearGamma();

    Kind kind() const { return kind_; }
    Color color() const { return color_; }
    BlendMode blendMode() const { return blendMode_; }
    const std::array<double, 20>& matrixValues() const { return matrix_; }

    // Applies the filter to one straight-alpha colour.
    Color apply(Color c) const;
    // Applies the filter in place to an ARGB32 premultiplied image.
    void applyTo(QImage& image) const;

    bool operator==(const ColorFilter&) const = default;

private:
    Kind kind_ = Kind::mode;
    Color color_{};
    BlendMode blendMode_ = BlendMode::srcOver;
    std::array<double, 20> matrix_{};
};

// A blur applied to the coverage of what is drawn, before colouring.
struct MaskFilter {
    BlurStyle style = BlurStyle::normal;
    double sigma = 0;

    static MaskFilter blur(BlurStyle style, double sigma) { return {style, sigma}; }
    bool operator==(const MaskFilter&) const = default;
};

// A filter over the rendered pixels of a layer or drawing: a Gaussian blur, a colour filter, or a
// blur followed by a colour filter (compose).
struct ImageFilter {
    double sigmaX = 0;
    double sigmaY = 0;
    TileMode tileMode = TileMode::clamp;
    std::optional<ColorFilter> colorFilter{};

    static ImageFilter blur(double sigmaX, double sigmaY, TileMode tileMode = TileMode::clamp) {
        return {sigmaX, sigmaY, tileMode, std::nullopt};
    }
    static ImageFilter fromColorFilter(const ColorFilter& f) { return {0, 0, TileMode::clamp, f}; }
    bool operator==(const ImageFilter&) const = default;
};

struct Paint {
    Color color = Color::black();
    PaintingStyle style = PaintingStyle::fill;
    // 0 draws a hairline one device pixel wide.
    double strokeWidth = 0;
    StrokeCap strokeCap = StrokeCap::butt;
    StrokeJoin strokeJoin = StrokeJoin::miter;
    double strokeMiterLimit = 4.0;
    bool isAntiAlias = true;
    BlendMode blendMode = BlendMode::srcOver;
    ShaderPtr shader{};
    std::optional<ColorFilter> colorFilter{};
    std::optional<MaskFilter> maskFilter{};
    std::optional<ImageFilter> imageFilter{};
    FilterQuality filterQuality = FilterQuality::none;
    bool invertColors = false;

    // The Qt pen for stroking (NoPen for fills) and brush for filling (NoBrush for strokes).
    QPen toQPen() const;
    QBrush toQBrush() const;
    // Whether drawing needs an offscreen pass (filters QPainter cannot apply directly).
    bool needsOffscreen() const {
        return colorFilter.has_value() || (maskFilter && maskFilter->sigma > 0) || imageFilter.has_value() ||
               invertColors;
    }
};

}  // namespace ui
