#include "src/api/models/season_recap.g.h"

namespace hv {

MvpBallotChoices MvpBallotChoices::fromPicks(const std::vector<std::string>& picks) {
    Fields f;
    if (!picks.empty()) f.firstPlayerId = picks[0];
    if (picks.size() > 1) f.secondPlayerId = picks[1];
    if (picks.size() > 2) f.thirdPlayerId = picks[2];
    return MvpBallotChoices(std::move(f));
}

}  // namespace hv
