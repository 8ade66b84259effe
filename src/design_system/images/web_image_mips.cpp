#include "src/design_system/images/web_image_mips.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "src/design_system/hv_effects.h"
#include "toolkit/painting/canvas.h"

namespace hv {

namespace {

constexpr double kEdgeSlack = 1.0 / 64.0;

const char* qualityName(ui::FilterQuality quality) {
    switch (quality) {
        case ui::FilterQuality::none:
            return "FilterQuality.none";
        case ui::FilterQuality::low:
            return "FilterQuality.low";
        case ui::FilterQuality::medium:
            return "FilterQuality.medium";
        case ui::FilterQuality::high:
            return "FilterQuality.high";
    }
    return "FilterQuality.low";
}

// ceil(size / 2^n), at least 1.
double levelSide(double size, int n) {
    return std::max(1.0, std::ceil(std::ldexp(size, -n)));
}

// A whole number of pixels from a double that may be NaN or huge.
int pixelCount(double value) {
    if (!(value >= 1)) return 1;
    if (value >= 1e9) return 1000000000;
    return static_cast<int>(value);
}

struct Pools {
    std::vector<std::shared_ptr<WebMipSet>> live;
    std::vector<std::shared_ptr<WebMipSet>> idle;  // oldest first
};

Pools& pools() {
    static auto* p = new Pools();
    return *p;
}

std::shared_ptr<WebMipSet> findIn(const std::vector<std::shared_ptr<WebMipSet>>& sets,
                                  const ui::Image& image) {
    for (const auto& set : sets) {
        if (set->source().isCloneOf(image)) return set;
    }
    return nullptr;
}

std::size_t idleBytes() {
    std::size_t total = 0;
    for (const auto& set : pools().idle) total += set->byteSize();
    return total;
}

// The mapping of a transform that only scales (positively) and translates, in device pixels.
struct DeviceMapping {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    ui::Rect map(const ui::Rect& r) const {
        return ui::Rect::fromLTRB(r.left * sx + tx, r.top * sy + ty, r.right * sx + tx, r.bottom * sy + ty);
    }
};

bool isSimple(const ui::Matrix4& m) {
    return m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[15] == 1 && m[0] > 0 && m[5] > 0;
}

DeviceMapping mappingOf(const std::optional<ui::Matrix4>& transform, double ratio) {
    DeviceMapping d;
    d.sx = (transform ? (*transform)[0] : 1.0) * ratio;
    d.sy = (transform ? (*transform)[5] : 1.0) * ratio;
    d.tx = (transform ? (*transform)[12] : 0.0) * ratio;
    d.ty = (transform ? (*transform)[13] : 0.0) * ratio;
    return d;
}

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

bool nearlyEqual(const ui::Rect& a, const ui::Rect& b) {
    return std::abs(a.left - b.left) < 0.001 && std::abs(a.top - b.top) < 0.001 &&
           std::abs(a.right - b.right) < 0.001 && std::abs(a.bottom - b.bottom) < 0.001;
}

// Half of `previous`, drawn with bilinear sampling.
ui::Image downsample(const ui::Image& previous, int width, int height) {
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) throw std::bad_alloc();
    pixels.fill(Qt::transparent);
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, width, height), previous.qimage(),
                          QRectF(0, 0, previous.width(), previous.height()));
    }
    return ui::Image(std::move(pixels));
}

}  // namespace

std::string WebImageSampling::toString() const {
    return "WebImageSampling(level " + std::to_string(level) + ", " + qualityName(filterQuality) + ")";
}

// ---------------------------------------------------------------- WebMipSet

WebMipSet::WebMipSet(const ui::Image& image) : source_(image.clone()) {}

WebMipSet::~WebMipSet() {
    dispose();
}

const ui::Image& WebMipSet::level(int n) {
    if (n < 1) throw std::invalid_argument("WebMipSet.level: levels start at 1");
    if (disposed_) throw std::logic_error("WebMipSet.level: the set was disposed");
    const double width = source_.width();
    const double height = source_.height();
    while (int(levels_.size()) < n) {
        const int k = int(levels_.size()) + 1;
        const ui::Image& previous = levels_.empty() ? source_ : levels_.back();
        levels_.push_back(
            downsample(previous, pixelCount(levelSide(width, k)), pixelCount(levelSide(height, k))));
    }
    return levels_[std::size_t(n - 1)];
}

std::size_t WebMipSet::byteSize() const {
    auto bytes = [](const ui::Image& image) {
        return std::size_t(image.width()) * std::size_t(image.height()) * 4;
    };
    std::size_t total = bytes(source_);
    for (const auto& level : levels_) total += bytes(level);
    return total;
}

void WebMipSet::dispose() {
    if (disposed_) return;
    disposed_ = true;
    for (auto& level : levels_) level.dispose();
    levels_.clear();
    source_.dispose();
}

