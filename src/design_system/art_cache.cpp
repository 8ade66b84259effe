#include "src/design_system/art_cache.h"

#include <cmath>
#include <list>
#include <stdexcept>
#include <utility>

#include "toolkit/core/future.h"
#include "toolkit/painting/canvas.h"

namespace hv {

namespace {

struct Key {
    std::string artId;
    ui::Size size;
    double scale;
    ui::Rect source;

    // Exact comparison; a NaN scale never matches.
    bool operator==(const Key& other) const {
        return artId == other.artId && size.width == other.size.width && size.height == other.size.height &&
               scale == other.scale && source == other.source;
    }
};

// Least recently used first.
std::list<std::pair<Key, ui::Image>>& images() {
    static auto* cache = new std::list<std::pair<Key, ui::Image>>();
    return *cache;
}

}  // namespace

const ui::Image& HvArtCache::rasterize(const std::string& artId, const ui::PicturePtr& picture, ui::Size logicalSize,
                                       ui::Rect sourceRect, double scale) {
    auto& cache = images();
    Key key{artId, logicalSize, scale, sourceRect};
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->first == key) {
            cache.splice(cache.end(), cache, it);
            return cache.back().second;
        }
    }
    if (!picture || picture->debugDisposed()) throw ui::StateError("The art picture was already disposed");
    const double pixelWidth = std::ceil(logicalSize.width * scale);
    const double pixelHeight = std::ceil(logicalSize.height * scale);
    if (!(pixelWidth >= 1 && pixelHeight >= 1 && pixelWidth <= 1e5 && pixelHeight <= 1e5) || !(sourceRect.width() > 0) ||
        !(sourceRect.height() > 0)) {
        throw std::invalid_argument("The art raster of " + artId + " has no drawable size");
    }
    const int width = static_cast<int>(pixelWidth);
    const int height = static_cast<int>(pixelHeight);

    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder);
        canvas.scale(logicalSize.width * scale / sourceRect.width(), logicalSize.height * scale / sourceRect.height());
        canvas.translate(-sourceRect.left, -sourceRect.top);
        canvas.drawPicture(picture);
    }
    ui::PicturePtr recording = recorder.endRecording();
    ui::Image image = recording->toImageSync(width, height);
    recording->dispose();

    while (cache.size() > kCapacity - 1) {
        cache.front().second.dispose();
        cache.pop_front();
    }
    cache.emplace_back(std::move(key), std::move(image));
    return cache.back().second;
}

std::size_t HvArtCache::debugSize() {
    return images().size();
}

void HvArtCache::debugClear() {
    for (auto& entry : images()) entry.second.dispose();
    images().clear();
}

}  // namespace hv
