#pragma once
// The fixed text styles that feature views build HvText with (all "RedHatDisplay"; tabular figures where
// numbers must line up). The line limits, upper-casing and alignment these texts use are HvText
// settings; the comments name them.
//
//   ui::make<HvText>({.data = caption, .style = weeklyRecapCaptionStyle(), .uppercase = true});

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/painting/text_style.h"

namespace hv {

// Coach launcher caption (one line): 600, 12, the textPrimary token.
ui::TextStyle coachLauncherCaptionStyle();
// Weekly recap figure: 800, 18, tabular.
ui::TextStyle weeklyRecapFigureStyle(ui::Color color);
// Weekly recap headline figure: 800, 34, tabular, line height 40 / 34.
ui::TextStyle weeklyRecapHeadlineFigureStyle(ui::Color color);
// Weekly recap caption (upper-cased): 700, 12, the textSecondary token, letter spacing 0.5.
ui::TextStyle weeklyRecapCaptionStyle();
// Phone box score caption: 700, 12, the scheme's textPrimary.
ui::TextStyle phoneBoxScoreCaptionStyle(const HvColorScheme& scheme);
// Conference pair standings cell (one line, centred): 600, 10 at phone table density else 12, tabular.
ui::TextStyle conferencePairCellStyle(const HvColorScheme& scheme, bool phoneDensity);
// The "today" label of schedules: 800, 8, letter spacing 0.6, in the (readable) colour given.
ui::TextStyle scheduleTodayLabelStyle(ui::Color readableColor);
// Table cell text (at most 2 lines): 600 when numeric else 500; the given size, else 11 at phone
// density and 12 otherwise; textMuted when muted else textPrimary; tabular when numeric.
ui::TextStyle tableCellTextStyle(const HvColorScheme& scheme, bool numeric, bool muted, bool phoneDensity,
                                 std::optional<double> size = std::nullopt);

}  // namespace hv
