#include "src/api/private_leagues_api.h"

#include "src/api/endpoint_writes.h"
#include "src/api/listener_set.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

ListenerSet<>& privateLeagueListeners() {
    static auto* set =
        new ListenerSet<>("[api] a private-league listener failed: ");  // lives for the whole run
    return *set;
}

std::vector<ui::Json> readInvites(const ui::Json& reply) {
    return readJsonListOf(reply, "invites", [](const ui::Json& invite) { return invite; });
}

ui::Json withSettings(ui::JsonObject first, const ui::JsonObject& settings) {
    for (const auto& [key, value] : settings) first.set(key, value);
    return ui::Json(std::move(first));
}

template <class T>
ui::Future<T> changed(ui::Future<T> write) {
    return afterWrite(write, &notifyPrivateLeaguesChanged);
}

}  // namespace

void notifyPrivateLeaguesChanged() {
    invalidateReads("/competition/GetMyPrivateLeagues");
    privateLeagueListeners().notify();
}

ui::Remover onPrivateLeaguesChanged(std::function<void()> listener) {
    return privateLeagueListeners().add(std::move(listener));
}

ui::Future<PrivateLeagueDetail> PrivateLeaguesApi::getPrivateLeague(std::string competitionId) const {
    return send<PrivateLeagueDetail>("GetPrivateLeague",
                                     bodyOf({{"competitionId", std::move(competitionId)}}),
                                     &PrivateLeagueDetail::fromJson, true);
}

ui::Future<ui::Json> PrivateLeaguesApi::getPrivateLeagueByCode(std::string joinCode) const {
    return send<ui::Json>("GetPrivateLeagueByCode", bodyOf({{"joinCode", std::move(joinCode)}}));
}

ui::Future<std::vector<ui::Json>> PrivateLeaguesApi::getMyPrivateLeagueInvites() const {
    return send<std::vector<ui::Json>>("GetMyPrivateLeagueInvites", nullptr, &readInvites);
}

ui::Future<CreatedPrivateLeague> PrivateLeaguesApi::createPrivateLeague(
    std::string teamId, const ui::JsonObject& settings) const {
    return changed(send<CreatedPrivateLeague>("CreatePrivateLeague",
                                              withSettings({{"teamId", std::move(teamId)}}, settings),
                                              &CreatedPrivateLeague::fromJson, true));
}

ui::Future<CreatedPrivateLeague> PrivateLeaguesApi::clonePrivateLeague(std::string competitionId,
                                                                       const ui::JsonObject& settings) const {
    return changed(send<CreatedPrivateLeague>(
        "ClonePrivateLeague", withSettings({{"competitionId", std::move(competitionId)}}, settings),
        &CreatedPrivateLeague::fromJson, true));
}

ui::Future<void> PrivateLeaguesApi::updatePrivateLeague(std::string competitionId,
                                                        const ui::JsonObject& settings) const {
    return changed(send<void>("UpdatePrivateLeague",
                              withSettings({{"competitionId", std::move(competitionId)}}, settings)));
}

ui::Future<void> PrivateLeaguesApi::inviteToPrivateLeague(std::string competitionId,
                                                          std::optional<std::string> invitedTeamId,
                                                          std::optional<std::string> invitedUserId) const {
    return changed(
        send<void>("InviteToPrivateLeague",
                   bodyOf({{"competitionId", std::move(competitionId)},
                           {"invitedTeamId", invitedTeamId ? ui::Json(*invitedTeamId) : ui::Json()},
                           {"invitedUserId", invitedUserId ? ui::Json(*invitedUserId) : ui::Json()}})));
}

ui::Future<void> PrivateLeaguesApi::removePrivateLeagueMember(std::string competitionId,
                                                              std::string teamId) const {
    return changed(
        send<void>("RemovePrivateLeagueMember",
                   bodyOf({{"competitionId", std::move(competitionId)}, {"teamId", std::move(teamId)}})));
}

ui::Future<void> PrivateLeaguesApi::revokePrivateLeagueInvite(std::string competitionId,
                                                              std::string teamId) const {
    return changed(
        send<void>("RevokePrivateLeagueInvite",
                   bodyOf({{"competitionId", std::move(competitionId)}, {"teamId", std::move(teamId)}})));
}

ui::Future<PrivateLeagueJoined> PrivateLeaguesApi::answerPrivateLeagueInvite(std::string competitionId,
                                                                             std::string teamId,
                                                                             bool accept) const {
    return changed(send<PrivateLeagueJoined>(
        "AnswerPrivateLeagueInvite",
        bodyOf(
            {{"competitionId", std::move(competitionId)}, {"teamId", std::move(teamId)}, {"accept", accept}}),
        &PrivateLeagueJoined::fromJson));
}

ui::Future<PrivateLeagueJoined> PrivateLeaguesApi::joinPrivateLeague(std::string joinCode,
                                                                     std::string teamId) const {
    return changed(send<PrivateLeagueJoined>(
        "JoinPrivateLeague", bodyOf({{"joinCode", std::move(joinCode)}, {"teamId", std::move(teamId)}}),
        &PrivateLeagueJoined::fromJson));
}

ui::Future<void> PrivateLeaguesApi::startPrivateLeague(std::string competitionId) const {
    return changed(send<void>("StartPrivateLeague", bodyOf({{"competitionId", std::move(competitionId)}})));
}

ui::Future<void> PrivateLeaguesApi::leavePrivateLeague(std::string competitionId, std::string teamId) const {
    return changed(send<void>("LeavePrivateLeague", bodyOf({{"competitionId", std::move(competitionId)},
                                                            {"teamId", std::move(teamId)}})));
}

ui::Future<void> PrivateLeaguesApi::disbandPrivateLeague(std::string competitionId) const {
    return changed(send<void>("DisbandPrivateLeague", bodyOf({{"competitionId", std::move(competitionId)}})));
}

}  // namespace hv
