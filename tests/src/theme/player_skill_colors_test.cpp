// The skill level ramps on dark and light site themes.

#include "src/theme/player_skill_colors.h"

#include <gtest/gtest.h>

#include "src/theme/colors.h"

namespace hv {
namespace {

TEST(PlayerSkillColors, RampsLiftOrHoldTheBaseColours) {
    EXPECT_EQ(darkPlayerSkillColors().front(), ui::Color(0xFFB8B8B8));  // #000000 lifted
    EXPECT_EQ(darkPlayerSkillColors().back(), ui::Color(0xFF7BF5BC));   // #0EB366 lifted
    EXPECT_EQ(lightPlayerSkillColors().front(), ui::Color(0xFF000000));
    EXPECT_EQ(lightPlayerSkillColors().back(), ui::Color(0xFF075F36));
}

TEST(PlayerSkillColors, LevelsOutsideTheRampAreClampedOrMuted) {
    HvThemeTokens::reset();
    EXPECT_EQ(playerSkillColor(1, false), darkPlayerSkillColors()[0]);
    EXPECT_EQ(playerSkillColor(20, true), lightPlayerSkillColors()[19]);
    EXPECT_EQ(playerSkillColor(27, false), darkPlayerSkillColors()[19]);
    EXPECT_EQ(playerSkillColor(0, false), ui::Color(0xFF808080));
    EXPECT_EQ(playerSkillColor(-4, true), ui::Color(0xFF808080));
}

}  // namespace
}  // namespace hv
