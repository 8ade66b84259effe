#pragma once
// Internal to the text engine: the QFont of a resolved style and the font measurements the paragraph
// needs (line metrics as ratios of the font size, advances of single characters), cached until the font
// database changes.

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

namespace ui::text_internal {

// Metrics of a font as multiples of its pixel size (ascent and descent positive).
struct FontRatios {
    double ascent = 0.8;
    double descent = 0.2;
    double lineGap = 0;
    double underlinePosition = 0.1;  // below the baseline
    double lineThickness = 0.05;
    double strikeOutPosition = 0.3;  // above the baseline
};

// The metrics of the font Qt picks first for these families, weight and slant.
const FontRatios& fontRatios(const QStringList& families, int weight, bool italic);

// The advance of `text` laid out alone in `font` (design metrics, no wrapping).
double textAdvance(const QFont& font, const QString& text);

// Advances of the digits 0-9 in `font`.
const std::array<double, 10>& digitAdvances(const QFont& font);

}  // namespace ui::text_internal
