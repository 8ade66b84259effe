#include "toolkit/gestures/velocity_tracker.h"

#include <cmath>

namespace ui {

Velocity Velocity::clampMagnitude(double minValue, double maxValue) const {
    const double length = pixelsPerSecond.distance();
    if (!(length > 0) || !std::isfinite(length)) return {};
    if (length > maxValue) return {pixelsPerSecond * (maxValue / length)};
    if (length < minValue) return {pixelsPerSecond * (minValue / length)};
    return *this;
}

std::optional<PolynomialFit> solveLeastSquares(const std::vector<double>& x, const std::vector<double>& y,
                                               const std::vector<double>& w, int degree) {
    constexpr double kTolerance = 1e-10;
    const int m = static_cast<int>(x.size());
    const int n = degree + 1;
    if (degree < 0 || n > m || y.size() != x.size() || w.size() != x.size()) return std::nullopt;

    // a[i][h]: row i of the Vandermonde matrix, pre-multiplied by the weights.
    std::vector<std::vector<double>> a(n, std::vector<double>(m));
    for (int h = 0; h < m; ++h) {
        a[0][h] = w[h];
        for (int i = 1; i < n; ++i) a[i][h] = a[i - 1][h] * x[h];
    }
    auto dot = [m](const std::vector<double>& p, const std::vector<double>& q) {
        double sum = 0;
        for (int h = 0; h < m; ++h) sum += p[h] * q[h];
        return sum;
    };
    // Gram-Schmidt: q holds an orthonormal basis, r is upper triangular.
    std::vector<std::vector<double>> q(n, std::vector<double>(m));
    std::vector<std::vector<double>> r(n, std::vector<double>(n));
    for (int j = 0; j < n; ++j) {
        q[j] = a[j];
        for (int i = 0; i < j; ++i) {
            const double d = dot(q[j], q[i]);
            for (int h = 0; h < m; ++h) q[j][h] -= d * q[i][h];
        }
        const double norm = std::sqrt(dot(q[j], q[j]));
        if (!(norm >= kTolerance)) return std::nullopt;  // linearly dependent (or not a number)
        for (int h = 0; h < m; ++h) q[j][h] /= norm;
        for (int i = 0; i < n; ++i) r[j][i] = i < j ? 0.0 : dot(q[j], a[i]);
    }
    // Solve R b = Qt W y from the bottom up.
    std::vector<double> wy(m);
    for (int h = 0; h < m; ++h) wy[h] = y[h] * w[h];
    PolynomialFit fit;
    fit.coefficients.assign(n, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        double c = dot(q[i], wy);
        for (int j = n - 1; j > i; --j) c -= r[i][j] * fit.coefficients[j];
        fit.coefficients[i] = c / r[i][i];
    }
    // Coefficient of determination: 1 - (sum of squared errors / total sum of squares).
    double mean = 0;
    for (int h = 0; h < m; ++h) mean += y[h];
    mean /= m;
    double sse = 0;
    double sst = 0;
    for (int h = 0; h < m; ++h) {
        double term = 1;
        double err = y[h] - fit.coefficients[0];
        for (int i = 1; i < n; ++i) {
            term *= x[h];
            err -= term * fit.coefficients[i];
        }
        sse += w[h] * w[h] * err * err;
        const double v = y[h] - mean;
        sst += w[h] * w[h] * v * v;
    }
    fit.confidence = sst <= kTolerance ? 1.0 : 1.0 - sse / sst;
    return fit;
}

void VelocityTracker::addPosition(Duration time, Offset position) {
    index_ = (index_ + 1) % kHistorySize;
    samples_[static_cast<std::size_t>(index_)] = Sample{time, position, true};
}

std::optional<VelocityEstimate> VelocityTracker::getVelocityEstimate(std::optional<Duration> now) const {
    std::vector<double> x, y, w, time;
    int index = index_;
    const Sample& newest = samples_[static_cast<std::size_t>(index)];
    if (!newest.set) return std::nullopt;
    const Sample* previous = &newest;
    const Sample* oldest = &newest;
    int count = 0;
    do {
        const Sample& sample = samples_[static_cast<std::size_t>(index)];
        if (!sample.set) break;
        const double age = static_cast<double>((newest.time - sample.time).count()) / 1000.0;
        const double gap = std::abs(static_cast<double>((sample.time - previous->time).count())) / 1000.0;
        previous = &sample;
        if (age > kHorizonMs || gap > kAssumeStoppedMs) break;
        oldest = &sample;
        x.push_back(sample.point.dx);
        y.push_back(sample.point.dy);
        w.push_back(1.0);
        time.push_back(-age);
        index = (index == 0 ? kHistorySize : index) - 1;
        ++count;
    } while (count < kHistorySize);

    VelocityEstimate estimate;
    estimate.confidence = 1.0;
    estimate.duration = newest.time - oldest->time;
    estimate.offset = newest.point - oldest->point;
    const bool stopped = now && static_cast<double>((*now - newest.time).count()) / 1000.0 > kAssumeStoppedMs;
    if (count >= kMinSampleSize && !stopped) {
        const auto xFit = solveLeastSquares(time, x, w, 2);
        const auto yFit = xFit ? solveLeastSquares(time, y, w, 2) : std::nullopt;
        if (xFit && yFit) {
            // Coefficients are per millisecond.
            estimate.pixelsPerSecond = {xFit->coefficients[1] * 1000.0, yFit->coefficients[1] * 1000.0};
            estimate.confidence = xFit->confidence * yFit->confidence;
        }
    }
    return estimate;
}

Velocity VelocityTracker::getVelocity(std::optional<Duration> now) const {
    const auto estimate = getVelocityEstimate(now);
    if (!estimate) return {};
    return {estimate->pixelsPerSecond};
}

}  // namespace ui
