#pragma once
// The layout decisions of the competition section panel: whether its header label moves into the body
// because it would crowd the title. The panel itself is composed by the panel subsystem; these are the
// rules it follows.

namespace hv {

// Measured widths, in logical pixels, of the upper-cased texts in their header styles.
struct LabelCrowdingWidths {
    // The title's longest word and the whole title (second text style).
    double titleLongestWord = 0;
    double title = 0;
    // The whole label (fifth text style).
    double label = 0;
};

// Whether the label crowds the title in a column `width` wide.
bool labelCrowdsTitle(const LabelCrowdingWidths& widths, double width);

struct CompetitionStacking {
    // Not hidden, with an icon and a non-empty label.
    bool usesLabel = false;
    bool stackLabelOnPhones = false;
    bool classicInterface = false;
    bool mobileWindow = false;
    // The incoming maximum width (infinite when unbounded).
    double maxWidth = 0;
};

// Whether the label is stacked above the body.
bool stacksLabel(const CompetitionStacking& s, const LabelCrowdingWidths& widths);

}  // namespace hv
