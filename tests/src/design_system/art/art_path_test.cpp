// The art-path language: what parses into which path, and the exact errors of malformed text.
#include "src/design_system/art/art_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/testing/recording_canvas.h"

namespace hv {
namespace {

using ui::Offset;

TEST(ArtPath, ValidTexts) {
    EXPECT_TRUE(parseArtPath("").isEmpty());
    EXPECT_TRUE(parseArtPath("   ").isEmpty());

    auto line = ui::pathContours(parseArtPath("M3.4 12.6L10.3 5.7"));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0], (std::vector<Offset>{{3.4, 12.6}, {10.3, 5.7}}));

    ui::Path quad = parseArtPath("M9 2.9L13.1 7L14.5 5.6L10.4 1.5Z");
    EXPECT_EQ(ui::pathContours(quad).size(), 1u);
    EXPECT_TRUE(quad.computeMetrics()[0].isClosed());

    // Leading points, signs, lower-case exponents, spaces anywhere between operands.
    auto numbers = ui::pathPoints(parseArtPath("M.83 -.26  L  1e2 3 L-1.5e-1 +2"));
    EXPECT_EQ(numbers, (std::vector<Offset>{{0.83, -0.26}, {100, 3}, {-0.15, 2}}));

    auto curves = ui::pathPoints(parseArtPath("M0 0C1 2 3 4 5 6Q7 8 9 10"));
    EXPECT_EQ(curves.back(), (Offset{9, 10}));
}

TEST(ArtPath, ShapesTakeLeftTopRightBottom) {
    ui::Path oval = parseArtPath("O2 4 12 8");
    EXPECT_EQ(oval.getBounds(), ui::Rect::fromLTRB(2, 4, 12, 8));
    EXPECT_EQ(parseArtPath("R1 2 3 4").getBounds(), ui::Rect::fromLTRB(1, 2, 3, 4));
    // Rounded corners of 2 across and 3 down: the corner point itself is outside.
    ui::Path rounded = parseArtPath("U0 0 10 10 2 3");
    EXPECT_FALSE(rounded.contains({0.2, 0.2}));
    EXPECT_TRUE(rounded.contains({0.2, 5}));
    EXPECT_TRUE(rounded.contains({2.5, 0.2}));
    EXPECT_FALSE(rounded.contains({0.5, 0.8}));  // inside a 2 x 2 corner, outside 2 x 3
}

TEST(ArtPath, ArcFlagsChooseTheArc) {
    // From (0, 5) to (10, 5) on a circle of radius 5: the clockwise arc passes above (y 0), the other
    // below (y 10); a flag is true for any number but zero.
    struct Case {
        const char* text;
        double expectedTop;
    };
    const Case cases[] = {{"M0 5A5 5 0 0 1 10 5", 0},
                          {"M0 5A5 5 0 0 0 10 5", 5},
                          {"M0 5A5 5 0 0 0.0 10 5", 5},
                          {"M0 5A5 5 0 0 2 10 5", 0},
                          {"M0 5A5 5 0 0 -1 10 5", 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(parseArtPath(c.text).getBounds().top, c.expectedTop, 1e-6) << c.text;
    // Large, counter-clockwise: most of the circle; small: a shallow bow.
    EXPECT_GT(parseArtPath("M2 2A2.3 2.3 0 1 0 4 2").getBounds().height(), 4);
    EXPECT_LT(parseArtPath("M2 2A2.3 2.3 0 0 0 4 2").getBounds().height(), 1);
}

TEST(ArtPath, FillRuleIsNonZeroEvenForOverlaps) {
    ui::Path p = parseArtPath("R0 0 10 10R2 2 8 8");
    EXPECT_EQ(p.fillType(), ui::PathFillType::nonZero);
    EXPECT_TRUE(p.contains({5, 5}));
}

TEST(ArtPath, Errors) {
    struct Case {
        const char* text;
        const char* message;
        std::string source;
        std::optional<std::size_t> offset;
    };
    const Case cases[] = {
        {"M1", "Missing art path number", "M1", 2},
        {"M1 L2 3", "Missing art path number", "M1 L2 3", 3},
        {"M1E2 3", "Missing art path number", "M1E2 3", 2},
        {"m1 2", "Unknown art path verb", "m1 2", 0},
        {"M1 2 3 4", "Unknown art path verb", "M1 2 3 4", 5},
        {"M1 2 \tL3 4", "Unknown art path verb", "M1 2 \tL3 4", 5},
        {"M1 2\tL3 4", "Invalid double", "2\t", std::nullopt},
        {"X", "Unknown art path verb", "X", 0},
        {"M1,2 3", "Invalid double", "1,2", std::nullopt},
        {"M1 2.3.4", "Invalid double", "2.3.4", std::nullopt},
        {"M- 2", "Invalid double", "-", std::nullopt},
        {"M1e 2", "Invalid double", "1e", std::nullopt},
    };
    for (const Case& c : cases) {
        try {
            parseArtPath(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ArtPathFormatError& e) {
            EXPECT_EQ(e.message(), c.message) << c.text;
            EXPECT_EQ(e.source(), c.source) << c.text;
            EXPECT_EQ(e.offset(), c.offset) << c.text;
        }
    }
}

TEST(ArtPath, ExponentMakesTheNumber) {
    EXPECT_EQ(ui::pathPoints(parseArtPath("M1e2 3")).front(), (Offset{100, 3}));
}

TEST(ArtPath, NumbersAndRadiiBeyondTheDoubleRange) {
    const std::string zeros(400, '0');
    // Too small for a double: zero. Too large: infinity, which a path leaves out.
    EXPECT_EQ(ui::pathPoints(parseArtPath("M0." + zeros + "1 2")), (std::vector<Offset>{{0, 2}}));
    EXPECT_TRUE(parseArtPath("M1" + zeros + " 2").isEmpty());
    EXPECT_TRUE(parseArtPath("M1e99999999999999999999 2").isEmpty());

    // From (0, 5) to (10, 5): radii far too small grow to the half circle over the chord; radii far too
    // large leave the chord itself.
    struct Case {
        const char* text;
        ui::Rect bounds;
    };
    const Case cases[] = {
        {"M0 5A1e-300 1e-300 0 0 1 10 5", ui::Rect::fromLTRB(0, 0, 10, 5)},
        {"M0 5A5e-324 5e-324 0 0 1 10 5", ui::Rect::fromLTRB(0, 0, 10, 5)},
        {"M0 5A1e-300 2e-300 90 0 1 10 5", ui::Rect::fromLTRB(0, 2.5, 10, 5)},
        {"M0 5A1e300 1e300 0 0 1 10 5", ui::Rect::fromLTRB(0, 5, 10, 5)},
        {"M0 5A1e300 1 0 0 1 10 5", ui::Rect::fromLTRB(0, 5, 10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ui::Rect bounds = parseArtPath(c.text).getBounds();
        EXPECT_NEAR(bounds.left, c.bounds.left, 1e-6);
        EXPECT_NEAR(bounds.top, c.bounds.top, 1e-6);
        EXPECT_NEAR(bounds.right, c.bounds.right, 1e-6);
        EXPECT_NEAR(bounds.bottom, c.bounds.bottom, 1e-6);
    }
}

}  // namespace
}  // namespace hv
