#include "src/api/mvp_vote_api.h"

namespace hv {

namespace {

ui::Json optionalJson(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}

}  // namespace

ui::Future<MvpRace> MvpVoteApi::getMvpRace(std::string competitionEditionId) const {
    return read<MvpRace>("/mvpvote/GetMvpRace", jsonBody({{"competitionEditionId", competitionEditionId}}),
                         {.decode = &MvpRace::fromJson, .force = true});
}

ui::Future<MvpBallotSheet> MvpVoteApi::getMvpBallot(std::string competitionEditionId,
                                                    std::string teamId) const {
    return read<MvpBallotSheet>(
        "/mvpvote/GetMvpBallot",
        jsonBody({{"competitionEditionId", competitionEditionId}, {"teamId", teamId}}),
        {.decode = &MvpBallotSheet::fromJson});
}

ui::Future<MvpBallotSheet> MvpVoteApi::castMvpBallot(std::string competitionEditionId, std::string teamId,
                                                     MvpBallotChoices choices) const {
    ui::Future<MvpBallotSheet> reply =
        post<MvpBallotSheet>("/mvpvote/CastMvpBallot",
                             {.body = jsonBody({{"competitionEditionId", competitionEditionId},
                                                {"teamId", teamId},
                                                {"firstPlayerId", choices.firstPlayerId()},
                                                {"secondPlayerId", optionalJson(choices.secondPlayerId())},
                                                {"thirdPlayerId", optionalJson(choices.thirdPlayerId())}}),
                              .decode = &MvpBallotSheet::fromJson});
    return reply.then([client = &client()](const MvpBallotSheet& sheet) {
        client->invalidate(std::vector<std::string>{"/mvpvote/GetMvpBallot"});
        return sheet;
    });
}

}  // namespace hv
