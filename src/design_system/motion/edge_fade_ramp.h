#pragma once
// The fade ramp of a scrollable edge: content fades in over `length` logical pixels from the edge.
// Ramps compare by their length, exactly.
//
//   if (auto ramp = EdgeFadeRamp::create(24)) alpha = ramp->factorAt(distanceFromEdge);

#include <array>
#include <optional>

namespace hv {

class EdgeFadeRamp {
public:
    // None for a length of 0, below 0 or not a number.
    static std::optional<EdgeFadeRamp> create(double length);

    double length() const { return length_; }
    // The ramp's three numbers: 0, the length, 0.
    std::array<double, 3> values() const { return {0, length_, 0}; }
    // The fade factor at a distance from the edge: distance / length within 0..1; 0 below the edge.
    double factorAt(double distance) const;

    bool operator==(const EdgeFadeRamp& other) const { return length_ == other.length_; }

private:
    explicit EdgeFadeRamp(double length) : length_(length) {}
    double length_;
};

}  // namespace hv
