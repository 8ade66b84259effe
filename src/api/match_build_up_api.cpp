#include "src/api/match_build_up_api.h"

namespace hv {

namespace {

ui::Json optionalJson(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json(nullptr);
}

bool hasText(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

ui::Future<MatchBuildUp> MatchBuildUpApi::getMatchBuildUp(std::string matchId) const {
    return read<MatchBuildUp>("/matchbuildup/GetMatchBuildUp", jsonBody({{"matchId", matchId}}),
                              {.decode = &MatchBuildUp::fromJson});
}

ui::Future<MatchBuildUp> MatchBuildUpApi::setTrashTalk(std::string matchId, std::string teamId,
                                                       std::string kind, TrashTalkPick pick) const {
    const bool phrase = hasText(pick.phraseKey());
    const bool said = phrase || hasText(pick.line());
    return post<MatchBuildUp>(
        "/matchbuildup/SetTrashTalk",
        {.body = jsonBody({{"matchId", matchId},
                           {"teamId", teamId},
                           {"kind", kind},
                           {"phraseKey", optionalJson(pick.phraseKey())},
                           {"line", phrase ? ui::Json(nullptr) : optionalJson(pick.line())},
                           {"playerId", phrase ? optionalJson(pick.playerId()) : ui::Json(nullptr)},
                           {"number", phrase && pick.number() ? pick.number()->toJson() : ui::Json(nullptr)},
                           {"stickerKey", said ? optionalJson(pick.stickerKey()) : ui::Json(nullptr)}}),
         .decode = &MatchBuildUp::fromJson});
}

ui::Future<MatchBuildUp> MatchBuildUpApi::reactToTrashTalk(std::string trashTalkId,
                                                           std::optional<std::string> reaction) const {
    return post<MatchBuildUp>(
        "/matchbuildup/ReactToTrashTalk",
        {.body = jsonBody({{"trashTalkId", trashTalkId}, {"reaction", optionalJson(reaction)}}),
         .decode = &MatchBuildUp::fromJson});
}

}  // namespace hv
