#pragma once
// Velocity of a pointer from its recent positions: a weighted least-squares fit of a quadratic through
// the samples of the last 100 ms (a pause of more than 40 ms between samples ends the history), as
// touch platforms estimate fling speeds.
//
//   VelocityTracker tracker(PointerDeviceKind::touch);
//   tracker.addPosition(event.timeStamp(), event.localPosition());   // for every down and move
//   Velocity v = tracker.getVelocity();                              // logical pixels per second

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/scheduler.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/rendering/pointer_event.h"

namespace ui {

struct Velocity {
    Offset pixelsPerSecond;
    // The same direction with a magnitude clamped to [min, max] (zero stays zero).
    Velocity clampMagnitude(double minValue, double maxValue) const;
    bool operator==(const Velocity&) const = default;
};

struct VelocityEstimate {
    Offset pixelsPerSecond;
    // How well the fit matches the samples, 0 to 1.
    double confidence = 0;
    // The time and distance between the oldest and the newest sample used.
    Duration duration{0};
    Offset offset;
};

// A polynomial fitted to samples: coefficients from the constant term up, and the coefficient of
// determination.
struct PolynomialFit {
    std::vector<double> coefficients;
    double confidence = 0;
};

// Weighted least squares by QR decomposition. Null when the samples cannot determine the polynomial
// (fewer samples than coefficients, or samples that are linearly dependent, such as all at one time).
std::optional<PolynomialFit> solveLeastSquares(const std::vector<double>& x, const std::vector<double>& y,
                                               const std::vector<double>& w, int degree);

class VelocityTracker {
public:
    explicit VelocityTracker(PointerDeviceKind kind = PointerDeviceKind::touch) : kind_(kind) {}
    PointerDeviceKind kind() const { return kind_; }

    void addPosition(Duration time, Offset position);
    // Null before the first sample. Given the time of the release, a pointer that had not moved for more
    // than 40 ms by then counts as stopped (its velocity is zero): a drag that paused before the release
    // is no fling.
    std::optional<VelocityEstimate> getVelocityEstimate(std::optional<Duration> now = std::nullopt) const;
    // Zero before the first sample or when the estimate is not determined.
    Velocity getVelocity(std::optional<Duration> now = std::nullopt) const;

private:
    struct Sample {
        Duration time{0};
        Offset point;
        bool set = false;
    };
    static constexpr int kHistorySize = 20;
    static constexpr double kHorizonMs = 100;
    static constexpr double kAssumeStoppedMs = 40;
    static constexpr int kMinSampleSize = 3;

    PointerDeviceKind kind_;
    std::array<Sample, kHistorySize> samples_{};
    int index_ = 0;
};

}  // namespace ui
