#pragma once
// The colour rules of the spectrum picker: "#RRGGBB" texts to hue, saturation and value and back, the
// pad's pick fractions and the picker's own copy of the colour. The picker edits an Hsv so that a hue
// chosen on a grey or black colour survives.
//
//   hsvFromHex("#FF8800");                    // Hsv{32, 1, 1}
//   hsvToHex(Hsv{.h = 32, .s = 1, .v = 1});   // "#FF8800"

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

struct Hsv {
    double h = 0;  // degrees, 0 to 360
    double s = 0;  // 0 to 1
    double v = 0;  // 0 to 1

    Hsv copyWith(std::optional<double> h = std::nullopt, std::optional<double> s = std::nullopt,
                 std::optional<double> v = std::nullopt) const;
    // For debugging: "Hsv(32, 1, 1)".
    std::string toString() const;
    friend bool operator==(const Hsv&, const Hsv&) = default;
};

// A script-style hexadecimal read: leading white space, an optional sign, then the longest run of hex
// digits of either case; NaN when there is no digit.
double parseHexLikeScript(std::string_view text);

// The colour of a "#RRGGBB" text (the "#" is optional). Nothing when the text is shorter than six
// characters after the "#" or a channel does not read as a number.
std::optional<Hsv> readHsvFromHex(std::string_view text);
// As readHsvFromHex, with black for an unreadable text.
Hsv hsvFromHex(std::string_view text);
// Always "#" and six upper-case hex digits: components out of range (or NaN) are held to their range
// before any channel becomes a whole number.
std::string hsvToHex(const Hsv& hsv);
// An opaque colour of a "#RRGGBB" text; black when the rest is not a hexadecimal number.
ui::Color colorFromHex(std::string_view text);

// A point on a pad of `width` x `height` as pick fractions, each within 0..1; with `strictBounds`,
// points more than 10 pixels outside the pad give nothing.
struct PadFractions {
    double x = 0;
    double y = 0;
    friend bool operator==(const PadFractions&, const PadFractions&) = default;
};
std::optional<PadFractions> padPickFractions(double x, double y, double width, double height, bool strictBounds);

// The picker's colour: what the user picked, kept while the owner echoes the text back.
class SpectrumPickerModel {
public:
    explicit SpectrumPickerModel(std::string_view value);

    const Hsv& hsv() const { return hsv_; }
    // A new value from the owner. Taken only when it differs (ignoring case) from the last text reported
    // or taken; an unreadable text keeps the colour shown.
    void takeValue(std::string_view value);
    // A pick on the saturation and value pad or on the hue strip; returns the text to report.
    std::string pickPad(PadFractions at);
    std::string pickHue(double xFraction);

private:
    std::string report(const Hsv& next);

    Hsv hsv_;
    std::string lastEmit_;
};

}  // namespace hv
