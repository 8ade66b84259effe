#include "src/components/common/slider_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SliderValues, ClampAndFraction) {
    const SliderScale scale{.min = 10, .max = 20, .step = 1};
    EXPECT_EQ(sliderClamp(scale, 5), 10);
    EXPECT_EQ(sliderClamp(scale, 25), 20);
    EXPECT_TRUE(std::isnan(sliderClamp(scale, kNaN)));
    EXPECT_EQ(sliderClamp({.min = 20, .max = 10, .step = 1}, 15), 10);  // reversed bounds clamp to max
    EXPECT_EQ(sliderFraction(scale, 15), 0.5);
    EXPECT_EQ(sliderFraction(scale, 99), 1);
    EXPECT_EQ(sliderFraction({.min = 5, .max = 5, .step = 1}, 5), 0);
    EXPECT_EQ(sliderFraction({.min = 20, .max = 10, .step = 1}, 15), 0);
}

TEST(SliderValues, PointerPositionsSnapToSteps) {
    struct Case {
        const char* name;
        SliderScale scale;
        double x, width, expected;
    };
    const Case cases[] = {
        {"quarter of the rail", {0, 100, 5}, 56, 212, 25},
        {"a half step rounds up", {0, 100, 5}, 51, 212, 25},
        {"left of the inset", {0, 100, 5}, -40, 212, 0},
        {"right of the rail", {0, 100, 5}, 500, 212, 100},
        {"rail of 12 pixels", {0, 100, 5}, 10, 12, 0},
        {"rail narrower than the insets", {3, 100, 5}, 10, 4, 3},
        {"empty scale", {7, 7, 1}, 150, 212, 7},
        {"fractional step", {0.5, 3, 0.1}, 106, 212, 1.8},
        {"step past max is clamped", {0, 10, 4}, 206, 212, 10},
        {"zero step never snaps", {2, 10, 0}, 106, 212, 2},
        {"negative step never snaps", {2, 10, -1}, 106, 212, 2},
        {"NaN step never snaps", {2, 10, kNaN}, 106, 212, 2},
        {"NaN position", {2, 10, 1}, kNaN, 212, 2},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(trackValueAt(c.scale, c.x, c.width), c.expected) << c.name;
}

TEST(SliderValues, PicksReportStartsAndChangedMovesOnly) {
    TrackPicks picks;
    EXPECT_EQ(picks.pick(25, true), 25);
    EXPECT_EQ(picks.pick(25, false), std::nullopt);  // moving within one step
    EXPECT_EQ(picks.pick(30, false), 30);
    EXPECT_EQ(picks.pick(30, true), 30);  // a new gesture always reports
    const SliderScale scale{0, 100, 5};
    EXPECT_EQ(sliderChange(scale, 25, 25), std::nullopt);  // pressing on the current value
    EXPECT_EQ(sliderChange(scale, 140, 100), std::nullopt);  // the shown value is the clamped one
    EXPECT_EQ(sliderChange(scale, 25, 30), 30);
}

TEST(SliderValues, TextsAndAccessibilitySteps) {
    EXPECT_EQ(sliderValueText(2.0), "2");
    EXPECT_EQ(sliderValueText(1.5), "1.5");
    EXPECT_EQ(sliderValueText(5, true), "05");
    EXPECT_EQ(sliderValueText(45, true), "45");
    const SliderScale minutes{0, 55, 5};
    auto steps = sliderAccessibilitySteps(minutes, 5, true, true);
    EXPECT_EQ(steps.increasedValue, "10");
    EXPECT_EQ(steps.decreasedValue, "00");
    steps = sliderAccessibilitySteps(minutes, 55, true, false);
    EXPECT_EQ(steps.increasedValue, std::nullopt);
    EXPECT_EQ(steps.decreasedValue, "50");
    steps = sliderAccessibilitySteps(minutes, 0, true, false);
    EXPECT_EQ(steps.decreasedValue, std::nullopt);
    steps = sliderAccessibilitySteps(minutes, 20, false, false);
    EXPECT_EQ(steps.increasedValue, std::nullopt);
    EXPECT_EQ(steps.decreasedValue, std::nullopt);
}

TEST(SliderValues, TypedNumbers) {
    const SliderScale speed{0.5, 3, 0.1};
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1,5", 1.5}, {" 2.04 ", 2.0}, {"0.55", 0.6}, {"3", 3}, {"7", std::nullopt}, {"0.4", std::nullopt},
        {"-", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt}, {"1e400", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x2", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = sliderTypedValue(speed, c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
        if (value) {
            EXPECT_NEAR(*value, *c.expected, 1e-9) << c.text;
        }
    }
    EXPECT_EQ(sliderTypedValue({2, 10, 0}, "7"), 2);  // no step: never snaps, reports min
    EXPECT_EQ(sliderTypedValue({2, 10, 0}, "70"), std::nullopt);
}

TEST(SliderValues, PreferencesDecideTheParts) {
    struct Case {
        const char* name;
        std::optional<SliderPreferences> preferences;
        bool sliderOnly, rail, numberField;
    };
    const Case cases[] = {
        {"no preferences in scope", std::nullopt, false, true, false},
        {"both on", SliderPreferences{true, true}, false, true, true},
        {"both on, slider only", SliderPreferences{true, true}, true, true, false},
        {"sliders only", SliderPreferences{true, false}, false, true, false},
        {"sliders off", SliderPreferences{false, false}, false, false, true},
        {"sliders off, slider only", SliderPreferences{false, true}, true, false, false},
    };
    for (const Case& c : cases) {
        const SliderParts parts = sliderParts(c.preferences, c.sliderOnly);
        EXPECT_EQ(parts.rail, c.rail) << c.name;
        EXPECT_EQ(parts.numberField, c.numberField) << c.name;
    }
}

TEST(RangeSliderValues, ThumbChoiceAndPushing) {
    EXPECT_EQ(nearestThumb(20, 40, 30), RangeThumb::low);  // exactly between
    EXPECT_EQ(nearestThumb(20, 40, 31), RangeThumb::high);
    EXPECT_EQ(nearestThumb(30, 30, 31), RangeThumb::high);
    EXPECT_EQ(nearestThumb(30, 30, 30), RangeThumb::low);
    EXPECT_EQ(nearestThumb(30, 30, 10), RangeThumb::low);
    // The low thumb dragged past the high one stops at it; nothing while the pair stays the same.
    EXPECT_EQ(rangePick(20, 40, RangeThumb::low, 55), (std::pair<double, double>{40, 40}));
    EXPECT_EQ(rangePick(40, 40, RangeThumb::low, 60), std::nullopt);
    EXPECT_EQ(rangePick(20, 40, RangeThumb::high, 10), (std::pair<double, double>{20, 20}));
    EXPECT_EQ(rangePick(20, 40, RangeThumb::high, 45), (std::pair<double, double>{20, 45}));
    // A reversed pair given by the owner comes back ordered.
    for (RangeThumb thumb : {RangeThumb::low, RangeThumb::high}) {
        for (double v : {0.0, 50.0, 100.0}) {
            const auto next = rangePick(80, 20, thumb, v);
            if (next) {
                EXPECT_LE(next->first, next->second);
            }
        }
    }
}

TEST(RangeSliderValues, EndsPartsAndWidths) {
    const SliderScale ranks{0, 1000, 100};
    EXPECT_EQ(rangeEnds(ranks, -50, 1200), (std::pair<double, double>{0, 1000}));
    EXPECT_TRUE(rangeIsAny(ranks, -50, 1200));
    EXPECT_FALSE(rangeIsAny(ranks, 0, 900));
    const auto defaults = rangeSliderParts(std::nullopt, false, false);
    EXPECT_TRUE(defaults.sliders);
    EXPECT_FALSE(defaults.numericInputs);
    EXPECT_TRUE(defaults.endpointsWanted);
    EXPECT_FALSE(defaults.inputsBesideTrack);
    const auto collapsed = rangeSliderParts(SliderPreferences{true, false}, true, false);
    EXPECT_FALSE(collapsed.endpointsWanted);
    EXPECT_TRUE(rangeSliderParts(SliderPreferences{true, false}, true, true).endpointsWanted);
    const auto slidersOff = rangeSliderParts(SliderPreferences{false, false}, true, false);
    EXPECT_FALSE(slidersOff.sliders);
    EXPECT_TRUE(slidersOff.numericInputs);
    EXPECT_TRUE(slidersOff.endpointsWanted);
    EXPECT_FALSE(slidersOff.inputsBesideTrack);
    EXPECT_TRUE(rangeSliderParts(SliderPreferences{true, true}, true, false).inputsBesideTrack);
    EXPECT_EQ(rangeEndpointWidth(100), 60);
    EXPECT_DOUBLE_EQ(rangeEndpointWidth(300), 81);
    EXPECT_EQ(rangeEndpointWidth(1000), 104);
    EXPECT_EQ(rangeEndpointWidth(std::numeric_limits<double>::infinity()), 104);
    EXPECT_EQ(rangeEndpointWidth(kNaN), 60);
}

}  // namespace
}  // namespace hv
