#include "src/api/models/match_analysis_view.h"

#include <algorithm>

#include "src/api/models/json_readers.h"

namespace hv {
namespace {

std::string trimmed(std::string_view s) {
    return std::string(trimUnicodeSpace(s));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

AnalysisSideView sideView(const MatchAnalysis& analysis, std::int64_t index, const AnalysisSideInput& input) {
    AnalysisSideView view;
    view.color = analysisSideColor(input.colorText);
    view.side = analysis.find(index).value_or(MatchAnalysisSide());
    view.opponent = analysis.find(1 - index).value_or(MatchAnalysisSide());
    for (const MatchPlayerStats& stats : input.players)
        view.names[stats.player().id()] = analysisPlayerOf(stats.player());
    view.impact = playerImpactRows(input.players);
    return view;
}

}  // namespace

AnalysisPlayer analysisPlayerOf(const MatchPlayerStatsPlayer& player) {
    return AnalysisPlayer{trimmed(player.firstName() + " " + player.lastName()),
                          player.lastName().empty() ? player.firstName() : player.lastName()};
}

std::optional<std::string> positionAbbreviation(const std::optional<std::string>& position) {
    if (!position) return std::nullopt;
    if (*position == "PointGuard") return "PG";
    if (*position == "ShootingGuard") return "SG";
    if (*position == "SmallForward") return "SF";
    if (*position == "PowerForward") return "PF";
    if (*position == "Center") return "C";
    return std::nullopt;
}

std::vector<PlayerImpactRow> playerImpactRows(const std::vector<MatchPlayerStats>& players) {
    std::vector<PlayerImpactRow> rows;
    for (const MatchPlayerStats& p : players) {
        if (!(p.minutes().toDouble() > 0)) continue;
        rows.push_back({p.player().id(), analysisPlayerOf(p.player()).fullName,
                        positionAbbreviation(p.position()), p.minutes(), p.plusMinus()});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PlayerImpactRow& a, const PlayerImpactRow& b) {
        if (a.minutes.toDouble() != b.minutes.toDouble()) return a.minutes.toDouble() > b.minutes.toDouble();
        return a.plusMinus.toDouble() > b.plusMinus.toDouble();
    });
    return rows;
}

std::uint32_t analysisSideColor(const std::optional<std::string>& colorText) {
    constexpr std::uint32_t orange = 0xFFFF9508;
    if (!colorText || colorText->size() != 7 || (*colorText)[0] != '#') return orange;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int d = hexDigit((*colorText)[i]);
        if (d < 0) return orange;
        rgb = rgb * 16 + static_cast<std::uint32_t>(d);
    }
    return 0xFF000000u | rgb;
}

std::array<AnalysisSideView, 2> buildAnalysisView(const MatchAnalysis& analysis,
                                                  const AnalysisSideInput& home,
                                                  const AnalysisSideInput& away) {
    return {sideView(analysis, 0, home), sideView(analysis, 1, away)};
}

}  // namespace hv
