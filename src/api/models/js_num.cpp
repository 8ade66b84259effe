#include "src/api/models/js_num.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace hv {

std::int64_t JsNum::toInt() const noexcept {
    return isInt_ ? int_ : truncateToInt64(double_);
}

bool JsNum::isFinite() const noexcept {
    return isInt_ || std::isfinite(double_);
}

std::string JsNum::toString() const {
    return isInt_ ? std::to_string(int_) : ui::formatJsonDouble(double_);
}

bool operator==(const JsNum& a, const JsNum& b) noexcept {
    if (a.isInt_ && b.isInt_) return a.int_ == b.int_;
    if (!a.isInt_ && !b.isInt_) {
        return a.double_ == b.double_ || (std::isnan(a.double_) && std::isnan(b.double_));
    }
    const std::int64_t i = a.isInt_ ? a.int_ : b.int_;
    const double d = a.isInt_ ? b.double_ : a.double_;
    // Exact comparison: the double must be whole and inside the range, and convert to the same integer.
    std::int64_t whole = 0;
    return ui::exactInt64(d, whole) && whole == i;
}

std::size_t JsNum::hash() const noexcept {
    // Equal values must hash alike across kinds: hash the double value (NaNs share one hash).
    const double d = toDouble();
    if (std::isnan(d)) return 0x7ff8;
    return std::hash<double>{}(d == 0.0 ? 0.0 : d);
}

std::ostream& operator<<(std::ostream& out, const JsNum& value) {
    return out << value.toString();
}

}  // namespace hv
