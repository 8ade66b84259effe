#include "src/api/history_milestones.h"

#include <array>
#include <string_view>
#include <utility>

#include "src/i18n/translate.h"

namespace hv {

std::vector<Milestone> historyMilestones(const std::vector<PlayerHistoryEntry>& events) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kinds = {{
        {"Drafted", "team.drafted"},
        {"AllStar", "team.allStar"},
        {"MVPVote", "team.mvpVote"},
        {"TripleDouble", "team.tripleDouble"},
        {"NTAppearance", "team.ntAppearance"},
        {"U21Appearance", "team.u21Appearance"},
        {"ThreePointContest", "team.number3ptContest"},
        {"Points", "team.points"},
        {"Rebounds", "team.rebounds"},
        {"Assists", "team.assists"},
        {"Steals", "team.steals"},
        {"Blocks", "team.blocks"},
        {"Transfer", "team.transferred"},
    }};
    std::vector<Milestone> milestones;
    for (const auto& [kind, label] : kinds) {
        std::int64_t count = 0;
        for (const PlayerHistoryEntry& event : events) {
            if (event.eventType() == kind) ++count;
        }
        if (count > 0) {
            milestones.push_back(
                Milestone({.event = std::string(kind), .label = translate(label), .count = count}));
        }
    }
    return milestones;
}

}  // namespace hv
