#pragma once
// Private leagues: creating, joining (by invitation or join code), running and leaving them. Every
// operation posts to "/privateleague/" followed by its name; after a successful write the private
// leagues read is dropped and the private-league listeners are told.
//
// A join code admits anyone who has it: calls whose request or reply carries one (reading or joining
// by code, creating or cloning a league, reading a league) keep their bodies out of request details
// and logs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/models/community.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

// Drops "/competition/GetMyPrivateLeagues" and tells every private-league listener, in registration
// order.
void notifyPrivateLeaguesChanged();
ui::Remover onPrivateLeaguesChanged(std::function<void()> listener);

class PrivateLeaguesApi {
public:
    // Posts `body` to "/privateleague/<operation>" and decodes the reply. A body that holds a join code,
    // and `redact`, keep both bodies out of request details.
    template <class T = ui::Json>
    ui::Future<T> send(std::string_view operation, ui::Json body, ApiDecode<T> decode = {},
                       bool redact = false) const;

    ui::Future<PrivateLeagueDetail> getPrivateLeague(std::string competitionId) const;
    // The league a join code opens, as the server describes it.
    ui::Future<ui::Json> getPrivateLeagueByCode(std::string joinCode) const;
    ui::Future<std::vector<ui::Json>> getMyPrivateLeagueInvites() const;
    // "teamId" followed by the settings' keys.
    ui::Future<CreatedPrivateLeague> createPrivateLeague(std::string teamId,
                                                         const ui::JsonObject& settings) const;
    ui::Future<CreatedPrivateLeague> clonePrivateLeague(std::string competitionId,
                                                        const ui::JsonObject& settings = {}) const;
    ui::Future<void> updatePrivateLeague(std::string competitionId, const ui::JsonObject& settings) const;
    ui::Future<void> inviteToPrivateLeague(std::string competitionId,
                                           std::optional<std::string> invitedTeamId,
                                           std::optional<std::string> invitedUserId) const;
    ui::Future<void> removePrivateLeagueMember(std::string competitionId, std::string teamId) const;
    ui::Future<void> revokePrivateLeagueInvite(std::string competitionId, std::string teamId) const;
    ui::Future<PrivateLeagueJoined> answerPrivateLeagueInvite(std::string competitionId, std::string teamId,
                                                              bool accept) const;
    ui::Future<PrivateLeagueJoined> joinPrivateLeague(std::string joinCode, std::string teamId) const;
    ui::Future<void> startPrivateLeague(std::string competitionId) const;
    ui::Future<void> leavePrivateLeague(std::string competitionId, std::string teamId) const;
    ui::Future<void> disbandPrivateLeague(std::string competitionId) const;
};

// --- template definitions

template <class T>
ui::Future<T> PrivateLeaguesApi::send(std::string_view operation, ui::Json body, ApiDecode<T> decode,
                                      bool redact) const {
    const bool carriesJoinCode = body.isObject() && body.contains("joinCode");
    std::optional<ApiPrivacy> privacy;
    if (redact || carriesJoinCode) privacy = ApiPrivacy{.redactBodies = true};
    return apiPost<T>("/privateleague/" + std::string(operation),
                      {.body = std::move(body), .decode = std::move(decode), .privacy = privacy});
}

}  // namespace hv
