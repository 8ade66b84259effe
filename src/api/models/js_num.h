#pragma once
// A number as the game API sent it: an integer or a double, kept apart so that a value read as 7.0
// is written back as 7.0 and a value read as 7 as 7. Two numbers compare by value (7 == 7.0).

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>

#include "toolkit/core/checked_int.h"
#include "toolkit/core/json.h"

namespace hv {

class JsNum {
public:
    constexpr JsNum() noexcept : isInt_(true), int_(0) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    constexpr JsNum(I value) noexcept : isInt_(true), int_(static_cast<std::int64_t>(value)) {}
    constexpr JsNum(double value) noexcept : isInt_(false), double_(value) {}

    constexpr bool isInt() const noexcept { return isInt_; }
    constexpr bool isDouble() const noexcept { return !isInt_; }
    // The integer as sent; for a double, its integer part (clamped to the 64-bit range, 0 for NaN).
    std::int64_t toInt() const noexcept;
    constexpr double toDouble() const noexcept { return isInt_ ? static_cast<double>(int_) : double_; }
    bool isFinite() const noexcept;

    // The JSON value of the same kind.
    ui::Json toJson() const { return isInt_ ? ui::Json(int_) : ui::Json(double_); }
    // Ordinary decimal text: 7 gives "7", 7.0 gives "7.0", 2.5 gives "2.5".
    std::string toString() const;

    // By value across kinds; NaN equals NaN so that records holding one still equal themselves.
    friend bool operator==(const JsNum& a, const JsNum& b) noexcept;
    std::size_t hash() const noexcept;

private:
    bool isInt_;
    union {
        std::int64_t int_;
        double double_;
    };
};

std::ostream& operator<<(std::ostream& out, const JsNum& value);

// Integer part of a double, truncated toward zero and clamped to the 64-bit range; NaN gives 0.
using ui::truncateToInt64;

}  // namespace hv

template <>
struct std::hash<hv::JsNum> {
    std::size_t operator()(const hv::JsNum& n) const noexcept { return n.hash(); }
};
