#pragma once
// ContentHash: a 64-bit fingerprint of drawing parameters, used to tell whether two recorded drawing
// commands draw the same thing (damage tracking compares the commands of a picture with those of the
// picture it replaces). Equal inputs give equal hashes; different inputs collide with negligible
// probability.
//
//   ContentHash h;
//   h.add(rect).add(paint.color.value());
//   std::uint64_t key = h.value();

#include <cstdint>
#include <cstring>

#include "toolkit/painting/geometry.h"

namespace ui {

class ContentHash {
public:
    explicit ContentHash(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : h_(seed) {}

    ContentHash& add(std::uint64_t v) {
        h_ = mix(h_ ^ (v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2)));
        return *this;
    }
    ContentHash& add(double v) {
        if (v == 0) v = 0;  // -0 and 0 draw the same
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return add(bits);
    }
    ContentHash& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    ContentHash& add(bool v) { return add(std::uint64_t(v ? 1 : 2)); }
    ContentHash& add(const void* p) {
        return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    ContentHash& add(Offset o) { return add(o.dx).add(o.dy); }
    ContentHash& add(const Rect& r) { return add(r.left).add(r.top).add(r.right).add(r.bottom); }

    std::uint64_t value() const { return mix(h_); }

private:
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t h_;
};

}  // namespace ui
