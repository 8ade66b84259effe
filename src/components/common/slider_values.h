#pragma once
// The value rules of the sliders: clamping, rail fractions, pointer positions to snapped values, the
// texts shown and announced, typed numbers, and the range slider's thumb choice and summary. The
// slider views hold no value of their own; they run these rules and report through their callbacks.
//
//   const SliderScale hours{.min = 0, .max = 23, .step = 1};
//   trackValueAt(hours, /*x*/ 56, /*railWidth*/ 212);   // 6
//   sliderValueText(5, /*padTwoDigits*/ true);          // "05"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hv {

struct SliderScale {
    double min = 0;
    double max = 1;
    double step = 1;  // a step of zero or less (or NaN) never snaps: every pick gives `min`
};

// The rail and its thumbs are inset this far at both ends.
inline constexpr double kSliderRailInset = 6;

// The smaller of `max` and the larger of `min` and v; a NaN operand gives NaN, and when `min` is above
// `max` every value clamps to `max`.
double sliderClamp(const SliderScale& scale, double value);
// Where a value sits on the rail, 0..1; 0 when the scale is empty or reversed.
double sliderFraction(const SliderScale& scale, double value);
// The snapped value under a pointer at `x` on a rail `railWidth` wide (halves of a step round up).
double trackValueAt(const SliderScale& scale, double x, double railWidth);

// The rail's pick filter: the first event of a gesture always reports, a move only when its value
// changed since the last report. The last value outlives changes of the owner's value.
class TrackPicks {
public:
    std::optional<double> pick(double value, bool isStart);

private:
    std::optional<double> lastValue_;
};

// What a slider forwards of a picked value: nothing when it equals the current clamped value.
std::optional<double> sliderChange(const SliderScale& scale, double currentValue, double picked);

// The slider's value text: whole numbers without a fraction ("2" for 2.0), optionally padded with "0"
// to two characters.
std::string sliderValueText(double value, bool padTwoDigits = false);

// The accessibility steps: the texts of the values one step up and down, each offered only when the
// slider is enabled and the value can move that way.
struct SliderAccessibilitySteps {
    std::optional<std::string> increasedValue;
    std::optional<std::string> decreasedValue;
};
SliderAccessibilitySteps sliderAccessibilitySteps(const SliderScale& scale, double value, bool enabled,
                                                  bool padTwoDigits);

// A typed number: "," reads as the decimal separator; text that does not parse, is not finite or lies
// outside the scale gives nothing (never clamped); otherwise the nearest step from `min` (halves away
// from zero), clamped.
std::optional<double> sliderTypedValue(const SliderScale& scale, std::string_view text);

// Whether the rail and the number field show, from the interaction preferences in scope (none: no
// preferences in scope) and the slider's `sliderOnly`.
struct SliderPreferences {
    bool sliders = true;
    bool numericInputs = true;
};
struct SliderParts {
    bool rail = false;         // the rail with its header and bounds
    bool numberField = false;  // the typed-number field (beside the rail, or beside the label alone)
};
SliderParts sliderParts(const std::optional<SliderPreferences>& preferences, bool sliderOnly);

// Range slider ---------------------------------------------------------------------------------------

enum class RangeThumb { low, high };

// The thumb a press at `value` moves: the nearer one (a tie goes to the low thumb); with both thumbs on
// one value, the high thumb above it and the low thumb at or below it.
RangeThumb nearestThumb(double low, double high, double value);

// The pair a pick of the active thumb makes, pushed against the other thumb so that low <= high; nothing
// when the pair stays the same. `low` and `high` are the clamped current ends.
std::optional<std::pair<double, double>> rangePick(double low, double high, RangeThumb thumb, double value);

// The ends of a range as shown: each clamped to the scale (a reversed pair stays reversed; a pick
// straightens it).
std::pair<double, double> rangeEnds(const SliderScale& scale, double low, double high);

// The whole scale is selected.
bool rangeIsAny(const SliderScale& scale, double low, double high);

// Which parts the range slider shows.
struct RangeSliderParts {
    bool sliders = true;           // the rail
    bool numericInputs = false;    // endpoints as number fields
    bool endpointsWanted = false;  // the endpoints show at all
    bool inputsBesideTrack = false;
};
RangeSliderParts rangeSliderParts(const std::optional<SliderPreferences>& preferences, bool collapsibleInputs,
                                  bool valueInputsOpened);

// The width of an endpoint beside the track: 27 % of the available width, within 60..104.
double rangeEndpointWidth(double availableWidth);

}  // namespace hv
