#include "src/screens/match/match_side_colors.h"

#include <cmath>

#include "src/theme/color_helpers.h"

namespace hv {
namespace {

// The distance two colours need to be told apart on the court and the scoreboard (RGB space, 0 to 441).
constexpr double kMinimumDifference = 110;

struct Candidate {
    std::string hex;
    RgbChannels rgb;
};

std::vector<Candidate> readable(const std::vector<std::optional<std::string>>& candidates) {
    std::vector<Candidate> out;
    for (const auto& text : candidates) {
        if (!text) continue;
        if (std::optional<RgbChannels> rgb = parseRgbChannels(*text)) {
            out.push_back({colorToHex(ui::Color::fromARGB(255, static_cast<int>(rgb->red), static_cast<int>(rgb->green), static_cast<int>(rgb->blue))), *rgb});
        }
    }
    return out;
}

double difference(const RgbChannels& a, const RgbChannels& b) {
    const double dr = a.red - b.red;
    const double dg = a.green - b.green;
    const double db = a.blue - b.blue;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

std::string upperHex(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SidePair<std::string> matchSideColors(const std::vector<std::optional<std::string>>& homeCandidates,
                                      const std::vector<std::optional<std::string>>& awayCandidates) {
    const std::vector<Candidate> home = readable(homeCandidates);
    const std::vector<Candidate> away = readable(awayCandidates);
    if (!home.empty() && !away.empty()) {
        const std::size_t maxSum = home.size() + away.size() - 2;
        for (std::size_t sum = 0; sum <= maxSum; ++sum) {
            for (std::size_t h = 0; h <= sum && h < home.size(); ++h) {
                const std::size_t a = sum - h;
                if (a >= away.size()) continue;
                if (difference(home[h].rgb, away[a].rgb) >= kMinimumDifference) {
                    return {.away = upperHex(away[a].hex), .home = upperHex(home[h].hex)};
                }
            }
        }
    }
    std::string homeColor = home.empty() ? kOrangeHex : upperHex(home.front().hex);
    std::string awayColor = away.empty() ? kOrangeHex : upperHex(away.front().hex);
    // Too close: the lighter one lightens and the darker one darkens.
    const std::optional<HexTone> h = HexTone::parse(homeColor);
    const std::optional<HexTone> a = HexTone::parse(awayColor);
    const bool homeLighter = h && a && h->lightness >= a->lightness;
    return {.away = separateSideTone(awayColor, homeLighter ? 0 : 1),
            .home = separateSideTone(homeColor, homeLighter ? 1 : 0)};
}

}  // namespace hv
