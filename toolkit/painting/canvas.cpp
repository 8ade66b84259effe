#include "toolkit/painting/canvas.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "toolkit/painting/canvas_observer.h"
#include "toolkit/painting/picture.h"
#include "toolkit/painting/raster_effects.h"

namespace ui {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What kind of clip a painter currently holds: QPainter renders every clip with the anti-aliasing of
// the drawing, so one painter only ever holds clips of one kind.
enum class ClipMode { none, antiAliased, hard };

bool isAxisAligned(const QTransform& t) {
    return t.m12() == 0 && t.m21() == 0 && t.m13() == 0 && t.m23() == 0 && t.m33() == 1;
}

bool isIntegral(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

bool isPixelAligned(const QRectF& r) {
    return isIntegral(r.left()) && isIntegral(r.top()) && isIntegral(r.right()) && isIntegral(r.bottom());
}

QRectF intersected(const QRectF& a, const QRectF& b) {
    QRectF r = a.intersected(b);
    return r.isValid() ? r : QRectF();
}

// A rectangle that is finite, or nothing.
std::optional<QRectF> finiteRect(const QRectF& r) {
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.width()) ||
        !std::isfinite(r.height()))
        return std::nullopt;
    return r;
}

Paint strokeOnly(const Paint& p) {
    Paint s = p;
    s.style = PaintingStyle::stroke;
    return s;
}

// How far a stroke may reach outside the geometry it follows.
double strokeOutset(const Paint& p) {
    if (p.style != PaintingStyle::stroke) return 0;
    double w = std::isfinite(p.strokeWidth) && p.strokeWidth > 0 ? p.strokeWidth : 1.0;
    double miter = p.strokeJoin == StrokeJoin::miter ? std::max(1.0, p.strokeMiterLimit) : 1.0;
    if (p.strokeCap == StrokeCap::square) miter = std::max(miter, std::sqrt(2.0));
    return w / 2 * miter + 1;
}

}  // namespace

struct Canvas::Impl {
    struct Surface {
        enum class Kind { root, layer, clip, effect };
        Kind kind = Kind::root;
        QPainter* painter = nullptr;
        std::unique_ptr<QPainter> owned;
        QImage image;
        QPoint origin;
        Paint paint;
        ClipMode clipMode = ClipMode::none;
        // Nothing of this surface can show (empty area, or the buffer could not be allocated).
        bool discard = false;
    };

    struct SaveRecord {
        Matrix4 transform;
        QRectF devClip;  // device pixels (direct) or picture space (recording)
        bool layer = false;
        size_t surfaceIndex = 0;
        ClipMode clipMode = ClipMode::none;
    };

    // Current state is `state`; saved states are in `saves`.
    SaveRecord state;
    std::vector<SaveRecord> saves;

    // Recording.
    std::shared_ptr<PictureRecorder::State> rec;

    // Direct painting.
    QPainter* root = nullptr;
    double dpr = 1.0;
    QRect deviceBounds;
    std::vector<std::unique_ptr<Surface>> surfaces;
    bool finished = false;

    // Observation: calls are reported only at depth 0, so a call carried out through others (a circle
    // drawn as an oval) is reported once.
    CanvasObserver* observer = nullptr;
    int callDepth = 0;

    void report(CanvasCall call) {
        if (!observer || callDepth != 0) return;
        call.transform = state.transform;
        observer->onCanvasCall(call);
    }
    struct Nested {
        explicit Nested(Impl& impl) : d(impl) { ++d.callDepth; }
        ~Nested() { --d.callDepth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        Impl& d;
    };

    bool recording() const { return rec != nullptr; }
    bool inert() const { return finished || (rec && rec->ended); }

    void record(Picture::Command cmd, size_t bytes = 64) {
        rec->commands.push_back(std::move(cmd));
        rec->bytes += bytes;
    }

    Surface& top() { return *surfaces.back(); }

    QTransform pixelTransform() const {
        return state.transform.toQTransform() * QTransform::fromScale(dpr, dpr);
    }

    void applyTransform(Surface& s) {
        QTransform t = state.transform.toQTransform();
        if (s.kind == Surface::Kind::root)
            s.painter->setWorldTransform(t);
        else
            s.painter->setWorldTransform(t * QTransform::fromScale(dpr, dpr) *
                                         QTransform::fromTranslate(-s.origin.x(), -s.origin.y()));
    }
    void syncTransform() {
        if (!recording() && !surfaces.empty()) applyTransform(top());
    }

