// Derived values over hostile numbers: every result is defined (saturated or clamped), never an
// overflow, an out-of-range conversion or a loop as long as the number.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "src/api/models/competition_shaping.h"
#include "src/api/models/match_analysis.g.h"
#include "src/api/models/match_chunk_rules.h"
#include "src/api/models/match_rules.h"
#include "src/api/models/team.g.h"

namespace hv {
namespace {

using ui::Json;
constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();

TEST(DerivedValues, HostileNumbersSaturate) {
    const auto winsNeeded = [](const char* bestOf) {
        return MatchStakes::fromJson(Json::parse(std::string(R"({"bestOf": )") + bestOf + "}")).winsNeeded();
    };
    EXPECT_EQ(winsNeeded("1e300"), maxInt);
    EXPECT_EQ(winsNeeded("18446744073709551615"), maxInt);
    EXPECT_EQ(winsNeeded("-1e300"), minInt + 1);

    const MatchShotSplit huge({.made = maxInt, .attempts = maxInt, .points = minInt});
    const MatchShotSplit sum = huge + MatchShotSplit({.made = 1, .attempts = maxInt, .points = -1});
    EXPECT_EQ(sum.made(), maxInt);
    EXPECT_EQ(sum.attempts(), maxInt);
    EXPECT_EQ(sum.points(), minInt);

    const TeamHq3dArena arena = TeamHq3dArena::fromArenaJson(Json::parse(
        R"({"courtside": 9223372036854775807, "luxuryBox": 9223372036854775807, "bleachers": 1})"));
    EXPECT_EQ(arena.capacity(), JsNum(maxInt));

    EXPECT_EQ(formatGameClock(JsNum(1e300)), formatGameClock(JsNum(9.3e18)));
    EXPECT_EQ(formatGameClock(JsNum(1e300)), "153722867280912930:07");
    EXPECT_EQ(formatGameClock(JsNum(-1e300)), "0:00");

    EXPECT_EQ(pyramidIndexOfDivision(5), 85);
    EXPECT_EQ(pyramidIndexOfDivision(maxInt), 21 + 64 * (static_cast<double>(maxInt) - 4));
}

}  // namespace
}  // namespace hv