// ---------------------------------------------------------------- WebImageMips

void WebImageMips::trim() {
    auto& idle = pools().idle;
    while (!idle.empty() && (idle.size() > kMaxIdleSets || idleBytes() > kMaxIdleBytes)) {
        std::shared_ptr<WebMipSet> oldest = idle.front();
        idle.erase(idle.begin());
        oldest->dispose();
    }
}

std::shared_ptr<WebMipSet> WebImageMips::acquire(const ui::Image& image) {
    auto& p = pools();
    if (auto set = findIn(p.live, image)) {
        ++set->refs_;
        return set;
    }
    if (auto set = findIn(p.idle, image)) {
        std::erase(p.idle, set);
        set->refs_ = 1;
        p.live.push_back(set);
        return set;
    }
    auto set = std::make_shared<WebMipSet>(image);
    set->refs_ = 1;
    p.live.push_back(set);
    return set;
}

void WebImageMips::release(const std::shared_ptr<WebMipSet>& set, bool park) {
    if (!set || set->refs_ <= 0) return;
    if (--set->refs_ > 0) return;
    auto& p = pools();
    std::erase(p.live, set);
    if (park && !set->disposed()) {
        p.idle.push_back(set);
        trim();
    } else {
        set->dispose();
    }
}

void WebImageMips::prepare(const ui::Image& image, int level) {
    if (level <= 0 || image.debugDisposed()) return;
    auto& p = pools();
    if (auto set = findIn(p.live, image)) {
        set->level(level);
        return;
    }
    if (auto set = findIn(p.idle, image)) {
        set->level(level);
        trim();
        return;
    }
    if (p.idle.size() >= kMaxIdleSets) return;
    auto set = std::make_shared<WebMipSet>(image);
    p.idle.push_back(set);
    set->level(level);
    trim();
}

std::size_t WebImageMips::debugLiveCount() {
    return pools().live.size();
}

std::size_t WebImageMips::debugIdleCount() {
    return pools().idle.size();
}

std::size_t WebImageMips::debugIdleBytes() {
    return idleBytes();
}

std::shared_ptr<WebMipSet> WebImageMips::debugFind(const ui::Image& image) {
    if (auto set = findIn(pools().live, image)) return set;
    return findIn(pools().idle, image);
}

void WebImageMips::debugClear() {
    auto& p = pools();
    for (auto& set : p.live) set->dispose();
    for (auto& set : p.idle) set->dispose();
    p.live.clear();
    p.idle.clear();
}

// ---------------------------------------------------------------- planning

int mipLevelFor(int width, int height, int targetWidth, int targetHeight) {
    // Each step halves the image; 64 steps outlast any image size.
    for (int n = 0; n < 64; ++n) {
        if (levelSide(width, n + 1) < targetWidth || levelSide(height, n + 1) < targetHeight) return n;
        if (std::ceil(std::ldexp(double(width), -n)) <= 1 && std::ceil(std::ldexp(double(height), -n)) <= 1)
            return n;
    }
    return 0;
}

std::optional<WebImagePaintPlan> planWebImagePaint(const std::optional<ui::Matrix4>& transform,
                                                   ui::BoxFit fit, const ui::Image& image,
                                                   const ui::Rect& bounds, double devicePixelRatio,
                                                   double scale) {
    return planWebImagePaint(transform, fit, ui::Size{double(image.width()), double(image.height())}, bounds,
                             devicePixelRatio, scale);
}