    // Runs fn with the surface's painter mapping device pixels one to one.
    template <class F>
    void inPixelSpace(Surface& s, F&& fn) {
        QTransform saved = s.painter->worldTransform();
        if (s.kind == Surface::Kind::root)
            s.painter->setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
        else
            s.painter->setWorldTransform(QTransform::fromTranslate(-s.origin.x(), -s.origin.y()));
        fn(*s.painter);
        s.painter->setWorldTransform(saved);
    }

    // Device pixel bounds of a local rectangle (nullopt when it cannot be mapped meaningfully).
    std::optional<QRectF> deviceRectOf(const Rect& local) const {
        if (!local.isFinite()) return std::nullopt;
        QTransform t = pixelTransform();
        if (t.isAffine()) return finiteRect(t.mapRect(local.toQt()));
        // Under perspective, points may map through infinity; fall back to the clip.
        return std::nullopt;
    }

    // The pixel rectangle an offscreen pass needs: the drawing's bounds (or the clip) grown by extent,
    // within the clip and the device (both grown by extent, since blurred content bleeds inwards).
    QRect offscreenRect(std::optional<Rect> localBounds, int extent) const {
        QRectF clip = state.devClip.adjusted(-extent, -extent, extent, extent);
        QRectF area = clip;
        if (localBounds) {
            if (auto dev = deviceRectOf(*localBounds))
                area = intersected(dev->adjusted(-extent, -extent, extent, extent), clip);
        }
        QRect r = area.toAlignedRect().intersected(deviceBounds.adjusted(-extent, -extent, extent, extent));
        if (r.width() > kMaxOffscreenSide) r.setWidth(kMaxOffscreenSide);
        if (r.height() > kMaxOffscreenSide) r.setHeight(kMaxOffscreenSide);
        return r;
    }

    Surface& pushSurface(Surface::Kind kind, const QRect& rect) {
        auto s = std::make_unique<Surface>();
        s->kind = kind;
        s->image = QImage(std::max(1, rect.width()), std::max(1, rect.height()),
                          QImage::Format_ARGB32_Premultiplied);
        s->discard = rect.isEmpty() || s->image.isNull();
        if (s->image.isNull()) s->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        s->image.fill(Qt::transparent);
        s->origin = rect.topLeft();
        s->owned = std::make_unique<QPainter>(&s->image);
        s->painter = s->owned.get();
        s->painter->setRenderHint(QPainter::Antialiasing, true);
        surfaces.push_back(std::move(s));
        applyTransform(*surfaces.back());
        return *surfaces.back();
    }

    double deviceScale() const {
        QTransform t = pixelTransform();
        double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
        double s = std::max(sx, sy);
        return std::isfinite(s) && s > 0 ? s : 1.0;
    }

    // Applies a layer's filters to its pixels, then draws them onto the current top surface at their
    // device position. Layers take the paint's colour alpha as opacity; effect passes already carry it.
    void compositeDown(QImage img, QPoint origin, const Paint* paint, bool isLayer) {
        Surface& parent = top();
        if (paint) {
            if (paint->imageFilter) {
                double k = deviceScale();
                gaussianBlur(img, paint->imageFilter->sigmaX * k, paint->imageFilter->sigmaY * k,
                             paint->imageFilter->tileMode);
                if (paint->imageFilter->colorFilter) paint->imageFilter->colorFilter->applyTo(img);
            }
            if (paint->colorFilter) paint->colorFilter->applyTo(img);
            if (paint->invertColors) img.invertPixels(QImage::InvertRgb);
        }
        QPainter& p = *parent.painter;
        p.save();
        inPixelSpace(parent, [&](QPainter& pp) {
            pp.setRenderHint(QPainter::Antialiasing, parent.clipMode == ClipMode::antiAliased);
            pp.setRenderHint(QPainter::SmoothPixmapTransform, false);
            pp.setOpacity(paint && isLayer ? std::clamp(paint->color.a(), 0.0, 1.0) : 1.0);
            pp.setCompositionMode(paint ? toCompositionMode(paint->blendMode)
                                        : QPainter::CompositionMode_SourceOver);
            pp.drawImage(QPointF(origin), img);
        });
        p.restore();
    }

