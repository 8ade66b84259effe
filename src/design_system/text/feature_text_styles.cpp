#include "src/design_system/text/feature_text_styles.h"

#include "src/theme/colors.h"

namespace hv {

namespace {

ui::TextStyle rhd(ui::FontWeight weight, double size, std::optional<ui::Color> color, bool tabular = false) {
    ui::TextStyle s{.color = color, .fontFamily = "RedHatDisplay", .fontSize = size, .fontWeight = weight};
    if (tabular) s.fontFeatures = std::vector<ui::FontFeature>{ui::FontFeature::tabularFigures()};
    return s;
}

}  // namespace

ui::TextStyle coachLauncherCaptionStyle() {
    return rhd(ui::FontWeight::w600, 12, ui::Color(HvColors::textPrimary));
}

ui::TextStyle weeklyRecapFigureStyle(ui::Color color) {
    return rhd(ui::FontWeight::w800, 18, color, true);
}

ui::TextStyle weeklyRecapHeadlineFigureStyle(ui::Color color) {
    ui::TextStyle s = rhd(ui::FontWeight::w800, 34, color, true);
    s.height = 40.0 / 34.0;
    return s;
}

ui::TextStyle weeklyRecapCaptionStyle() {
    ui::TextStyle s = rhd(ui::FontWeight::w700, 12, ui::Color(HvColors::textSecondary));
    s.letterSpacing = 0.5;
    return s;
}

ui::TextStyle phoneBoxScoreCaptionStyle(const HvColorScheme& scheme) {
    return rhd(ui::FontWeight::w700, 12, scheme.textPrimary);
}

ui::TextStyle conferencePairCellStyle(const HvColorScheme& scheme, bool phoneDensity) {
    return rhd(ui::FontWeight::w600, phoneDensity ? 10 : 12, scheme.textPrimary, true);
}

ui::TextStyle scheduleTodayLabelStyle(ui::Color readableColor) {
    ui::TextStyle s = rhd(ui::FontWeight::w800, 8, readableColor);
    s.letterSpacing = 0.6;
    return s;
}

ui::TextStyle tableCellTextStyle(const HvColorScheme& scheme, bool numeric, bool muted, bool phoneDensity,
                                 std::optional<double> size) {
    return rhd(numeric ? ui::FontWeight::w600 : ui::FontWeight::w500, size.value_or(phoneDensity ? 11 : 12),
               muted ? scheme.textMuted : scheme.textPrimary, numeric);
}

}  // namespace hv