std::optional<WebImagePaintPlan> planWebImagePaint(const std::optional<ui::Matrix4>& transform,
                                                   ui::BoxFit fit, ui::Size imageSize, const ui::Rect& bounds,
                                                   double devicePixelRatio, double scale) {
    const double W = imageSize.width;
    const double H = imageSize.height;
    const ui::FittedSizes fitted = ui::applyBoxFit(fit, ui::Size{W / scale, H / scale}, bounds.size());
    const ui::Size sourceSize{fitted.source.width * scale, fitted.source.height * scale};
    const ui::Size destinationSize = fitted.destination;
    if (sourceSize.width <= 0 || sourceSize.height <= 0 || destinationSize.width <= 0 ||
        destinationSize.height <= 0)
        return std::nullopt;

    ui::Rect destination = ui::Rect::fromLTWH(bounds.left + (bounds.width() - destinationSize.width) / 2,
                                              bounds.top + (bounds.height() - destinationSize.height) / 2,
                                              destinationSize.width, destinationSize.height);
    const ui::Rect source = ui::Rect::fromLTWH((W - sourceSize.width) / 2, (H - sourceSize.height) / 2,
                                               sourceSize.width, sourceSize.height);
    const bool whole = std::abs(source.width() - W) < 0.001 && std::abs(source.height() - H) < 0.001;
    const bool simple = !transform || isSimple(*transform);
    const DeviceMapping device = mappingOf(simple ? transform : std::nullopt, devicePixelRatio);

    if (whole && nearlyEqual(destination, bounds) && simple) {
        auto snapX = [&](double v) {
            return (std::floor(v * device.sx + device.tx + 0.5) - device.tx) / device.sx;
        };
        auto snapY = [&](double v) {
            return (std::floor(v * device.sy + device.ty + 0.5) - device.ty) / device.sy;
        };
        const ui::Rect snapped = ui::Rect::fromLTRB(snapX(destination.left), snapY(destination.top),
                                                    snapX(destination.right), snapY(destination.bottom));
        if (snapped.left < snapped.right && snapped.top < snapped.bottom) destination = snapped;
    }

    WebImageSampling sampling;
    ui::Rect deviceBounds;
    ui::Rect deviceDestination;
    if (simple) {
        deviceBounds = device.map(bounds);
        deviceDestination = device.map(destination);
    } else {
        const DeviceMapping ratioOnly = mappingOf(std::nullopt, devicePixelRatio);
        deviceBounds = ratioOnly.map(destination);
        deviceDestination = deviceBounds;
    }
    if (deviceDestination.width() > source.width() + kEdgeSlack ||
        deviceDestination.height() > source.height() + kEdgeSlack) {
        sampling = {0, ui::FilterQuality::high};
    } else if (!whole) {
        sampling = {0, ui::FilterQuality::low};
    } else {
        const ui::Rect rounded =
            ui::Rect::fromLTRB(roundHalfUp(deviceBounds.left), roundHalfUp(deviceBounds.top),
                               roundHalfUp(deviceBounds.right), roundHalfUp(deviceBounds.bottom));
        if (deviceDestination.left < rounded.left - kEdgeSlack ||
            deviceDestination.top < rounded.top - kEdgeSlack ||
            deviceDestination.right > rounded.right + kEdgeSlack ||
            deviceDestination.bottom > rounded.bottom + kEdgeSlack) {
            sampling = {0, ui::FilterQuality::low};
        } else {
            const int tw = pixelCount(std::ceil(deviceDestination.width() - kEdgeSlack));
            const int th = pixelCount(std::ceil(deviceDestination.height() - kEdgeSlack));
            sampling = {mipLevelFor(pixelCount(W), pixelCount(H), tw, th), ui::FilterQuality::low};
        }
    }
    return WebImagePaintPlan{destination, sampling, source};
}

ui::FilterQuality clampFilterQualityForSoftware(ui::FilterQuality quality) {
    if (HvEffects::softwareRendering().value() &&
        (quality == ui::FilterQuality::medium || quality == ui::FilterQuality::high))
        return ui::FilterQuality::low;
    return quality;
}

// ---------------------------------------------------------------- painter

WebImagePainter::~WebImagePainter() {
    dispose();
}

WebMipSet& WebImagePainter::mipSetFor(const ui::Image& image) {
    if (mipSet_ && !mipSet_->disposed() && mipSet_->source().isCloneOf(image)) return *mipSet_;
    if (mipSet_) WebImageMips::release(std::exchange(mipSet_, nullptr), true);
    mipSet_ = WebImageMips::acquire(image);
    return *mipSet_;
}

void WebImagePainter::paint(ui::Canvas& canvas, bool animated, ui::BoxFit fit, const ui::Image& image,
                            const ui::Rect& rect, double devicePixelRatio, double scale) {
    if (!(rect.left < rect.right) || !(rect.top < rect.bottom) || image.debugDisposed()) return;
    std::optional<ui::Matrix4> transform;
    try {
        transform = canvas.getTransform();
    } catch (...) {
        transform.reset();
    }
    const auto plan = planWebImagePaint(transform, fit, image, rect, devicePixelRatio, scale);
    if (!plan) return;
    ui::Paint paint;
    paint.isAntiAlias = false;
    paint.filterQuality = clampFilterQualityForSoftware(plan->sampling.filterQuality);
    if (plan->sampling.level == 0) {
        canvas.drawImageRect(image, plan->source, plan->destination, paint);
        return;
    }
    if (!animated) {
        const ui::Image& level = mipSetFor(image).level(plan->sampling.level);
        canvas.drawImageRect(level, ui::Rect::fromLTWH(0, 0, level.width(), level.height()),
                             plan->destination, paint);
        return;
    }
    // Frames of an animated image are each shown once; building chains for them would only churn.
    if (mipSet_) WebImageMips::release(std::exchange(mipSet_, nullptr), false);
    paint.filterQuality = ui::FilterQuality::medium;
    canvas.drawImageRect(image, plan->source, plan->destination, paint);
}

void WebImagePainter::dispose() {
    if (mipSet_) WebImageMips::release(std::exchange(mipSet_, nullptr), true);
}

}  // namespace hv