    void popSurface() {
        std::unique_ptr<Surface> s = std::move(surfaces.back());
        surfaces.pop_back();
        s->painter->end();
        if (s->discard) return;
        if (s->kind == Surface::Kind::layer)
            compositeDown(std::move(s->image), s->origin, &s->paint, true);
        else
            compositeDown(std::move(s->image), s->origin, nullptr, false);
    }

    // Makes room on the current painter for a clip of the given kind.
    void prepareClip(ClipMode mode) {
        Surface& s = top();
        if (mode == ClipMode::none || s.clipMode == mode) return;
        if (s.clipMode == ClipMode::none) {
            s.clipMode = mode;
            return;
        }
        Surface& c = pushSurface(Surface::Kind::clip, offscreenRect(std::nullopt, 0));
        c.clipMode = mode;
    }

    static void setupPainter(QPainter& p, const Paint& paint) {
        p.setPen(paint.toQPen());
        p.setBrush(paint.style == PaintingStyle::fill ? paint.toQBrush() : QBrush(Qt::NoBrush));
        p.setRenderHint(QPainter::Antialiasing, paint.isAntiAlias);
        p.setRenderHint(QPainter::SmoothPixmapTransform, paint.filterQuality != FilterQuality::none);
        p.setCompositionMode(toCompositionMode(paint.blendMode));
        p.setOpacity(1.0);
    }

    // Draws with the paint, offscreen when the paint's filters or anti-aliasing need it.
    template <class F>
    void draw(const Paint& paint, std::optional<Rect> localBounds, F&& fn) {
        Surface& s = top();
        bool conflict = (s.clipMode == ClipMode::antiAliased && !paint.isAntiAlias) ||
                        (s.clipMode == ClipMode::hard && paint.isAntiAlias);
        if (!paint.needsOffscreen() && !conflict) {
            QPainter& p = *s.painter;
            p.save();
            setupPainter(p, paint);
            fn(p, paint);
            p.restore();
            return;
        }
        double k = deviceScale();
        double maskSigma = paint.maskFilter ? paint.maskFilter->sigma * k : 0;
        int extent = blurExtent(maskSigma);
        if (paint.imageFilter)
            extent += std::max(blurExtent(paint.imageFilter->sigmaX * k),
                               blurExtent(paint.imageFilter->sigmaY * k));
        if (localBounds) *localBounds = localBounds->inflate(strokeOutset(paint));
        QRect rect = offscreenRect(localBounds, extent);
        if (rect.isEmpty()) return;
        Paint inner = paint;
        inner.colorFilter.reset();
        inner.maskFilter.reset();
        inner.imageFilter.reset();
        inner.invertColors = false;
        inner.blendMode = BlendMode::srcOver;
        Surface& e = pushSurface(Surface::Kind::effect, rect);
        setupPainter(*e.painter, inner);
        fn(*e.painter, inner);
        e.painter->end();
        std::unique_ptr<Surface> effect = std::move(surfaces.back());
        surfaces.pop_back();
        if (effect->discard) return;
        if (maskSigma > 0) applyMaskBlur(effect->image, paint.maskFilter->style, maskSigma);
        compositeDown(std::move(effect->image), effect->origin, &paint, false);
    }

    static void applyMaskBlur(QImage& img, BlurStyle style, double sigma) {
        QImage original;
        if (style != BlurStyle::normal) original = img.copy();
        gaussianBlur(img, sigma, sigma, TileMode::decal);
        if (style == BlurStyle::normal) return;
        QPainter p(&img);
        switch (style) {
            case BlurStyle::solid:
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                break;
            case BlurStyle::outer:
                p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
                break;
            case BlurStyle::inner:
                p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                break;
            default:
                break;
        }
        p.drawImage(0, 0, original);
    }

