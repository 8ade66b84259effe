#include "toolkit/views/scrollbar_painter.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/paint.h"

namespace ui {

namespace {

// Touch gets a wider target than the painted thumb.
constexpr double kTouchExtraRoom = 12.0;

Color faded(Color c, double opacity) { return c.withOpacity(c.opacity() * std::clamp(opacity, 0.0, 1.0)); }

std::shared_ptr<ChangeNotifier> makeNotifier() { return std::make_shared<ChangeNotifier>(); }

}  // namespace

ScrollbarPainter::ScrollbarPainter() : ScrollbarPainter(makeNotifier()) {}

ScrollbarPainter::ScrollbarPainter(std::shared_ptr<ChangeNotifier> notifier)
    : CustomPainter(notifier), repaintNotifier_(std::move(notifier)) {}

#define UI_SCROLLBAR_SETTER(name, member, Type) \
    void ScrollbarPainter::name(Type v) {        \
        if (member == v) return;                \
        member = v;                             \
        changed();                              \
    }
UI_SCROLLBAR_SETTER(setColor, color_, Color)
UI_SCROLLBAR_SETTER(setTrackColor, trackColor_, Color)
UI_SCROLLBAR_SETTER(setTrackBorderColor, trackBorderColor_, Color)
UI_SCROLLBAR_SETTER(setTextDirection, textDirection_, TextDirection)
UI_SCROLLBAR_SETTER(setThickness, thickness_, double)
UI_SCROLLBAR_SETTER(setRadius, radius_, std::optional<double>)
UI_SCROLLBAR_SETTER(setMainAxisMargin, mainAxisMargin_, double)
UI_SCROLLBAR_SETTER(setCrossAxisMargin, crossAxisMargin_, double)
UI_SCROLLBAR_SETTER(setPadding, padding_, EdgeInsets)
UI_SCROLLBAR_SETTER(setMinLength, minLength_, double)
UI_SCROLLBAR_SETTER(setMinOverscrollLength, minOverscrollLength_, double)
UI_SCROLLBAR_SETTER(setFadeoutOpacity, opacity_, double)
UI_SCROLLBAR_SETTER(setTrackVisible, trackVisible_, bool)
UI_SCROLLBAR_SETTER(setIgnorePointer, ignorePointer_, bool)
#undef UI_SCROLLBAR_SETTER

void ScrollbarPainter::update(const ScrollMetrics& metrics, AxisDirection axisDirection) {
    if (metrics_ && *metrics_ == metrics && axisDirection_ == axisDirection) return;
    metrics_ = metrics;
    axisDirection_ = axisDirection;
    changed();
}

bool ScrollbarPainter::vertical() const { return axisDirectionToAxis(axisDirection_) == Axis::vertical; }

bool ScrollbarPainter::hasScrollableContent() const {
    return metrics_ && metrics_->hasContentDimensions() && metrics_->viewportDimension() > 0 &&
           metrics_->maxScrollExtent() - metrics_->minScrollExtent() > 0;
}

double ScrollbarPainter::mainAxisOf(Offset p) const { return vertical() ? p.dy : p.dx; }

std::optional<ScrollbarPainter::Geometry> ScrollbarPainter::geometry() const {
    if (!hasScrollableContent() || lastSize_.width <= 0 || lastSize_.height <= 0) return std::nullopt;
    const ScrollMetrics& m = *metrics_;
    Geometry g;
    const double before = vertical() ? padding_.top : padding_.left;
    const double after = vertical() ? padding_.bottom : padding_.right;
    const double extent = vertical() ? lastSize_.height : lastSize_.width;
    g.trackStart = before + mainAxisMargin_;
    g.trackExtent = std::max(0.0, extent - before - after - 2 * mainAxisMargin_);
    if (g.trackExtent <= 0) return std::nullopt;
    const double total = m.extentTotal();
    const double fractionVisible = total > 0 ? std::clamp(m.extentInside() / total, 0.0, 1.0) : 1.0;
    const double minimum = std::min(m.outOfRange() ? minOverscrollLength_ : minLength_, g.trackExtent);
    g.thumbExtent = std::clamp(g.trackExtent * fractionVisible, minimum, g.trackExtent);
    const double scrollable = m.maxScrollExtent() - m.minScrollExtent();
    double fraction = scrollable > 0 ? std::clamp((m.pixels() - m.minScrollExtent()) / scrollable, 0.0, 1.0) : 0.0;
    if (axisDirectionIsReversed(axisDirection_)) fraction = 1.0 - fraction;
    g.thumbOffset = fraction * (g.trackExtent - g.thumbExtent);
    return g;
}

Rect ScrollbarPainter::trackRectFor(const Geometry& g) const {
    const double crossThickness = thickness_ + 2 * crossAxisMargin_;
    if (vertical()) {
        const double x = textDirection_ == TextDirection::rtl ? padding_.left
                                                              : lastSize_.width - padding_.right - crossThickness;
        return Rect::fromLTWH(x, g.trackStart - mainAxisMargin_, crossThickness, g.trackExtent + 2 * mainAxisMargin_);
    }
    const double y = lastSize_.height - padding_.bottom - crossThickness;
    return Rect::fromLTWH(g.trackStart - mainAxisMargin_, y, g.trackExtent + 2 * mainAxisMargin_, crossThickness);
}

Rect ScrollbarPainter::thumbRectFor(const Geometry& g) const {
    const Rect track = trackRectFor(g);
    if (vertical())
        return Rect::fromLTWH(track.left + crossAxisMargin_, g.trackStart + g.thumbOffset, thickness_, g.thumbExtent);
    return Rect::fromLTWH(g.trackStart + g.thumbOffset, track.top + crossAxisMargin_, g.thumbExtent, thickness_);
}

std::optional<Rect> ScrollbarPainter::thumbRect() const {
    auto g = geometry();
    return g ? std::optional<Rect>(thumbRectFor(*g)) : std::nullopt;
}

std::optional<Rect> ScrollbarPainter::trackRect() const {
    auto g = geometry();
    return g ? std::optional<Rect>(trackRectFor(*g)) : std::nullopt;
}

bool ScrollbarPainter::hitTestInteractive(Offset position, PointerDeviceKind kind) const {
    if (ignorePointer_ || opacity_ <= 0) return false;
    auto track = trackRect();
    if (!track) return false;
    const Rect area = kind == PointerDeviceKind::touch ? track->inflate(kTouchExtraRoom) : *track;
    return area.contains(position);
}

bool ScrollbarPainter::hitTestOnlyThumbInteractive(Offset position, PointerDeviceKind kind) const {
    if (ignorePointer_ || opacity_ <= 0) return false;
    auto thumb = thumbRect();
    if (!thumb) return false;
    const Rect area = kind == PointerDeviceKind::touch ? thumb->inflate(kTouchExtraRoom) : *thumb;
    return area.contains(position);
}

double ScrollbarPainter::getTrackToScroll(double thumbDelta) const {
    auto g = geometry();
    if (!g || !metrics_) return 0;
    const double travel = g->trackExtent - g->thumbExtent;
    if (travel <= 0) return 0;
    const double scrollable = metrics_->maxScrollExtent() - metrics_->minScrollExtent();
    const double delta = thumbDelta * scrollable / travel;
    return axisDirectionIsReversed(axisDirection_) ? -delta : delta;
}

std::optional<bool> ScrollbarPainter::hitTest(Offset) const {
    // Never in the way of the content below: the scrollbar's own listeners are translucent and ask
    // hitTestInteractive themselves.
    return std::nullopt;
}

void ScrollbarPainter::paint(Canvas& canvas, Size size) const {
    lastSize_ = size;
    auto g = geometry();
    if (!g || opacity_ <= 0) return;
    if (trackVisible_) {
        const Rect track = trackRectFor(*g);
        canvas.drawRect(track, Paint{.color = faded(trackColor_, opacity_)});
        if (!trackBorderColor_.isTransparent()) {
            const Paint border{.color = faded(trackBorderColor_, opacity_), .style = PaintingStyle::stroke,
                               .strokeWidth = 1.0};
            if (vertical()) {
                const double x = textDirection_ == TextDirection::rtl ? track.right - 0.5 : track.left + 0.5;
                canvas.drawLine({x, track.top}, {x, track.bottom}, border);
            } else {
                canvas.drawLine({track.left, track.top + 0.5}, {track.right, track.top + 0.5}, border);
            }
        }
    }
    const Rect thumb = thumbRectFor(*g);
    const Paint fill{.color = faded(color_, opacity_)};
    if (radius_ && *radius_ > 0) {
        canvas.drawRRect(RRect::fromRectXY(thumb, *radius_, *radius_), fill);
    } else {
        canvas.drawRect(thumb, fill);
    }
}

}  // namespace ui
