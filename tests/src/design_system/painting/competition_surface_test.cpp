// When the competition panel moves its label into the body.
#include "src/design_system/painting/competition_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hv {
namespace {

TEST(CompetitionSurface, LabelCrowdsTheTitle) {
    struct Case {
        const char* name;
        LabelCrowdingWidths widths;
        double width;
        bool crowds;
    };
    const Case cases[] = {
        // A long single word cannot shrink below its own width.
        {"long word in a narrow column", {250, 250, 60}, 300, true},
        {"short title and label fit", {40, 80, 30}, 600, false},
        // Title 64 + 200 wide, label 112: the title gives way in proportion and still fits its words.
        {"shared shrinking keeps the words", {60, 200, 20}, 330, false},
        {"shared shrinking breaks a word", {186, 200, 80}, 330, true},
    };
    for (const Case& c : cases) EXPECT_EQ(labelCrowdsTitle(c.widths, c.width), c.crowds) << c.name;
}

TEST(CompetitionSurface, StacksOnNarrowPhonesOrWhenCrowdedInTheClassicLayout) {
    const LabelCrowdingWidths crowded{250, 250, 60};
    EXPECT_TRUE(stacksLabel({.usesLabel = true, .classicInterface = true, .maxWidth = 300}, crowded));
    EXPECT_FALSE(stacksLabel({.usesLabel = true, .classicInterface = false, .maxWidth = 300}, crowded));
    // A 600 px phone column is 568 after its margins: not stacked; 500 and below is.
    EXPECT_FALSE(stacksLabel({.stackLabelOnPhones = true, .mobileWindow = true, .maxWidth = 600}, {}));
    EXPECT_TRUE(stacksLabel({.stackLabelOnPhones = true, .mobileWindow = true, .maxWidth = 532}, {}));
    EXPECT_FALSE(stacksLabel({.stackLabelOnPhones = true, .mobileWindow = true, .maxWidth = INFINITY}, {}));
    EXPECT_FALSE(stacksLabel({.stackLabelOnPhones = true, .mobileWindow = false, .maxWidth = 400}, {}));
}

}  // namespace
}  // namespace hv
