// The performance profile: the stored preference, the effect tier it publishes, and the uses of the
// tier in the club city's atmosphere; the build's platform name and stamp.

#include "src/platform/performance_profile.h"

#include <gtest/gtest.h>

#include <regex>

#include "src/platform/build_info.h"

namespace hv {
namespace {

TEST(PerformanceProfile, ThePreferenceSetsThePublishedTier) {
    struct Case {
        std::optional<std::string> stored;
        bool softwareRenderer;
        PerformanceTier tier;
    };
    const Case cases[] = {
        {std::nullopt, false, PerformanceTier::high}, {"", false, PerformanceTier::high},
        {"turbo", false, PerformanceTier::high},      {"auto", false, PerformanceTier::high},
        {"medium", false, PerformanceTier::medium},   {"low", false, PerformanceTier::low},
        {"high", false, PerformanceTier::high},       {"high", true, PerformanceTier::low},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        MemoryKeyValueStore store;
        if (c.stored) store.values[PerformanceProfile::kKey] = *c.stored;
        HvEffects::tier().setValue(PerformanceTier::high);
        PerformanceProfile profile(store, c.softwareRenderer);
        EXPECT_EQ(profile.effectiveTier(), c.tier);
        EXPECT_EQ(HvEffects::tier().value(), c.tier);  // published as soon as the profile exists
        EXPECT_EQ(HvEffects::softwareRendering().value(), c.softwareRenderer);
    }
    HvEffects::softwareRendering().setValue(false);
}

TEST(PerformanceProfile, TheCityAtmosphereFollowsTheTier) {
    EXPECT_EQ(ambientFramesPerSecond(PerformanceTier::medium), 15);
    EXPECT_EQ(ambientFramesPerSecond(PerformanceTier::high), 30);
    EXPECT_EQ(ambientFramesPerSecond(PerformanceTier::low), 30);
    EXPECT_EQ(atmosphereMistStrength(PerformanceTier::low, false, std::nullopt), 0.0);
    EXPECT_EQ(atmosphereMistStrength(PerformanceTier::low, false, 0.4), 0.4);
    EXPECT_EQ(atmosphereMistStrength(PerformanceTier::high, true, 0.4), 0.0);
    EXPECT_EQ(atmosphereMistStrength(PerformanceTier::medium, false, std::nullopt), std::nullopt);
}

TEST(BuildInfo, PlatformAndStamp) {
    EXPECT_TRUE(platformName() == "windows" || platformName() == "linux" || platformName() == "macos");
    const std::regex stamp("[0-9a-f]{10} \u00B7 \\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z");
    EXPECT_TRUE(std::regex_match(std::string(buildStamp()), stamp)) << buildStamp();
}

}  // namespace
}  // namespace hv
