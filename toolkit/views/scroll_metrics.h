#pragma once
// ScrollMetrics: a snapshot of a scroll position — its pixels, its scrollable range, its viewport's
// extent and its axis direction — as notifications and physics see it. Values that are not known yet
// (before the first layout) read as 0; has...() tells whether they are known.

#include <optional>
#include <string>

#include "toolkit/rendering/basic_types.h"

namespace ui {

class ScrollMetrics {
public:
    ScrollMetrics() = default;
    ScrollMetrics(std::optional<double> minScrollExtent, std::optional<double> maxScrollExtent,
                  std::optional<double> pixels, std::optional<double> viewportDimension,
                  AxisDirection axisDirection, double devicePixelRatio = 1.0)
        : min_(minScrollExtent),
          max_(maxScrollExtent),
          pixels_(pixels),
          viewport_(viewportDimension),
          axisDirection_(axisDirection),
          devicePixelRatio_(devicePixelRatio) {}

    double minScrollExtent() const { return min_.value_or(0); }
    double maxScrollExtent() const { return max_.value_or(0); }
    double pixels() const { return pixels_.value_or(0); }
    double viewportDimension() const { return viewport_.value_or(0); }
    bool hasContentDimensions() const { return min_.has_value() && max_.has_value(); }
    bool hasPixels() const { return pixels_.has_value(); }
    bool hasViewportDimension() const { return viewport_.has_value(); }
    AxisDirection axisDirection() const { return axisDirection_; }
    Axis axis() const { return axisDirectionToAxis(axisDirection_); }
    double devicePixelRatio() const { return devicePixelRatio_; }

    // The pixels lie outside the scrollable range (overscrolled).
    bool outOfRange() const { return pixels() < minScrollExtent() || pixels() > maxScrollExtent(); }
    bool atEdge() const { return pixels() == minScrollExtent() || pixels() == maxScrollExtent(); }
    // Content before the viewport, inside it and after it, along the axis.
    double extentBefore() const;
    double extentInside() const;
    double extentAfter() const;
    double extentTotal() const { return maxScrollExtent() - minScrollExtent() + viewportDimension(); }

    ScrollMetrics copyWith(std::optional<double> pixels) const {
        ScrollMetrics m = *this;
        m.pixels_ = pixels;
        return m;
    }
    bool operator==(const ScrollMetrics&) const = default;
    std::string describe() const;

private:
    std::optional<double> min_;
    std::optional<double> max_;
    std::optional<double> pixels_;
    std::optional<double> viewport_;
    AxisDirection axisDirection_ = AxisDirection::down;
    double devicePixelRatio_ = 1.0;
};

}  // namespace ui
