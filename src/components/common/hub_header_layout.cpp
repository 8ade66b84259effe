#include "src/components/common/hub_header_layout.h"

#include <algorithm>
#include <cmath>

namespace hv {

HubHeaderFactColumns hubHeaderFactColumns(double width, double textScale, int factCount) {
    if (factCount <= 0) return {};
    // The count is limited while still a floating number: an unbounded or NaN width, or a text scale
    // of zero, would otherwise reach the integer conversion out of range.
    double columns = std::floor(width / (textScale * 140));
    if (!(columns >= 1)) columns = 1;  // also NaN
    if (columns > factCount) columns = factCount;
    const int count = static_cast<int>(columns);
    const double factWidth = (width - (count - 1) * 12.0) / count;
    return {count, factWidth};
}

double hubHeaderPrimaryMinHeight(const HubHeaderHeightInputs& in) {
    const double scale = in.textScale;
    double height = (in.small ? 16 : 22) * scale * 1.1;
    if (in.titleMinHeight && *in.titleMinHeight > height) height = *in.titleMinHeight;
    int lines = 1;
    if (!in.compact) {
        if (in.hasEyebrow) {
            height += 10 * scale * 1.4;
            ++lines;
        }
        if (in.reserveSubtitle || in.hasSubtitle) {
            height += 12 * scale * 1.25 * in.subtitleMaxLines;
            ++lines;
        }
        if (in.reserveBadges || in.hasBadges) {
            height += 28 * scale;
            ++lines;
        }
    }
    height += 2.0 * (lines - 1);
    return std::max(height, in.small ? 44.0 : 76.0);
}

HubHeaderActionWidths hubHeaderActionWidths(double budget, int actions, bool hasMenu, int labelled) {
    const int buttons = actions + (hasMenu ? 1 : 0);
    HubHeaderActionWidths widths;
    if (labelled > 0) widths.labelWidth = std::max(44.0, (budget - (buttons - labelled) * 48.0) / labelled);
    widths.trailingMaxWidth = std::max(1.0, budget - buttons * 48.0 - buttons * 4.0);
    return widths;
}

}  // namespace hv