    void clipDevice(const std::optional<QRectF>& dev) {
        if (dev) state.devClip = intersected(state.devClip, *dev);
    }
};

// ---------------------------------------------------------------- construction

Canvas::Canvas(QPainter& painter) : d_(std::make_unique<Impl>()) {
    d_->root = &painter;
    QPaintDevice* device = painter.device();
    d_->dpr = device ? device->devicePixelRatio() : 1.0;
    if (!(d_->dpr > 0)) d_->dpr = 1.0;
    if (device && (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap)) {
        d_->deviceBounds = QRect(0, 0, device->width(), device->height());
    } else if (device && device->devType() != QInternal::Picture) {
        d_->deviceBounds = QRect(0, 0, int(std::ceil(device->width() * d_->dpr)),
                                 int(std::ceil(device->height() * d_->dpr)));
    } else {
        d_->deviceBounds =
            QRect(-kMaxOffscreenSide / 2, -kMaxOffscreenSide / 2, kMaxOffscreenSide, kMaxOffscreenSide);
    }
    painter.save();
    d_->state.transform = Matrix4::fromQTransform(painter.worldTransform());
    d_->state.devClip = QRectF(d_->deviceBounds);
    if (painter.hasClipping()) {
        QRectF clip = painter.deviceTransform().mapRect(painter.clipBoundingRect());
        d_->state.devClip = intersected(d_->state.devClip, clip);
    }
    auto rootSurface = std::make_unique<Impl::Surface>();
    rootSurface->kind = Impl::Surface::Kind::root;
    rootSurface->painter = &painter;
    d_->surfaces.push_back(std::move(rootSurface));
}

Canvas::Canvas(PictureRecorder& recorder, const Rect& cullRect) : d_(std::make_unique<Impl>()) {
    d_->rec = recorder.state();
    if (d_->rec->attached) throw std::logic_error("PictureRecorder: already has a canvas");
    d_->rec->attached = true;
    d_->rec->cullRect = cullRect;
    d_->state.devClip = cullRect.isFinite() ? cullRect.toQt() : Rect::largest().toQt();
}

Canvas::~Canvas() {
    finish();
}

void Canvas::finish() {
    if (d_->finished) return;
    if (!d_->recording()) {
        while (!d_->saves.empty()) restore();
        while (d_->surfaces.size() > 1) d_->popSurface();
        d_->root->restore();
    }
    d_->finished = true;
}

bool Canvas::isRecording() const {
    return d_->recording() && !d_->rec->ended;
}

void Canvas::setObserver(CanvasObserver* observer) {
    d_->observer = observer;
}

CanvasObserver* Canvas::observer() const {
    return d_->observer;
}

// ---------------------------------------------------------------- state

void Canvas::save() {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::save});
    if (d_->recording()) {
        d_->record([](Canvas& c) { c.save(); }, 8);
    } else {
        d_->top().painter->save();
    }
    Impl::SaveRecord r = d_->state;
    r.layer = false;
    r.surfaceIndex = d_->surfaces.size() - 1;
    r.clipMode = d_->recording() ? ClipMode::none : d_->top().clipMode;
    d_->saves.push_back(r);
}

void Canvas::saveLayer(std::optional<Rect> bounds, const Paint& paint) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::saveLayer, .paint = paint, .rect = bounds});
    if (d_->recording()) {
        d_->record([bounds, paint](Canvas& c) { c.saveLayer(bounds, paint); }, 128);
        Impl::SaveRecord r = d_->state;
        r.layer = true;
        d_->saves.push_back(r);
        if (bounds) d_->clipDevice(d_->state.transform.toQTransform().mapRect(bounds->toQt()));
        return;
    }
    Impl::SaveRecord r = d_->state;
    r.layer = true;
    r.surfaceIndex = d_->surfaces.size();
    r.clipMode = d_->top().clipMode;
    d_->saves.push_back(r);
    double k = d_->deviceScale();
    int extent = 0;
    if (paint.imageFilter)
        extent =
            std::max(blurExtent(paint.imageFilter->sigmaX * k), blurExtent(paint.imageFilter->sigmaY * k));
    QRect rect = d_->offscreenRect(bounds, extent);
    Impl::Surface& s = d_->pushSurface(Impl::Surface::Kind::layer, rect);
    s.paint = paint;
    // Nothing outside the layer's pixels can show (bounds are a size limit, not a clip).
    d_->clipDevice(QRectF(rect));
}

void Canvas::restore() {
    if (d_->inert() || d_->saves.empty()) return;
    d_->report({.op = CanvasOp::restore});
    Impl::Nested nested(*d_);
    Impl::SaveRecord r = d_->saves.back();
    d_->saves.pop_back();
    if (d_->recording()) {
        d_->record([](Canvas& c) { c.restore(); }, 8);
        d_->state = r;
        return;
    }
    if (r.layer) {
        while (d_->surfaces.size() > r.surfaceIndex) d_->popSurface();
    } else {
        while (d_->surfaces.size() > r.surfaceIndex + 1) d_->popSurface();
        d_->top().painter->restore();
        d_->top().clipMode = r.clipMode;
    }
    d_->state.transform = r.transform;
    d_->state.devClip = r.devClip;
    d_->syncTransform();
}

