// Edge fades: which physical edges fade for a scroll position, and the mask's alpha profile.
#include "src/design_system/motion/edge_fade.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(EdgeFade, EdgesBehindWhichMoreThanOnePixelIsHidden) {
    struct Case {
        const char* name;
        double pixels, min, max, viewport;
        bool reversed;
        EdgeFadeEdges edges;
    };
    const Case cases[] = {
        {"fits its viewport", 0, 0, 1, 300, false, EdgeFadeEdges::none},
        {"at the start", 0, 0, 500, 300, false, EdgeFadeEdges::trailing},
        {"one pixel in", 1, 0, 500, 300, false, EdgeFadeEdges::trailing},
        {"scrolled", 2, 0, 500, 300, false, EdgeFadeEdges::both},
        {"at the end", 500, 0, 500, 300, false, EdgeFadeEdges::leading},
        {"right to left at its start", 0, 0, 500, 300, true, EdgeFadeEdges::leading},
        {"no viewport", 10, 0, 500, 0, false, EdgeFadeEdges::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edgeFadeEdgesOf(c.pixels, c.min, c.max, c.viewport, c.reversed), c.edges) << c.name;
    }
    EXPECT_EQ(edgeFadeEdgesShown({.enabled = false}, EdgeFadeEdges::both), EdgeFadeEdges::none);
    EXPECT_EQ(edgeFadeEdgesShown({.fadeLeading = false}, EdgeFadeEdges::both), EdgeFadeEdges::trailing);
    EXPECT_EQ(edgeFadeEdgesShown({.fadeLeading = false}, EdgeFadeEdges::leading), EdgeFadeEdges::none);
    EXPECT_EQ(edgeFadeEdgesShown({.mode = EdgeFadeMode::fixed, .edges = EdgeFadeEdges::both}, EdgeFadeEdges::none),
              EdgeFadeEdges::both);
}

TEST(EdgeFade, MaskStopsKeepTheLeadingRampWhole) {
    const auto ramp = [](double length) { return EdgeFadeRamp::create(length); };
    using Stops = std::vector<EdgeFadeStop>;
    EXPECT_EQ(edgeFadeMaskStops(100, ramp(32), std::nullopt), (Stops{{0, 0}, {0.32, 1}, {1, 1}}));
    EXPECT_EQ(edgeFadeMaskStops(100, std::nullopt, ramp(25)), (Stops{{0, 1}, {0.75, 1}, {1, 0}}));
    EXPECT_EQ(edgeFadeMaskStops(50, ramp(32), ramp(32)), (Stops{{0, 0}, {0.64, 1}, {0.64, 1}, {1, 0}}))
        << "overlapping ramps: the trailing one is compressed";
    EXPECT_EQ(edgeFadeMaskStops(20, ramp(32), std::nullopt), (Stops{{0, 0}, {1, 20.0 / 32}}))
        << "a leading ramp longer than the extent ends part way";
    EXPECT_TRUE(edgeFadeMaskStops(0, ramp(32), ramp(32)).empty());
    EXPECT_TRUE(edgeFadeMaskStops(100, std::nullopt, std::nullopt).empty());
    EXPECT_FALSE(ramp(0)) << "a size of 0 makes no ramp, so no mask";
}

}  // namespace
}  // namespace hv
