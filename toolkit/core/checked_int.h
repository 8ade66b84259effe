#pragma once
// Checked conversions and saturating arithmetic for numbers from outside (server replies, stored
// files, layout). A double cast to an integer it does not fit is undefined behaviour in C++, and so is
// signed overflow; these give every input a defined result instead:
//
//     const std::int64_t seats = saturatingAdd(truncateToInt64(a), truncateToInt64(b));
//     const int pixels = clampToInt(truncateToInt64(width));

#include <cstdint>
#include <limits>

namespace ui {

// The integer part of a double (toward zero), clamped to the 64-bit range; NaN gives 0.
constexpr std::int64_t truncateToInt64(double value) noexcept {
    if (value != value) return 0;
    // 2^63 is exactly representable; anything at or beyond it clamps.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);  // in range: the cast truncates toward zero
}

// Whether the double is whole and inside the 64-bit range; `out` then holds it.
constexpr bool exactInt64(double value, std::int64_t& out) noexcept {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return false;
    const auto truncated = static_cast<std::int64_t>(value);
    if (static_cast<double>(truncated) != value) return false;
    out = truncated;
    return true;
}

constexpr std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

constexpr std::int64_t saturatingSub(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

constexpr std::int64_t saturatingMul(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max()
                              : std::numeric_limits<std::int64_t>::min();
}

// A 64-bit integer clamped to the range of int.
constexpr int clampToInt(std::int64_t value) noexcept {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace ui