void Canvas::restoreToCount(int count) {
    count = std::max(1, count);
    while (getSaveCount() > count && !d_->inert()) restore();
}

int Canvas::getSaveCount() const {
    return int(d_->saves.size()) + 1;
}

// ---------------------------------------------------------------- transforms

void Canvas::translate(double dx, double dy) {
    if (d_->inert() || !std::isfinite(dx) || !std::isfinite(dy)) return;
    if (d_->recording()) d_->record([dx, dy](Canvas& c) { c.translate(dx, dy); }, 16);
    d_->state.transform.translate(dx, dy);
    d_->syncTransform();
    d_->report({.op = CanvasOp::translate, .values = {dx, dy}});
}

void Canvas::scale(double sx, std::optional<double> sy) {
    if (d_->inert() || !std::isfinite(sx) || !std::isfinite(sy.value_or(sx))) return;
    if (d_->recording()) d_->record([sx, sy](Canvas& c) { c.scale(sx, sy); }, 16);
    d_->state.transform.scale(sx, sy.value_or(sx), 1.0);
    d_->syncTransform();
    d_->report({.op = CanvasOp::scale, .values = {sx, sy.value_or(sx)}});
}

void Canvas::rotate(double radians) {
    if (d_->inert() || !std::isfinite(radians)) return;
    if (d_->recording()) d_->record([radians](Canvas& c) { c.rotate(radians); }, 16);
    d_->state.transform.rotateZ(radians);
    d_->syncTransform();
    d_->report({.op = CanvasOp::rotate, .values = {radians}});
}

void Canvas::skew(double sx, double sy) {
    if (d_->inert() || !std::isfinite(sx) || !std::isfinite(sy)) return;
    if (d_->recording()) d_->record([sx, sy](Canvas& c) { c.skew(sx, sy); }, 16);
    Matrix4 m;
    m[4] = sx;
    m[1] = sy;
    d_->state.transform.multiply(m);
    d_->syncTransform();
    d_->report({.op = CanvasOp::skew, .values = {sx, sy}});
}

void Canvas::transform(const Matrix4& m) {
    if (d_->inert()) return;
    for (double v : m.storage())
        if (!std::isfinite(v)) return;
    if (d_->recording()) d_->record([m](Canvas& c) { c.transform(m); }, 136);
    d_->state.transform.multiply(m);
    d_->syncTransform();
    d_->report({.op = CanvasOp::transform});
}

Matrix4 Canvas::getTransform() const {
    return d_->state.transform;
}

// ---------------------------------------------------------------- clips

void Canvas::clipRect(const Rect& input, ClipOp op, bool doAntiAlias) {
    if (d_->inert() || input.hasNaN()) return;
    d_->report({.op = CanvasOp::clipRect, .rect = input, .clipOp = op, .antiAlias = doAntiAlias});
    Impl::Nested nested(*d_);
    // Infinite edges mean "no limit on that side".
    const double far = 1e9;
    Rect rect = Rect::fromLTRB(std::clamp(input.left, -far, far), std::clamp(input.top, -far, far),
                               std::clamp(input.right, -far, far), std::clamp(input.bottom, -far, far));
    if (d_->recording()) {
        d_->record([rect, op, doAntiAlias](Canvas& c) { c.clipRect(rect, op, doAntiAlias); }, 48);
        if (op == ClipOp::intersect && rect.isFinite())
            d_->clipDevice(d_->state.transform.toQTransform().mapRect(rect.toQt()));
        return;
    }
    QTransform pt = d_->pixelTransform();
    bool aligned = isAxisAligned(pt) && rect.isFinite();
    if (op == ClipOp::intersect) {
        if (aligned) {
            QRectF dev = pt.mapRect(rect.toQt());
            if (!doAntiAlias) {
                // A hard rectangle clip is the rectangle snapped to the pixel grid.
                dev = QRectF(QPointF(std::round(dev.left()), std::round(dev.top())),
                             QPointF(std::round(dev.right()), std::round(dev.bottom())));
            }
            ClipMode mode = isPixelAligned(dev) ? ClipMode::none : ClipMode::antiAliased;
            d_->prepareClip(mode);
            d_->inPixelSpace(d_->top(), [&](QPainter& p) { p.setClipRect(dev, Qt::IntersectClip); });
            d_->clipDevice(dev);
            return;
        }
        Path p;
        p.addRect(rect);
        clipPath(p, doAntiAlias);
        return;
    }
    // Difference: keep everything in the current clip except the rectangle.
    QRectF outer = d_->state.devClip.adjusted(-2, -2, 2, 2);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(outer);
    ClipMode mode = doAntiAlias ? ClipMode::antiAliased : ClipMode::hard;
    if (aligned) {
        QRectF dev = pt.mapRect(rect.toQt());
        if (!doAntiAlias)
            dev = QRectF(QPointF(std::round(dev.left()), std::round(dev.top())),
                         QPointF(std::round(dev.right()), std::round(dev.bottom())));
        if (isPixelAligned(dev)) mode = ClipMode::none;
        path.addRect(intersected(dev, outer));
    } else {
        QPainterPath r;
        r.addRect(rect.toQt());
        path.addPath(pt.map(r));
    }
    d_->prepareClip(mode);
    d_->inPixelSpace(d_->top(), [&](QPainter& p) { p.setClipPath(path, Qt::IntersectClip); });
}

