#pragma once
// The measures of the hub header: which layout a window gets, the columns of the facts block, the
// minimum height of the primary block and the widths of the action labels. The header views lay out
// with these numbers.
//
//   hubHeaderFactColumns(500, 1.0, 4);   // {.columns = 3, .factWidth = 158.67}

#include <optional>

namespace hv {

// Below this window width the mobile header takes the header's place.
inline constexpr double kHubHeaderMobileBelow = 1024;
// Below this header width the facts stack under the title.
inline constexpr double kHubHeaderStackBelow = 760;

inline bool hubHeaderUsesMobileLayout(double windowWidth) { return windowWidth < kHubHeaderMobileBelow; }
inline bool hubHeaderStacksFacts(double headerWidth) { return headerWidth < kHubHeaderStackBelow; }

// The facts flow in columns of at least 140 scaled pixels, at most one per fact, with 12 between them.
struct HubHeaderFactColumns {
    int columns = 0;
    double factWidth = 0;
};
HubHeaderFactColumns hubHeaderFactColumns(double width, double textScale, int factCount);

// What the minimum height of the primary block (crest, title, subtitle, badges) depends on.
struct HubHeaderHeightInputs {
    bool small = false;    // compact or dense: title 16 instead of 22
    bool compact = false;  // only the title line counts
    std::optional<double> titleMinHeight = std::nullopt;
    bool hasEyebrow = false;
    bool hasSubtitle = false;  // a subtitle text or view is given
    bool reserveSubtitle = false;
    int subtitleMaxLines = 1;
    bool hasBadges = false;
    bool reserveBadges = false;
    double textScale = 1;
};
double hubHeaderPrimaryMinHeight(const HubHeaderHeightInputs& inputs);

// The actions row within a width budget: each of the `labelled` actions gets this label width (none:
// unbounded, when no action shows its label); a trailing view gets at most `trailingMaxWidth`.
struct HubHeaderActionWidths {
    std::optional<double> labelWidth;
    double trailingMaxWidth = 0;
};
HubHeaderActionWidths hubHeaderActionWidths(double budget, int actions, bool hasMenu, int labelled);

}  // namespace hv
