#include "src/theme/player_skill_colors.h"

#include <algorithm>

#include "src/theme/color_helpers.h"
#include "src/theme/colors.h"

namespace hv {

const std::array<std::string_view, playerSkillLevels>& playerSkillBaseColors() {
    static constexpr std::array<std::string_view, playerSkillLevels> base = {
        "#000000", "#121263", "#221385", "#30139F", "#700BA2", "#910B9D", "#AD0B88",
        "#B70B5A", "#9C0B32", "#A70B00", "#BD2600", "#CB3100", "#D93C00", "#DB6E04",
        "#E5A64B", "#AC860A", "#8E9800", "#498E00", "#0EAE28", "#0EB366",
    };
    return base;
}

const std::array<ui::Color, playerSkillLevels>& darkPlayerSkillColors() {
    static const std::array<ui::Color, playerSkillLevels> ramp = [] {
        std::array<ui::Color, playerSkillLevels> colors{};
        for (std::size_t i = 0; i < colors.size(); ++i) {
            colors[i] = hexColorOrBlack(ensureMinLightness(playerSkillBaseColors()[i], 0.72));
        }
        return colors;
    }();
    return ramp;
}

const std::array<ui::Color, playerSkillLevels>& lightPlayerSkillColors() {
    static const std::array<ui::Color, playerSkillLevels> ramp = [] {
        std::array<ui::Color, playerSkillLevels> colors{};
        for (std::size_t i = 0; i < colors.size(); ++i) {
            HexTone tone = HexTone::parse(playerSkillBaseColors()[i]).value_or(HexTone{});
            tone.lightness = std::min(tone.lightness, 0.2);
            colors[i] = hexColorOrBlack(tone.toHex());
        }
        return colors;
    }();
    return ramp;
}

ui::Color playerSkillColor(int level, bool lightBase) {
    if (level < 1) return HvColors::textMuted;
    const auto& ramp = lightBase ? lightPlayerSkillColors() : darkPlayerSkillColors();
    return ramp[static_cast<std::size_t>(std::min(level, playerSkillLevels) - 1)];
}

}  // namespace hv
