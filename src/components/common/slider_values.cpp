#include "src/components/common/slider_values.h"

#include <cmath>
#include <cstdlib>

#include "toolkit/core/json.h"

namespace hv {
namespace {

// The numeric maximum and minimum of a script runtime: a NaN operand gives NaN.
double scriptMax(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }
double scriptMin(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b); }

bool snaps(const SliderScale& scale) { return scale.step > 0; }  // false for NaN as well

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

double sliderClamp(const SliderScale& scale, double value) {
    return scriptMin(scale.max, scriptMax(scale.min, value));
}

double sliderFraction(const SliderScale& scale, double value) {
    if (!(scale.max > scale.min)) return 0;
    return (sliderClamp(scale, value) - scale.min) / (scale.max - scale.min);
}

double trackValueAt(const SliderScale& scale, double x, double railWidth) {
    const double usable = railWidth - 2 * kSliderRailInset;
    if (!(usable > 0) || !snaps(scale)) return scale.min;
    double t = (x - kSliderRailInset) / usable;
    if (!(t >= 0)) t = 0;  // also a NaN position
    if (t > 1) t = 1;
    const double n = std::floor(t * (scale.max - scale.min) / scale.step + 0.5);
    return sliderClamp(scale, scale.min + n * scale.step);
}

std::optional<double> TrackPicks::pick(double value, bool isStart) {
    // A NaN never equals itself, so a NaN move reports like a changed value, as it would in the script.
    if (!isStart && lastValue_ && *lastValue_ == value) return std::nullopt;
    lastValue_ = value;
    return value;
}

std::optional<double> sliderChange(const SliderScale& scale, double currentValue, double picked) {
    if (picked == sliderClamp(scale, currentValue)) return std::nullopt;
    return picked;
}

std::string sliderValueText(double value, bool padTwoDigits) {
    std::string text = ui::jsNumberToString(value);
    if (padTwoDigits && text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

SliderAccessibilitySteps sliderAccessibilitySteps(const SliderScale& scale, double value, bool enabled,
                                                  bool padTwoDigits) {
    SliderAccessibilitySteps steps;
    if (!enabled) return steps;
    if (value < scale.max) steps.increasedValue = sliderValueText(sliderClamp(scale, value + scale.step), padTwoDigits);
    if (value > scale.min) steps.decreasedValue = sliderValueText(sliderClamp(scale, value - scale.step), padTwoDigits);
    return steps;
}

std::optional<double> sliderTypedValue(const SliderScale& scale, std::string_view text) {
    std::string normalized(text);
    for (char& c : normalized) {
        if (c == ',') c = '.';
    }
    std::size_t begin = 0;
    std::size_t end = normalized.size();
    while (begin < end && isBlank(normalized[begin])) ++begin;
    while (end > begin && isBlank(normalized[end - 1])) --end;
    if (begin == end) return std::nullopt;
    const std::string number = normalized.substr(begin, end - begin);
    // Only plain decimal numbers: strtod alone would also read hexadecimal, "inf" and "nan".
    for (char c : number) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    char* stop = nullptr;
    const double value = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    if (value < scale.min || value > scale.max) return std::nullopt;
    if (!snaps(scale)) return scale.min;
    const double k = std::round((value - scale.min) / scale.step);  // halves away from zero
    return sliderClamp(scale, scale.min + k * scale.step);
}

SliderParts sliderParts(const std::optional<SliderPreferences>& preferences, bool sliderOnly) {
    const bool slidersShown = !preferences || preferences->sliders;
    const bool numberFieldWanted = preferences && preferences->numericInputs;
    if (slidersShown) return {.rail = true, .numberField = numberFieldWanted && !sliderOnly};
    if (sliderOnly) return {};
    return {.rail = false, .numberField = true};
}

RangeThumb nearestThumb(double low, double high, double value) {
    if (low == high) return value > low ? RangeThumb::high : RangeThumb::low;
    return std::abs(value - low) <= std::abs(value - high) ? RangeThumb::low : RangeThumb::high;
}

std::optional<std::pair<double, double>> rangePick(double low, double high, RangeThumb thumb, double value) {
    const std::pair<double, double> next =
        thumb == RangeThumb::low ? std::pair{scriptMin(value, high), high} : std::pair{low, scriptMax(value, low)};
    if (next == std::pair{low, high}) return std::nullopt;
    return next;
}

std::pair<double, double> rangeEnds(const SliderScale& scale, double low, double high) {
    return {sliderClamp(scale, low), sliderClamp(scale, high)};
}

bool rangeIsAny(const SliderScale& scale, double low, double high) {
    const auto [shownLow, shownHigh] = rangeEnds(scale, low, high);
    return shownLow <= scale.min && shownHigh >= scale.max;
}

RangeSliderParts rangeSliderParts(const std::optional<SliderPreferences>& preferences, bool collapsibleInputs,
                                  bool valueInputsOpened) {
    RangeSliderParts parts;
    parts.sliders = !preferences || preferences->sliders;
    parts.numericInputs = !parts.sliders || (preferences && preferences->numericInputs);
    parts.endpointsWanted = !collapsibleInputs || valueInputsOpened || parts.numericInputs;
    parts.inputsBesideTrack = parts.endpointsWanted && parts.numericInputs && parts.sliders;
    return parts;
}

double rangeEndpointWidth(double availableWidth) {
    const double width = availableWidth * 0.27;
    if (!(width >= 60)) return 60;  // also an unbounded or NaN width
    return width > 104 ? 104 : width;
}

}  // namespace hv
