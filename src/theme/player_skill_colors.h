#pragma once
// The colours of player skill levels 1 to 20: a ramp from black through purples and reds to greens,
// lifted to lightness 0.72 for dark site themes and held at lightness 0.2 or below for light ones.
//
//   ui::Color fill = playerSkillColor(player.skills().passing().value(), HvThemeTokens::lightBaseInEffect());

#include <array>
#include <string_view>

#include "toolkit/painting/color.h"

namespace hv {

inline constexpr int playerSkillLevels = 20;

// The base colour texts, index 0 for level 1.
const std::array<std::string_view, playerSkillLevels>& playerSkillBaseColors();

// The two ramps, computed once on first use.
const std::array<ui::Color, playerSkillLevels>& darkPlayerSkillColors();
const std::array<ui::Color, playerSkillLevels>& lightPlayerSkillColors();

// The colour of a skill level on a light or dark site base: levels of 20 and more take the last
// colour; levels below 1 take the theme's muted text colour.
ui::Color playerSkillColor(int level, bool lightBase);

}  // namespace hv
