#include "src/api/models/press_helpers.h"

namespace hv {

bool isHomeProposal(const ProposalBoardEntry& entry) {
    return entry.isOpen() && !entry.myOptionId() && !entry.isDismissed();
}

ChatRoom ChatRoom::match(std::string matchId) {
    return ChatRoom({.chatType = "Match", .conversationId = std::move(matchId)});
}

ChatRoom ChatRoom::direct(std::string conversationId) {
    return ChatRoom({.chatType = "Direct", .conversationId = std::move(conversationId)});
}

ChatRoom ChatRoom::competition(std::string competitionId) {
    return ChatRoom({.chatType = "Competition", .conversationId = std::move(competitionId)});
}

ChatRoom ChatRoom::nationalTeam(std::string nationalTeamId) {
    return ChatRoom({.chatType = "NationalTeam", .conversationId = std::move(nationalTeamId)});
}

}  // namespace hv
