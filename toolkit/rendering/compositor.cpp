#include "toolkit/rendering/compositor.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/content_hash.h"
#include "toolkit/rendering/layer.h"

namespace ui {

namespace {

// A region of more rectangles than this is composited in one pass under the whole region's clip.
constexpr int kMaxSeparatePasses = 8;

bool isUnbounded(const Rect& r) {
    return !(r.width() < 1e8) || !(r.height() < 1e8);
}

}  // namespace

// ------------------------------------------------------------------------------------------ snapshot

LayerSnapshotBuilder::LayerSnapshotBuilder(QSize viewport, double devicePixelRatio)
    : viewport_(QPoint(0, 0), viewport) {
    scope_.transform = QTransform::fromScale(devicePixelRatio, devicePixelRatio);
    scope_.clip = QRectF(viewport_);
    scope_.chain = ContentHash(0x524f4f54ull).add(devicePixelRatio).value();
}

void LayerSnapshotBuilder::mix(const Layer& layer) {
    scope_.chain = ContentHash(scope_.chain).add(layer.revision()).value();
}

void LayerSnapshotBuilder::translate(Offset offset) {
    if (offset == Offset{}) return;
    scope_.transform = QTransform::fromTranslate(offset.dx, offset.dy) * scope_.transform;
}

void LayerSnapshotBuilder::transform(const Matrix4& matrix) {
    if (scope_.projective) return;
    if (!matrix.isAffine2D()) {
        // Bounds under perspective are not worth mapping: everything in the clip counts.
        scope_.projective = true;
        return;
    }
    scope_.transform = matrix.toQTransform() * scope_.transform;
}

void LayerSnapshotBuilder::clip(const Rect& bounds) {
    if (scope_.projective || !bounds.isFinite()) return;
    scope_.clip = scope_.clip.intersected(scope_.transform.mapRect(bounds.toQt()));
    if (!scope_.clip.isValid()) scope_.clip = QRectF();
}

void LayerSnapshotBuilder::enterContainer(const ContainerLayer& container) {
    scope_.container = container.id();
    scope_.pictureIndex = 0;
}

QRect LayerSnapshotBuilder::deviceBounds(const std::optional<Rect>& localBounds, const QTransform& transform,
                                         bool projective, const QRectF& clip) const {
    QRectF area = clip;
    if (localBounds && !projective && localBounds->isFinite() && !isUnbounded(*localBounds)) {
        if (localBounds->isEmpty()) return {};
        area = transform.mapRect(localBounds->toQt()).intersected(clip);
    }
    if (area.isEmpty() || !area.isValid()) return {};
    return area.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(viewport_);
}

void LayerSnapshotBuilder::addPicture(const Layer& /*layer*/, const PicturePtr& picture) {
    SnapshotItem item;
    item.key = ContentHash(0x50494331ull).add(scope_.container).add(scope_.pictureIndex++).value();
    item.signature = scope_.chain;
    item.bounds = deviceBounds(picture->bounds(), scope_.transform, scope_.projective, scope_.clip);
    if (item.bounds.isEmpty()) return;
    item.picture = picture;
    item.transform = scope_.transform;
    item.projective = scope_.projective;
    item.clip = scope_.clip;
    items_.push_back(std::move(item));
}

void LayerSnapshotBuilder::addArea(const Layer& layer, const std::optional<Rect>& localBounds) {
    SnapshotItem item;
    item.key = layer.id();
    item.signature = ContentHash(scope_.chain).add(layer.revision()).value();
    item.bounds = deviceBounds(localBounds, scope_.transform, scope_.projective, scope_.clip);
    if (item.bounds.isEmpty()) return;
    items_.push_back(std::move(item));
}

// ------------------------------------------------------------------------------------------ damage

QSize Compositor::pixelSize(Size logicalSize, double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    auto side = [dpr](double v) {
        const double px = std::ceil(v * dpr);
        if (!(px >= 1)) return 1;
        return static_cast<int>(std::min(px, 16384.0));
    };
    return {side(logicalSize.width), side(logicalSize.height)};
}

void addPictureDamage(const Picture& before, const Picture& after, const SnapshotItem& item,
                      const QRect& viewport, std::vector<QRect>& out) {
    const auto& a = before.ops();
    const auto& b = after.ops();
    auto damage = [&](const Picture::Op& op) {
        if (op.hash == 0 || op.bounds.isEmpty()) return;
        QRectF area = item.clip;
        if (!item.projective && !isUnbounded(op.bounds))
            area = item.transform.mapRect(op.bounds.toQt()).intersected(item.clip);
        if (area.isEmpty() || !area.isValid()) return;
        const QRect r = area.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(viewport);
        if (!r.isEmpty()) out.push_back(r);
    };
    if (a.size() == b.size()) {
        // Usually the same commands with a few changed: compare them pairwise.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].hash == b[i].hash) continue;
            damage(a[i]);
            damage(b[i]);
        }
        return;
    }
    // Commands came or went: what lies between the common beginning and the common end changed.
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (prefix < shorter && a[prefix].hash == b[prefix].hash) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix].hash == b[b.size() - 1 - suffix].hash)
        ++suffix;
    for (std::size_t i = prefix; i < a.size() - suffix; ++i) damage(a[i]);
    for (std::size_t i = prefix; i < b.size() - suffix; ++i) damage(b[i]);
}