void Canvas::clipRRect(const RRect& rrect, bool doAntiAlias) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::clipRRect, .rrect = rrect, .antiAlias = doAntiAlias});
    Impl::Nested nested(*d_);
    if (rrect.isRect()) {
        clipRect(rrect.outerRect(), ClipOp::intersect, doAntiAlias);
        return;
    }
    Path p;
    p.addRRect(rrect);
    clipPath(p, doAntiAlias);
}

void Canvas::clipPath(const Path& path, bool doAntiAlias) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::clipPath, .path = path, .antiAlias = doAntiAlias});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([path, doAntiAlias](Canvas& c) { c.clipPath(path, doAntiAlias); },
                   64 + size_t(path.qt().elementCount()) * 24);
        if (!path.isEmpty())
            d_->clipDevice(d_->state.transform.toQTransform().mapRect(path.getBounds().toQt()));
        else
            d_->state.devClip = QRectF();
        return;
    }
    d_->prepareClip(doAntiAlias ? ClipMode::antiAliased : ClipMode::hard);
    d_->top().painter->setClipPath(path.qt(), Qt::IntersectClip);
    if (path.isEmpty())
        d_->state.devClip = QRectF();
    else
        d_->clipDevice(d_->deviceRectOf(path.getBounds()));
}

Rect Canvas::getDestinationClipBounds() const {
    QRectF c = d_->state.devClip;
    double k = d_->recording() ? 1.0 : d_->dpr;
    return Rect::fromLTRB(c.left() / k, c.top() / k, c.right() / k, c.bottom() / k);
}

Rect Canvas::getLocalClipBounds() const {
    QTransform t = d_->recording() ? d_->state.transform.toQTransform() : d_->pixelTransform();
    bool ok = false;
    QTransform inv = t.inverted(&ok);
    if (!ok) return Rect::zero();
    if (d_->state.devClip.isEmpty()) return Rect::zero();
    return Rect::fromQt(inv.mapRect(d_->state.devClip));
}

// ---------------------------------------------------------------- drawing

void Canvas::drawColor(Color color, BlendMode blendMode) {
    Paint p;
    p.color = color;
    p.blendMode = blendMode;
    drawPaint(p);
}

void Canvas::drawPaint(const Paint& paint) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::drawPaint, .paint = paint});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([paint](Canvas& c) { c.drawPaint(paint); }, 128);
        return;
    }
    Paint fill = paint;
    fill.style = PaintingStyle::fill;
    Rect area = getLocalClipBounds().inflate(1);
    d_->draw(fill, area, [&](QPainter& p, const Paint&) { p.drawRect(area.toQt()); });
}

void Canvas::drawLine(Offset p1, Offset p2, const Paint& paint) {
    if (d_->inert() || !p1.isFinite() || !p2.isFinite()) return;
    d_->report({.op = CanvasOp::drawLine, .paint = paint, .points = {p1, p2}});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([p1, p2, paint](Canvas& c) { c.drawLine(p1, p2, paint); }, 128);
        return;
    }
    Paint s = strokeOnly(paint);
    d_->draw(s, Rect::fromPoints(p1, p2),
             [&](QPainter& p, const Paint&) { p.drawLine(p1.toQt(), p2.toQt()); });
}

void Canvas::drawRect(const Rect& rect, const Paint& paint) {
    if (d_->inert() || !rect.isFinite()) return;
    d_->report({.op = CanvasOp::drawRect, .paint = paint, .rect = rect});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([rect, paint](Canvas& c) { c.drawRect(rect, paint); }, 128);
        return;
    }
    d_->draw(paint, rect, [&](QPainter& p, const Paint&) { p.drawRect(rect.toQt()); });
}

