#include "toolkit/painting/decoration_image.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/path.h"

namespace ui {

namespace {
std::vector<Rect> tileRects(const Rect& output, const Rect& fundamental, ImageRepeat repeat) {
    int startX = 0, startY = 0, stopX = 0, stopY = 0;
    double sx = fundamental.width(), sy = fundamental.height();
    if (!(sx > 0) || !(sy > 0)) return {};
    if (repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatX) {
        startX = int(std::floor((output.left - fundamental.left) / sx));
        stopX = int(std::ceil((output.right - fundamental.right) / sx));
    }
    if (repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatY) {
        startY = int(std::floor((output.top - fundamental.top) / sy));
        stopY = int(std::ceil((output.bottom - fundamental.bottom) / sy));
    }
    std::vector<Rect> out;
    if (double(stopX - startX + 1) * double(stopY - startY + 1) > 10000) return out;
    for (int i = startX; i <= stopX; ++i)
        for (int j = startY; j <= stopY; ++j) out.push_back(fundamental.shift({i * sx, j * sy}));
    return out;
}
}  // namespace

void paintImage(Canvas& canvas, const Rect& rect, const Image& image, const PaintImageOptions& o) {
    if (rect.isEmpty() || image.debugDisposed() || !(o.scale > 0)) return;
    Size output = rect.size();
    Size input{double(image.width()), double(image.height())};
    BoxFit fit = o.fit.value_or(BoxFit::scaleDown);
    FittedSizes fitted = applyBoxFit(fit, input / o.scale, output);
    Size sourceSize = fitted.source * o.scale;
    Size destSize = fitted.destination;
    Paint paint;
    paint.isAntiAlias = o.isAntiAlias;
    paint.colorFilter = o.colorFilter;
    paint.color = Color::fromRGBO(0, 0, 0, clampDouble(o.opacity, 0.0, 1.0));
    paint.filterQuality = o.filterQuality;
    paint.invertColors = o.invertColors;
    paint.blendMode = o.blendMode;
    double hw = (output.width - destSize.width) / 2, hh = (output.height - destSize.height) / 2;
    double dx = hw + (o.flipHorizontally ? -o.alignment.x : o.alignment.x) * hw;
    double dy = hh + o.alignment.y * hh;
    Rect dest = Rect::fromLTWH(rect.left + dx, rect.top + dy, destSize.width, destSize.height);
    bool needSave = o.repeat != ImageRepeat::noRepeat || o.flipHorizontally;
    if (needSave) canvas.save();
    if (o.repeat != ImageRepeat::noRepeat) canvas.clipRect(rect);
    if (o.flipHorizontally) {
        double c = -(rect.left + rect.width() / 2);
        canvas.translate(-c, 0);
        canvas.scale(-1, 1);
        canvas.translate(c, 0);
    }
    Rect source = o.alignment.inscribe(sourceSize, Rect::fromLTWH(0, 0, input.width, input.height));
    if (o.repeat == ImageRepeat::noRepeat) {
        canvas.drawImageRect(image, source, dest, paint);
    } else {
        for (const Rect& tile : tileRects(rect, dest, o.repeat))
            canvas.drawImageRect(image, source, tile, paint);
    }
    if (needSave) canvas.restore();
}

void DecorationImage::paint(Canvas& canvas, const Rect& rect, const std::optional<Path>& clipPath,
                            const ImageConfiguration& configuration) const {
    if (!image || image->debugDisposed()) return;
    TextDirection dir = configuration.textDirection.value_or(TextDirection::ltr);
    bool flip = matchTextDirection && dir == TextDirection::rtl;
    if (clipPath) {
        canvas.save();
        canvas.clipPath(*clipPath);
    }
    PaintImageOptions o;
    o.scale = scale;
    o.opacity = opacity;
    o.colorFilter = colorFilter;
    o.fit = fit;
    o.alignment = alignment.resolve(dir);
    o.repeat = repeat;
    o.flipHorizontally = flip;
    o.invertColors = invertColors;
    o.filterQuality = filterQuality;
    o.isAntiAlias = isAntiAlias;
    paintImage(canvas, rect, *image, o);
    if (clipPath) canvas.restore();
}

bool DecorationImage::operator==(const DecorationImage& o) const {
    bool sameImage =
        (!image && !o.image) || (image && o.image && (image == o.image || image->isCloneOf(*o.image)));
    return sameImage && colorFilter == o.colorFilter && fit == o.fit && alignment == o.alignment &&
           repeat == o.repeat && matchTextDirection == o.matchTextDirection && scale == o.scale &&
           opacity == o.opacity && filterQuality == o.filterQuality && invertColors == o.invertColors &&
           isAntiAlias == o.isAntiAlias;
}

}  // namespace ui