QRegion Compositor::takeDamage(const ContainerLayer& root, Size logicalSize, double devicePixelRatio) {
    const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    const QSize size = pixelSize(logicalSize, dpr);
    LayerSnapshotBuilder builder(size, dpr);
    root.addToSnapshot(builder);
    std::vector<SnapshotItem> next = builder.takeItems();
    const QRect viewport(QPoint(0, 0), size);

    QRegion region;
    if (!valid_ || size != pixelSize_ || dpr != devicePixelRatio_) {
        region = viewport;
    } else {
        std::vector<QRect> rects;
        std::unordered_map<std::uint64_t, std::size_t> before;
        before.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) before.emplace(items_[i].key, i);
        std::vector<bool> matched(items_.size(), false);
        std::size_t latest = 0;  // the highest earlier position met so far (paint order)
        bool any = false;
        for (const SnapshotItem& item : next) {
            auto found = before.find(item.key);
            if (found == before.end()) {
                rects.push_back(item.bounds);
                continue;
            }
            const SnapshotItem& was = items_[found->second];
            matched[found->second] = true;
            // Painted before something it used to be painted after: its area is repainted in the new order.
            const bool reordered = any && found->second < latest;
            if (!any || found->second > latest) latest = found->second;
            any = true;
            if (reordered || was.signature != item.signature || bool(was.picture) != bool(item.picture)) {
                rects.push_back(was.bounds);
                rects.push_back(item.bounds);
            } else if (item.picture && item.picture != was.picture) {
                addPictureDamage(*was.picture, *item.picture, item, viewport, rects);
            } else if (was.bounds != item.bounds) {
                rects.push_back(was.bounds);
                rects.push_back(item.bounds);
            }
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!matched[i]) rects.push_back(items_[i].bounds);
        for (const QRect& r : rects) region += r;
    }
    items_ = std::move(next);
    pixelSize_ = size;
    devicePixelRatio_ = dpr;
    valid_ = true;
    return region;
}

// ------------------------------------------------------------------------------------------ painting

namespace {

// The painter pixels the tree's first drawing covers with opaque colour, when that drawing comes first
// in a picture reached through plain offset layers only (a screen's background).
QRectF opaqueCover(const Layer& root, double scale) {
    QTransform t = QTransform::fromScale(scale, scale);
    const Layer* layer = &root;
    for (int depth = 0; depth < 64 && layer; ++depth) {
        if (typeid(*layer) == typeid(OffsetLayer)) {
            const auto& offset = static_cast<const OffsetLayer&>(*layer);
            t = QTransform::fromTranslate(offset.offset().dx, offset.offset().dy) * t;
            layer = offset.children().empty() ? nullptr : offset.children().front().get();
        } else if (typeid(*layer) == typeid(ContainerLayer)) {
            const auto& container = static_cast<const ContainerLayer&>(*layer);
            layer = container.children().empty() ? nullptr : container.children().front().get();
        } else if (const auto* picture = dynamic_cast<const PictureLayer*>(layer)) {
            if (!picture->picture() || !picture->picture()->opaqueCover()) return {};
            return t.mapRect(picture->picture()->opaqueCover()->toQt());
        } else {
            return {};
        }
    }
    return {};
}

}  // namespace

void compositeRegion(QPainter& painter, const Layer& root, const QRegion& region, double scale,
                     QColor background, bool useCaching) {
    if (region.isEmpty()) return;
    const QRectF cover = opaqueCover(root, scale);
    auto pass = [&](const QRegion& clip) {
        painter.save();
        painter.setClipRegion(clip);
        // What the first drawing covers opaquely need not be cleared first.
        if (!cover.contains(QRectF(clip.boundingRect()))) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(clip.boundingRect(), background);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.scale(scale, scale);
        {
            Canvas canvas(painter);
            canvas.setCachingEnabled(useCaching);
            root.paintTo(canvas);
            canvas.finish();
        }
        painter.restore();
    };
    if (region.rectCount() <= kMaxSeparatePasses) {
        for (const QRect& r : region) pass(QRegion(r));
        return;
    }
    // Clipping every drawing to a region of many rectangles costs more than the few pixels outside it
    // that its bounding rectangle adds when the region fills most of it.
    const QRect bounds = region.boundingRect();
    long area = 0;
    for (const QRect& r : region) area += long(r.width()) * r.height();
    if (area * 4 >= long(bounds.width()) * bounds.height() * 3) {
        pass(QRegion(bounds));
    } else {
        pass(region);
    }
}

}  // namespace ui
