#include "toolkit/painting/blurred_shape_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/painting/content_hash.h"
#include "toolkit/painting/path.h"
#include "toolkit/painting/raster_effects.h"

namespace ui {

namespace {

// Images above this many pixels are not kept (such shapes are blurred the plain way, within the clip).
constexpr long kMaxPixels = 4L << 20;

// How one axis of the shape is cut: the image spans `extent` pixels from the first pixel the blur reaches;
// when the middle is shortened, image pixel `cut` stands for `repeat` pixels of the target.
struct AxisCut {
    int first = 0;   // the target's first pixel (the blur's reach included)
    int extent = 0;  // the image's size along this axis
    int cut = 0;
    int repeat = 1;
    bool shortened() const { return repeat > 1; }
    int targetSize() const { return extent + repeat - 1; }
};

// `start`, `end`: the shape's edges; `before`, `after`: how far its rounded corners reach inwards from
// them. Output pixels whose blur reaches only the straight part of the edges are all alike.
AxisCut cutAxis(double start, double end, double before, double after, int reach) {
    AxisCut c;
    c.first = static_cast<int>(std::floor(start)) - reach;
    const int last = static_cast<int>(std::ceil(end)) + reach;  // one past
    const double firstStraight = std::ceil(start + before);
    const double lastStraight = std::floor(end - after) - 1;  // pixels wholly inside the straight part
    const double alike = lastStraight - firstStraight - 2.0 * reach + 1;
    c.extent = last - c.first;
    if (alike >= 2 && alike < 1e7) {
        c.repeat = static_cast<int>(alike);
        c.cut = static_cast<int>(firstStraight) + reach - c.first;
        c.extent -= c.repeat - 1;
    }
    return c;
}

// Where the pieces of one axis come from (image) and go (target).
struct Piece {
    int from = 0, fromSize = 0;
    int to = 0, toSize = 0;
};

int pieces(const AxisCut& c, Piece out[3]) {
    if (!c.shortened()) {
        out[0] = {0, c.extent, c.first, c.extent};
        return 1;
    }
    int n = 0;
    if (c.cut > 0) out[n++] = {0, c.cut, c.first, c.cut};
    out[n++] = {c.cut, 1, c.first + c.cut, c.repeat};
    const int rest = c.extent - c.cut - 1;
    if (rest > 0) out[n++] = {c.cut + 1, rest, c.first + c.cut + c.repeat, rest};
    return n;
}

}  // namespace

std::size_t BlurredShapeCache::KeyHash::operator()(const Key& k) const {
    ContentHash h;
    h.add(k.phaseX).add(k.phaseY).add(k.width).add(k.height).add(k.oval).add(k.sigma);
    for (double r : k.radii) h.add(r);
    h.add(std::uint64_t(k.color)).add(k.colorSpace).add(k.antiAlias);
    return static_cast<std::size_t>(h.value());
}

BlurredShapeCache& BlurredShapeCache::instance() {
    static BlurredShapeCache cache;
    return cache;
}

void BlurredShapeCache::clear() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
    hits_ = 0;
    misses_ = 0;
}

const QImage* BlurredShapeCache::find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->image;
}

const QImage& BlurredShapeCache::insert(const Key& key, QImage image) {
    const std::size_t size = static_cast<std::size_t>(image.sizeInBytes());
    while (!entries_.empty() && bytes_ + size > kBudgetBytes) {
        bytes_ -= static_cast<std::size_t>(entries_.back().image.sizeInBytes());
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front(Entry{key, std::move(image)});
    index_[key] = entries_.begin();
    bytes_ += size;
    return entries_.front().image;
}

bool BlurredShapeCache::draw(QPainter& painter, const BlurredShape& shape) {
    const QRectF& r = shape.rect;
    if (!(r.width() > 0) || !(r.height() > 0) || !std::isfinite(shape.sigma) || !(shape.sigma > 0))
        return false;
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right()) ||
        !std::isfinite(r.bottom()) || std::abs(r.left()) > 1e7 || std::abs(r.top()) > 1e7 ||
        r.width() > 1e7 || r.height() > 1e7)
        return false;
    const int reach = blurExtent(shape.sigma);
    const auto& rad = shape.radii;
    const double halfW = r.width() / 2, halfH = r.height() / 2;
    const AxisCut x =
        shape.oval ? cutAxis(r.left(), r.right(), halfW, halfW, reach)
                   : cutAxis(r.left(), r.right(), std::max(rad[0], rad[6]), std::max(rad[2], rad[4]), reach);
    const AxisCut y =
        shape.oval ? cutAxis(r.top(), r.bottom(), halfH, halfH, reach)
                   : cutAxis(r.top(), r.bottom(), std::max(rad[1], rad[3]), std::max(rad[5], rad[7]), reach);
    if (x.extent <= 0 || y.extent <= 0 || x.extent > kMaxOffscreenSide || y.extent > kMaxOffscreenSide ||
        static_cast<long>(x.extent) * y.extent > kMaxPixels)
        return false;

    Key key;
    key.phaseX = r.left() - std::floor(r.left());
    key.phaseY = r.top() - std::floor(r.top());
    key.width = r.width() - (x.repeat - 1);
    key.height = r.height() - (y.repeat - 1);
    key.radii = shape.oval ? std::array<double, 8>{} : rad;
    key.oval = shape.oval;
    key.sigma = shape.sigma;
    key.color = shape.paint.color.value();
    key.colorSpace = static_cast<int>(shape.paint.color.colorSpace());
    key.antiAlias = shape.paint.isAntiAlias;

    const QImage* image = find(key);
    if (image) {
        ++hits_;
    } else {
        ++misses_;
        QImage made(x.extent, y.extent, QImage::Format_ARGB32_Premultiplied);
        if (made.isNull()) return false;
        made.fill(Qt::transparent);
        {
            QPainter p(&made);
            Paint fill;
            fill.color = shape.paint.color;
            p.setRenderHint(QPainter::Antialiasing, shape.paint.isAntiAlias);
            p.setPen(Qt::NoPen);
            p.setBrush(fill.toQBrush());
            // The shape where the whole one would sit in the target's first pixels, its middle shortened.
            const QRectF local(reach + key.phaseX, reach + key.phaseY, key.width, key.height);
            const bool square = std::all_of(rad.begin(), rad.end(), [](double v) { return v <= 0; });
            if (shape.oval) {
                p.drawEllipse(local);
            } else if (square) {
                p.drawRect(local);
            } else {
                Path path;
                path.addRRect(RRect::fromRectAndCorners(Rect::fromQt(local), Radius{rad[0], rad[1]},
                                                        Radius{rad[2], rad[3]}, Radius{rad[4], rad[5]},
                                                        Radius{rad[6], rad[7]}));
                p.drawPath(path.qt());
            }
        }
        gaussianBlur(made, shape.sigma, shape.sigma, TileMode::decal);
        image = &insert(key, std::move(made));
    }

    Piece columns[3], rows[3];
    const int nc = pieces(x, columns);
    const int nr = pieces(y, rows);
    for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
            const Piece& c = columns[j];
            const Piece& w = rows[i];
            const QRect from(c.from, w.from, c.fromSize, w.fromSize);
            if (c.toSize == c.fromSize && w.toSize == w.fromSize) {
                painter.drawImage(QPoint(c.to, w.to), *image, from);
            } else {
                painter.drawImage(QRectF(c.to, w.to, c.toSize, w.toSize), *image, QRectF(from));
            }
        }
    }
    return true;
}

}  // namespace ui
