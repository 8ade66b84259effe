#include "src/design_system/painting/competition_surface.h"

#include <algorithm>
#include <cmath>

namespace hv {

bool labelCrowdsTitle(const LabelCrowdingWidths& w, double width) {
    const double titleMin = 64 + w.titleLongestWord;
    const double titleMax = 64 + w.title;
    const double labelWidth = std::max(72 + w.label, 112.0);
    double c = std::min(titleMax, width);
    if (c < titleMin - 0.000001) return true;
    const double overflow = c - 32 + labelWidth - width;
    if (overflow > 0.000001) {
        c -= overflow * titleMax / (labelWidth + titleMax);
        return c < titleMin - 0.000001;
    }
    return false;
}

bool stacksLabel(const CompetitionStacking& s, const LabelCrowdingWidths& widths) {
    if (!s.stackLabelOnPhones && !s.usesLabel) return false;
    const bool finite = std::isfinite(s.maxWidth);
    const double rounded = finite ? std::round(s.maxWidth - 32) : 0;
    if (s.usesLabel && s.classicInterface && finite && labelCrowdsTitle(widths, s.maxWidth)) return true;
    return s.stackLabelOnPhones && s.mobileWindow && rounded > 0 && rounded <= 500;
}

}  // namespace hv
