#pragma once
// ScrollbarPainter: paints a scrollbar's track and thumb over a scroll view from its scroll metrics, and
// answers where they are (for hover, thumb drags and track presses). Changing a setting repaints the
// scrollbar without rebuilding or laying out anything (a thumb turning to the accent colour on hover).
//
// Geometry, along the main axis: the track runs from the start padding plus the main-axis margin to the
// end padding minus it; the thumb's length is the visible fraction of the content times the track
// (never below the minimum length, also while overscrolled), and its place the scrolled fraction of
// the remaining track. A vertical scrollbar sits at the right edge (the left in right-to-left text), a
// horizontal one at the bottom. Nothing is painted while the content fits.

#include <memory>
#include <optional>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/direction.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/scroll_metrics.h"

namespace ui {

class ScrollbarPainter final : public CustomPainter {
public:
    ScrollbarPainter();

    // --- configuration (a change repaints)
    Color color() const { return color_; }
    void setColor(Color c);
    void setTrackColor(Color c);
    void setTrackBorderColor(Color c);
    void setTextDirection(TextDirection d);
    void setThickness(double v);
    void setRadius(std::optional<double> v);
    void setMainAxisMargin(double v);
    void setCrossAxisMargin(double v);
    void setPadding(EdgeInsets v);
    void setMinLength(double v);
    void setMinOverscrollLength(double v);
    // 0 (hidden) to 1 (shown); colours are multiplied by it.
    void setFadeoutOpacity(double v);
    double fadeoutOpacity() const { return opacity_; }
    void setTrackVisible(bool v);
    // While ignoring, hit tests never find the scrollbar (it is hidden).
    void setIgnorePointer(bool v);

    // New scroll metrics (repaints when they differ).
    void update(const ScrollMetrics& metrics, AxisDirection axisDirection);
    const std::optional<ScrollMetrics>& metrics() const { return metrics_; }

    // --- geometry for the size of the last paint
    bool hasScrollableContent() const;
    std::optional<Rect> thumbRect() const;
    std::optional<Rect> trackRect() const;
    // Whether a pointer of `kind` at `position` is over the track or thumb (touch gets extra room).
    bool hitTestInteractive(Offset position, PointerDeviceKind kind) const;
    bool hitTestOnlyThumbInteractive(Offset position, PointerDeviceKind kind) const;
    // The scroll distance for moving the thumb by `thumbDelta` along the main axis.
    double getTrackToScroll(double thumbDelta) const;
    // The main-axis coordinate of a point.
    double mainAxisOf(Offset p) const;

    void paint(Canvas& canvas, Size size) const override;
    bool shouldRepaint(const CustomPainter& oldDelegate) const override { return &oldDelegate != this; }
    std::optional<bool> hitTest(Offset position) const override;

private:
    explicit ScrollbarPainter(std::shared_ptr<ChangeNotifier> notifier);
    void changed() { repaintNotifier_->notifyListeners(); }
    struct Geometry {
        double trackStart = 0;
        double trackExtent = 0;
        double thumbExtent = 0;
        double thumbOffset = 0;
    };
    std::optional<Geometry> geometry() const;
    Rect trackRectFor(const Geometry& g) const;
    Rect thumbRectFor(const Geometry& g) const;
    bool vertical() const;

    std::shared_ptr<ChangeNotifier> repaintNotifier_;
    Color color_ = Color(0x66BCBCBC);
    Color trackColor_ = Color(0x08000000);
    Color trackBorderColor_ = Color(0x1A000000);
    TextDirection textDirection_ = TextDirection::ltr;
    double thickness_ = 6.0;
    std::optional<double> radius_;
    double mainAxisMargin_ = 0;
    double crossAxisMargin_ = 0;
    EdgeInsets padding_;
    double minLength_ = 18.0;
    double minOverscrollLength_ = 18.0;
    double opacity_ = 1.0;
    bool trackVisible_ = false;
    bool ignorePointer_ = false;
    std::optional<ScrollMetrics> metrics_;
    AxisDirection axisDirection_ = AxisDirection::down;
    mutable Size lastSize_;
};

}  // namespace ui
