#pragma once
// MatchBuildUpApi: the pre-match build-up of a match ("/matchbuildup/"): the stickers and phrase
// choices of the coach persona's build-up, and the trash talk said and answered.

#include <optional>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/match_build_up.g.h"

namespace hv {

class MatchBuildUpApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    ui::Future<MatchBuildUp> getMatchBuildUp(std::string matchId) const;
    // Says a line: a phrase (with its player and number) or, without one, a line of the manager's own;
    // the sticker goes with either. Answers the build-up after it.
    ui::Future<MatchBuildUp> setTrashTalk(std::string matchId, std::string teamId, std::string kind,
                                          TrashTalkPick pick) const;
    ui::Future<MatchBuildUp> reactToTrashTalk(std::string trashTalkId,
                                              std::optional<std::string> reaction) const;
};

}  // namespace hv
