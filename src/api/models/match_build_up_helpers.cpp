#include "src/api/models/match_build_up_helpers.h"

namespace hv {

namespace {

std::optional<MatchSide> sideOf(std::string_view teamId, std::string_view homeTeamId,
                                std::string_view awayTeamId) {
    if (teamId == homeTeamId) return MatchSide::home;
    if (teamId == awayTeamId) return MatchSide::away;
    return std::nullopt;
}

std::optional<double> toDouble(const std::optional<JsNum>& number) {
    if (!number) return std::nullopt;
    return number->toDouble();
}

}  // namespace

bool hasContent(const std::optional<MatchBuildUp>& buildUp, std::string_view homeTeamId,
                std::string_view awayTeamId, std::string_view viewingTeamId) {
    if (!buildUp) return false;
    const bool viewerIsSide =
        !viewingTeamId.empty() && (viewingTeamId == homeTeamId || viewingTeamId == awayTeamId);
    return buildUp->isRivalry() || (buildUp->isTelevised() && viewerIsSide) ||
           (buildUp->isStudiedByOpponent() && viewerIsSide) || !buildUp->trashTalk().empty() ||
           buildUp->speakerTeamId().has_value() || buildUp->orloChallenge().has_value();
}

std::optional<NarrationTalk> narrationTalk(const std::optional<MatchBuildUp>& buildUp,
                                           std::string_view homeTeamId, std::string_view awayTeamId) {
    if (!buildUp) return std::nullopt;
    NarrationTalk talk;
    for (const TrashTalkLine& line : buildUp->trashTalk()) {
        const std::optional<MatchSide> side = sideOf(line.teamId(), homeTeamId, awayTeamId);
        if (!side || !line.claim() || line.claim()->empty()) continue;
        talk.claims.push_back({.side = *side,
                               .claim = *line.claim(),
                               .playerId = line.playerId(),
                               .number = toDouble(line.number())});
    }
    if (const std::optional<OrloChallenge>& challenge = buildUp->orloChallenge()) {
        if (const std::optional<MatchSide> side = sideOf(challenge->teamId(), homeTeamId, awayTeamId)) {
            talk.challenge = TalkChallenge{.side = *side,
                                           .kind = challenge->kind(),
                                           .playerId = challenge->playerId(),
                                           .target = challenge->target().toDouble()};
        }
    }
    talk.hasTrashTalk = !buildUp->trashTalk().empty();
    if (!talk.hasTrashTalk && !talk.challenge) return std::nullopt;
    return talk;
}

}  // namespace hv
