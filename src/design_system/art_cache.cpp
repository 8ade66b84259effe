#include "src/design_system/art_cache.h"

#include <cmath>
#include <list>
#include <stdexcept>
#include <utility>

#include "toolkit/painting/raster_effects.h"

namespace hv {

namespace {

struct Key {
    std::string key;
    ui::Size size;
    double ratio;
    ui::Rect source;

    // Exact comparison; a NaN part never matches.
    bool operator==(const Key& other) const {
        return key == other.key && size.width == other.size.width && size.height == other.size.height &&
               ratio == other.ratio && source == other.source;
    }
};

// Oldest first.
std::list<std::pair<Key, ui::Image>>& images() {
    static auto* cache = new std::list<std::pair<Key, ui::Image>>();
    return *cache;
}

void drawVectors(ui::Canvas& canvas, const ui::PicturePtr& picture, const ui::Rect& destination,
                 const ui::Rect& source, const std::optional<ui::Paint>& paint) {
    const double o = paint ? paint->color.a() : 1.0;
    if (!(o > 0)) return;
    canvas.save();
    if (o < 1) canvas.saveLayer(destination, ui::Paint{.color = ui::Color::black().withOpacity(o)});
    canvas.translate(destination.left, destination.top);
    canvas.scale(destination.width() / source.width(), destination.height() / source.height());
    canvas.translate(-source.left, -source.top);
    canvas.drawPicture(picture);
    if (o < 1) canvas.restore();
    canvas.restore();
}

bool isWhole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

bool isTranslationOnly(const ui::Matrix4& m) {
    // Every entry but the x and y translations as in the identity; the z translation is not examined.
    for (int i = 0; i < 16; ++i) {
        if (i == 12 || i == 13 || i == 14) continue;
        const double identity = (i % 5 == 0) ? 1.0 : 0.0;
        if (m[i] != identity) return false;
    }
    return true;
}

}  // namespace

const ui::Image& HvArtCache::rasterize(const std::string& artId, const ui::PicturePtr& picture,
                                       ui::Size logicalSize, ui::Rect sourceRect, double scale) {
    auto& cache = images();
    Key key{artId, logicalSize, scale, sourceRect};
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->first == key) {
            cache.splice(cache.end(), cache, it);
            return cache.back().second;
        }
    }
    if (!picture || picture->debugDisposed()) throw std::logic_error("The art picture was already disposed");
    const double w = std::ceil(logicalSize.width * scale);
    const double h = std::ceil(logicalSize.height * scale);
    // A destination too large for one offscreen image, or without pixels, has no raster.
    if (!(w >= 1 && h >= 1 && w <= ui::kMaxOffscreenSide && h <= ui::kMaxOffscreenSide))
        throw std::invalid_argument("HvArtCache: no raster of " + std::to_string(w) + " x " +
                                    std::to_string(h));

    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder);
        canvas.scale(logicalSize.width * scale / sourceRect.width(),
                     logicalSize.height * scale / sourceRect.height());
        canvas.translate(-sourceRect.left, -sourceRect.top);
        canvas.drawPicture(picture);
    }
    ui::PicturePtr recording = recorder.endRecording();
    ui::Image image = recording->toImageSync(int(w), int(h));
    recording->dispose();

    while (cache.size() > kCapacity - 1) {
        cache.front().second.dispose();
        cache.pop_front();
    }
    cache.emplace_back(std::move(key), std::move(image));
    return cache.back().second;
}

void HvArtCache::draw(ui::Canvas& canvas, const std::string& key, const ui::PicturePtr& picture,
                      const ui::Rect& destination, double pixelRatio, const HvArtCacheOptions& options) {
    if (destination.isEmpty() || !picture) return;
    const ui::Rect source =
        options.source.value_or(ui::Rect::fromLTWH(0, 0, destination.width(), destination.height()));
    if (source.isEmpty()) return;
    const ui::Matrix4 transform = canvas.getTransform();
    const double w = std::ceil(destination.width() * pixelRatio);
    const double h = std::ceil(destination.height() * pixelRatio);
    const bool rasterFits = w <= ui::kMaxOffscreenSide && h <= ui::kMaxOffscreenSide;
    if (!isWhole(pixelRatio) || !(pixelRatio > 0) || !isTranslationOnly(transform) || !rasterFits) {
        drawVectors(canvas, picture, destination, source, options.paint);
        return;
    }
    const ui::Image& image = rasterize(key, picture, destination.size(), source, pixelRatio);
    const double tx = transform[12], ty = transform[13];
    const double left = std::floor((destination.left + tx) * pixelRatio + 0.5) / pixelRatio - tx;
    const double top = std::floor((destination.top + ty) * pixelRatio + 0.5) / pixelRatio - ty;
    ui::Paint paint = options.paint.value_or(ui::Paint{.filterQuality = ui::FilterQuality::none});
    canvas.drawImageRect(
        image, ui::Rect::fromLTWH(0, 0, image.width(), image.height()),
        ui::Rect::fromLTWH(left, top, image.width() / pixelRatio, image.height() / pixelRatio), paint);
}

std::size_t HvArtCache::debugSize() {
    return images().size();
}

void HvArtCache::debugClear() {
    for (auto& entry : images()) entry.second.dispose();
    images().clear();
}

}  // namespace hv