void Canvas::drawRRect(const RRect& rrect, const Paint& paint) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::drawRRect, .paint = paint, .rrect = rrect});
    Impl::Nested nested(*d_);
    if (rrect.isRect()) {
        drawRect(rrect.outerRect(), paint);
        return;
    }
    Path path;
    path.addRRect(rrect);
    drawPath(path, paint);
}

void Canvas::drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint) {
    if (d_->inert()) return;
    d_->report({.op = CanvasOp::drawDRRect, .paint = paint, .rrect = outer, .inner = inner});
    Impl::Nested nested(*d_);
    Path path;
    path.setFillType(PathFillType::evenOdd);
    path.addRRect(outer);
    path.addRRect(inner);
    drawPath(path, paint);
}

void Canvas::drawOval(const Rect& rect, const Paint& paint) {
    if (d_->inert() || !rect.isFinite()) return;
    d_->report({.op = CanvasOp::drawOval, .paint = paint, .rect = rect});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([rect, paint](Canvas& c) { c.drawOval(rect, paint); }, 128);
        return;
    }
    d_->draw(paint, rect, [&](QPainter& p, const Paint&) { p.drawEllipse(rect.toQt()); });
}

void Canvas::drawCircle(Offset center, double radius, const Paint& paint) {
    if (d_->inert() || !std::isfinite(radius) || !center.isFinite()) return;
    d_->report({.op = CanvasOp::drawCircle, .paint = paint, .points = {center}, .values = {radius}});
    Impl::Nested nested(*d_);
    drawOval(Rect::fromCircle(center, radius), paint);
}

void Canvas::drawArc(const Rect& oval, double startAngle, double sweepAngle, bool useCenter,
                     const Paint& paint) {
    if (d_->inert() || !oval.isFinite() || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) return;
    d_->report({.op = CanvasOp::drawArc,
                .paint = paint,
                .rect = oval,
                .values = {startAngle, sweepAngle, useCenter ? 1.0 : 0.0}});
    Impl::Nested nested(*d_);
    Path path;
    if (useCenter) {
        path.moveTo(oval.center().dx, oval.center().dy);
        path.arcTo(oval, startAngle, sweepAngle, false);
        path.close();
    } else {
        path.arcTo(oval, startAngle, sweepAngle, true);
    }
    drawPath(path, paint);
}

void Canvas::drawPath(const Path& path, const Paint& paint) {
    if (d_->inert() || path.isEmpty()) return;
    d_->report({.op = CanvasOp::drawPath, .paint = paint, .path = path});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([path, paint](Canvas& c) { c.drawPath(path, paint); },
                   128 + size_t(path.qt().elementCount()) * 24);
        return;
    }
    d_->draw(paint, path.getBounds(), [&](QPainter& p, const Paint&) { p.drawPath(path.qt()); });
}

void Canvas::drawPoints(PointMode mode, const std::vector<Offset>& points, const Paint& paint) {
    if (d_->inert() || points.empty()) return;
    d_->report({.op = CanvasOp::drawPoints, .paint = paint, .points = points, .pointMode = mode});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([mode, points, paint](Canvas& c) { c.drawPoints(mode, points, paint); },
                   128 + points.size() * 16);
        return;
    }
    Rect bounds = Rect::fromPoints(points.front(), points.front());
    for (Offset o : points)
        if (o.isFinite()) bounds = bounds.expandToInclude(Rect::fromPoints(o, o));
    Paint s = strokeOnly(paint);
    double w = std::isfinite(paint.strokeWidth) && paint.strokeWidth > 0 ? paint.strokeWidth : 0.0;
    d_->draw(s, bounds.inflate(w / 2 + 1), [&](QPainter& p, const Paint& effective) {
        switch (mode) {
            case PointMode::points: {
                if (w == 0) {
                    for (Offset o : points)
                        if (o.isFinite()) p.drawPoint(o.toQt());
                    break;
                }
                // Each point is a dot as wide as the stroke: round caps make discs, others squares.
                p.setPen(Qt::NoPen);
                p.setBrush(effective.toQBrush());
                for (Offset o : points) {
                    if (!o.isFinite()) continue;
                    QRectF r(o.dx - w / 2, o.dy - w / 2, w, w);
                    if (paint.strokeCap == StrokeCap::round)
                        p.drawEllipse(r);
                    else
                        p.drawRect(r);
                }
                break;
            }
            case PointMode::lines:
                for (size_t i = 0; i + 1 < points.size(); i += 2)
                    if (points[i].isFinite() && points[i + 1].isFinite())
                        p.drawLine(points[i].toQt(), points[i + 1].toQt());
                break;
            case PointMode::polygon: {
                QPolygonF poly;
                for (Offset o : points)
                    if (o.isFinite()) poly << o.toQt();
                p.drawPolyline(poly);
                break;
            }
        }
    });
}

