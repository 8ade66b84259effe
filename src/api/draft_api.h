#pragma once
// The team's scouting of the coming draft: its weekly scouting budget, scouting and interviewing single
// prospects, the group drills, and the order in which it wants to pick. Scouting points are spent by
// the server; after every action the draft reads are dropped, so that the next read shows the new
// state.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/api/errors.h"
#include "src/api/models/draft.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// A draft input the server would refuse; its message is translated.
class DraftInputError : public HvError {
public:
    explicit DraftInputError(std::string message) : HvError(std::move(message), "DraftInputError") {}
};

// The server's prospect as Prospect reads it (its prospectNumber 0): the state as a status
// ("unscouted", "scouted", "interviewed"), no face before the prospect is scouted, the best position as
// its short label, the height in feet and inches beside the centimetres, the watched game's line and
// the revealed skills.
ui::JsonObject mapDraftPlayer(const ui::Json& serverProspect);

// The prospects of a draft reply, numbered by the SHA-256 digest of their lower-case id (so that a
// number depends only on the prospect) and ordered by the club's view order.
std::vector<Prospect> numberedProspects(const ui::Json& reply);

class DraftApi {
public:
    // The group drills by key: "combine", "group", "gather", "extra", "postup", "onball", "cut".
    static bool isDrillKey(std::string_view drill);

    ui::Future<DraftInfo> getTeamDraft(std::string teamId) const;
    ui::Future<std::vector<Prospect>> getTeamDraftPlayers(std::string teamId) const;
    ui::Future<Prospect> scoutPlayer(std::string teamId, std::string draftPlayerId) const;
    ui::Future<Prospect> interviewPlayer(std::string teamId, std::string draftPlayerId) const;
    // An unknown drill key fails with DraftInputError before any request.
    ui::Future<void> runDraftDrill(std::string teamId, std::string drill) const;
    // A budget of 0, 2, 3, 4 or 6 points a week; any other number fails with DraftInputError before any
    // request. The budget moves money, so the economy reads go too.
    ui::Future<void> updateDraftWeeklyPoints(std::string teamId, double points) const;
    // Prospect id to rank (1 for the first pick), in the caller's order. Nothing is sent for no entries.
    ui::Future<void> updateDraftOrder(std::string teamId,
                                      std::vector<std::pair<std::string, std::int64_t>> draftPlayers) const;
};

}  // namespace hv
