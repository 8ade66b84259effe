#pragma once
// Downscaled drawing of remote images. Crests, portraits and banners usually arrive much larger than
// the box they are drawn into; sampling such an image straight into a small box with bilinear
// filtering skips pixels and shimmers. Instead each decoded image gets a chain of pre-shrunk copies
// (mip levels, each half the size of the previous one, built on demand from the previous level), and
// paint picks the smallest level that still covers the target in device pixels and draws it 1:1-ish
// with bilinear sampling.
//
// Where a level would be wrong (enlarging, cropping, a destination off the pixel grid, rotation or
// skew, animated images) the image itself is drawn with a chosen filter quality instead.
//
// Level chains are shared by every view that shows the same decoded image (clones of one image count
// as the same). Chains no view uses any more are parked in a small idle pool (at most 24 chains and
// 6 MiB) so that a view coming back does not rebuild them; the oldest parked chains go first.
//
//   WebImagePainter painter;   // one per render object
//   painter.paint(canvas, animated, ui::BoxFit::cover, image, rect, devicePixelRatio, scale);
//   painter.dispose();         // parks its chain

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/box_fit.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/paint.h"

namespace ui {
class Canvas;
}

namespace hv {

struct WebImageSampling {
    // 0 draws the image itself; n >= 1 draws mip level n.
    int level = 0;
    ui::FilterQuality filterQuality = ui::FilterQuality::low;

    bool operator==(const WebImageSampling&) const = default;
    // "WebImageSampling(level 3, FilterQuality.low)"
    std::string toString() const;
};

// The mip chain of one decoded image. Level n is max(1, ceil(W / 2^n)) by max(1, ceil(H / 2^n)).
class WebMipSet {
public:
    explicit WebMipSet(const ui::Image& image);
    ~WebMipSet();
    WebMipSet(const WebMipSet&) = delete;
    WebMipSet& operator=(const WebMipSet&) = delete;

    const ui::Image& source() const { return source_; }
    // Level n >= 1, building the missing levels first (each from the one before). Throws
    // std::invalid_argument for n < 1 and std::bad_alloc when a level cannot be allocated.
    const ui::Image& level(int n);
    int builtLevels() const { return int(levels_.size()); }
    int refs() const { return refs_; }
    // 4 bytes per pixel of the source and of every built level.
    std::size_t byteSize() const;
    bool disposed() const { return disposed_; }

private:
    friend class WebImageMips;
    void dispose();

    ui::Image source_;
    std::vector<ui::Image> levels_;
    int refs_ = 0;
    bool disposed_ = false;
};

// The process-wide chains: those in use (live) and the parked ones (idle, oldest first).
class WebImageMips {
public:
    static constexpr std::size_t kMaxIdleSets = 24;
    static constexpr std::size_t kMaxIdleBytes = 6291456;

    // The chain of `image` with one more user (found live, taken back from the idle pool, or new).
    static std::shared_ptr<WebMipSet> acquire(const ui::Image& image);
    // One user fewer; the last one parks the chain (or, with park false, disposes it).
    static void release(const std::shared_ptr<WebMipSet>& set, bool park = true);
    // Builds `level` of `image`'s chain ahead of painting. An image with no chain gets a parked one,
    // unless the idle pool is already full.
    static void prepare(const ui::Image& image, int level);

    static std::size_t debugLiveCount();
    static std::size_t debugIdleCount();
    static std::size_t debugIdleBytes();
    // The chain of `image` if it is live or idle (tests).
    static std::shared_ptr<WebMipSet> debugFind(const ui::Image& image);
    // Disposes every chain (tests).
    static void debugClear();

private:
    // Disposes the oldest idle chains while the pool holds too many or too many bytes.
    static void trim();
};

struct WebImagePaintPlan {
    ui::Rect destination{};
    WebImageSampling sampling{};
    ui::Rect source{};
};

// Where and how an image of `imageSize` pixels (drawn at `scale` image pixels per logical pixel) is
// drawn into `bounds` with `fit`, under the canvas `transform` (none: unscaled and untranslated) at
// `devicePixelRatio`. Nothing when there is nothing to draw.
std::optional<WebImagePaintPlan> planWebImagePaint(const std::optional<ui::Matrix4>& transform,
                                                   ui::BoxFit fit, ui::Size imageSize, const ui::Rect& bounds,
                                                   double devicePixelRatio, double scale);
std::optional<WebImagePaintPlan> planWebImagePaint(const std::optional<ui::Matrix4>& transform,
                                                   ui::BoxFit fit, const ui::Image& image,
                                                   const ui::Rect& bounds, double devicePixelRatio,
                                                   double scale);

// The deepest level of a width x height image whose size still covers targetWidth x targetHeight.
int mipLevelFor(int width, int height, int targetWidth, int targetHeight);

// Low instead of medium or high while the client renders without a GPU; otherwise unchanged.
ui::FilterQuality clampFilterQualityForSoftware(ui::FilterQuality quality);

class WebImagePainter {
public:
    WebImagePainter() = default;
    ~WebImagePainter();
    WebImagePainter(const WebImagePainter&) = delete;
    WebImagePainter& operator=(const WebImagePainter&) = delete;

    void paint(ui::Canvas& canvas, bool animated, ui::BoxFit fit, const ui::Image& image,
               const ui::Rect& rect, double devicePixelRatio, double scale);
    // Releases the chain it uses (parking it).
    void dispose();
    const std::shared_ptr<WebMipSet>& mipSet() const { return mipSet_; }

private:
    WebMipSet& mipSetFor(const ui::Image& image);
    std::shared_ptr<WebMipSet> mipSet_;
};

}  // namespace hv