void Canvas::drawImage(const Image& image, Offset offset, const Paint& paint) {
    drawImageRect(image, Rect::fromLTWH(0, 0, image.width(), image.height()),
                  Rect::fromLTWH(offset.dx, offset.dy, image.width(), image.height()), paint);
}

void Canvas::drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint) {
    if (d_->inert() || image.debugDisposed() || !src.isFinite() || !dst.isFinite() || dst.isEmpty() ||
        src.isEmpty())
        return;
    d_->report({.op = CanvasOp::drawImageRect,
                .paint = paint,
                .rect = dst,
                .source = src,
                .imageWidth = image.width(),
                .imageHeight = image.height()});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        auto handle = std::make_shared<Image>(image.clone());
        d_->record([handle, src, dst, paint](Canvas& c) { c.drawImageRect(*handle, src, dst, paint); },
                   128 + size_t(image.width()) * size_t(image.height()) * 4);
        return;
    }
    Paint fill = paint;
    fill.style = PaintingStyle::fill;
    d_->draw(fill, dst, [&](QPainter& p, const Paint& effective) {
        p.setOpacity(std::clamp(effective.color.a(), 0.0, 1.0));
        p.drawImage(dst.toQt(), image.qimage(), src.toQt());
    });
}

void Canvas::drawPicture(const PicturePtr& picture) {
    if (d_->inert() || !picture) return;
    d_->report({.op = CanvasOp::drawPicture});
    // An observed recording replays the picture in place, so the observer sees what it draws.
    if (d_->recording() && !d_->observer) {
        d_->record([picture](Canvas& c) { c.drawPicture(picture); }, 32);
        return;
    }
    picture->playback(*this);
}

void Canvas::drawWithPainter(std::function<void(QPainter&)> fn, std::optional<Rect> localBounds) {
    if (d_->inert() || !fn) return;
    d_->report({.op = CanvasOp::drawWithPainter, .rect = localBounds});
    Impl::Nested nested(*d_);
    if (d_->recording()) {
        d_->record([fn, localBounds](Canvas& c) { c.drawWithPainter(fn, localBounds); }, 256);
        return;
    }
    Paint plain;
    d_->draw(plain, localBounds, [&](QPainter& p, const Paint&) {
        p.setRenderHint(QPainter::TextAntialiasing, true);
        fn(p);
    });
}

// ---------------------------------------------------------------- pictures

Picture::Picture(std::vector<Command> commands, const Rect& cullRect, size_t approximateBytes)
    : commands_(std::move(commands)), cullRect_(cullRect), bytes_(approximateBytes) {}

void Picture::playback(Canvas& canvas) const {
    if (disposed_) return;
    int count = canvas.getSaveCount();
    canvas.save();
    for (const Command& cmd : commands_) cmd(canvas);
    canvas.restoreToCount(count);
}

Image Picture::toImageSync(int width, int height) const {
    if (width <= 0 || height <= 0 || width > kMaxOffscreenSide || height > kMaxOffscreenSide)
        throw std::invalid_argument("Picture.toImageSync: invalid size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        Canvas c(p);
        playback(c);
        c.finish();
    }
    return Image(std::move(img));
}

void Picture::dispose() {
    commands_.clear();
    commands_.shrink_to_fit();
    disposed_ = true;
}

PictureRecorder::PictureRecorder() : state_(std::make_shared<State>()) {}
PictureRecorder::~PictureRecorder() = default;

bool PictureRecorder::isRecording() const {
    return state_->attached && !state_->ended;
}

PicturePtr PictureRecorder::endRecording() {
    if (state_->ended) throw std::logic_error("PictureRecorder.endRecording: already ended");
    state_->ended = true;
    return std::make_shared<Picture>(std::move(state_->commands), state_->cullRect, state_->bytes);
}

}  // namespace ui
