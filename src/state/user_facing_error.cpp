#include "src/state/user_facing_error.h"

#include <algorithm>
#include <array>
#include <regex>
#include <stdexcept>

#include "src/api/read_failures.h"
#include "src/i18n/translate.h"

namespace hv {

namespace {

struct CodeKeys {
    std::string_view code;
    std::pair<std::string_view, std::string_view> keys;  // message key, title key
};

// The error-code table: (message key, title key) per API error code. Private-league codes use
// "other.<code with a lower-case first letter>Message" and "...Title".
constexpr CodeKeys kErrorCodes[] = {
    {"AccountBanned", {"shared.accountSuspended", "shared.actionNotAllowed"}},
    {"MarketRestricted", {"shared.gmMarketRestrictedMessage", "shared.actionNotAllowed"}},
    {"AccountMuted", {"shared.accountMuted", "shared.actionNotAllowed"}},
    {"CheatReportSelf", {"shared.cannotReportYourself", "shared.actionNotAllowed"}},
    {"CheatReportClubRequired", {"shared.cheatReportClubRequiredMessage", "shared.actionNotAllowed"}},
    {"CheatReportSubjectNotFound", {"shared.cheatReportSubjectNotFoundMessage", "shared.actionNotAllowed"}},
    {"CheatReportDuplicate", {"shared.alreadyReported", "shared.actionNotAllowed"}},
    {"ChatAlreadyReported", {"shared.alreadyReported", "shared.actionNotAllowed"}},
    {"CheatReportLimitReached", {"shared.reportLimitReached", "shared.actionNotAllowed"}},
    {"ChatReportLimitReached", {"shared.reportLimitReached", "shared.actionNotAllowed"}},
    {"MissingPermission", {"shared.youDoNotHavePermissionToCompleteThisAction", "shared.actionNotAllowed"}},
    {"MessageAlreadyChanged", {"shared.somebodyElseChangedThisMessage", "shared.messageAlreadyChanged"}},
    {"ChatRoomNotJoinable", {"shared.directMessagesArriveOnTheirOwn", "shared.conversationAlreadyOpen"}},
    {"AlreadyBookmarked", {"shared.thisItemIsAlreadyInYourBookmarks", "shared.alreadyBookmarked"}},
    {"InsufficientPoints", {"shared.youDoNotHaveEnoughPointsToCompleteThisAction", "shared.notEnoughPoints"}},
    {"InsufficientFunds",
     {"shared.yourTeamDoesNotHaveEnoughFundsToCompleteThisAction", "shared.notEnoughFunds"}},
    {"InsufficientTokens", {"shared.youDoNotHaveEnoughTokensToCompleteThisAction", "shared.notEnoughTokens"}},
    {"PickupNoTokens", {"shared.youHaveUsedAllOfYourPickupGameTokens", "shared.noPickupTokens"}},
    {"OptionUnavailable", {"shared.optionUnavailableMessage", "shared.optionUnavailable"}},
    {"UsernameTaken", {"shared.usernameTakenMessage", "shared.usernameUnavailable"}},
    {"UsernameNotEditable", {"shared.usernameNotEditableMessage", "shared.usernameUnavailable"}},
    {"NumberTaken", {"shared.numberTakenMessage", "shared.numberUnavailable"}},
    {"CountryInvalid", {"shared.countryInvalidMessage", "shared.invalidCountry"}},
    {"PlayerNotScouted", {"shared.playerNotScoutedMessage", "shared.playerNotScouted"}},
    {"TransferQuoteExpired", {"team.marketQuoteExpired", "shared.bidNotAllowed"}},
    {"BidNotAllowed",
     {"shared.thisBidCannotBePlacedRightNowRefreshTheListingAndTryAgain", "shared.bidNotAllowed"}},
    {"PlayerAlreadyListed", {"shared.playerAlreadyListedMessage", "shared.saleNotAllowed"}},
    {"PlayerCalledUp", {"shared.playerCalledUpMessage", "shared.saleNotAllowed"}},
    {"PlayerAvatarNotEditable", {"shared.playerAvatarNotEditableMessage", "shared.actionNotAllowed"}},
    {"PlayerResaleTooSoon", {"shared.playerResaleTooSoonMessage", "shared.saleNotAllowed"}},
    {"PlayerSaleLocked", {"shared.playerSaleLockedMessage", "shared.saleNotAllowed"}},
    {"SellerAccountTooNew", {"shared.sellerAccountTooNewMessage", "shared.saleNotAllowed"}},
    {"NoManagerAssigned",
     {"shared.thisNationalTeamDoesNotCurrentlyHaveAManager", "shared.managerUnavailable"}},
    {"NationalTeamManagerNotFound",
     {"shared.thisNationalTeamDoesNotCurrentlyHaveAManager", "shared.managerUnavailable"}},
    {"NationalTeamAdAlreadyExists", {"shared.nationalTeamAdAlreadyExistsMessage", "shared.adAlreadyPosted"}},
    {"NationalSquadFull", {"shared.nationalSquadFullMessage", "shared.playerNotEligible"}},
    {"PlayerAlreadyCalledUp", {"shared.playerAlreadyCalledUpMessage", "shared.playerNotEligible"}},
    {"PlayerNotCalledUp", {"shared.playerNotCalledUpMessage", "shared.playerNotEligible"}},
    {"PlayerNationalityMismatch", {"shared.playerNationalityMismatchMessage", "shared.playerNotEligible"}},
    {"PlayerTooOldForJuniors", {"shared.playerTooOldForJuniorsMessage", "shared.playerNotEligible"}},
    {"NationalStaffFull", {"shared.nationalStaffFullMessage", "shared.staffUnavailable"}},
    {"NationalStaffPostTaken", {"shared.nationalStaffPostTakenMessage", "shared.staffUnavailable"}},
    {"NationalStaffCandidateInvalid",
     {"shared.nationalStaffCandidateInvalidMessage", "shared.staffUnavailable"}},
    {"NationalStaffAwaitingConfirmation",
     {"shared.nationalStaffAwaitingMessage", "team.nationalStaffAwaiting"}},
    {"PlayerClubIsBot", {"shared.playerClubIsBotMessage", "shared.actionNotAllowed"}},
    {"InvalidData", {"shared.invalidDataMessage", "shared.invalidData"}},
    {"ImageContentRejected", {"shared.imageContentRejected", "shared.invalidImage"}},
    {"ImageModerationUnavailable", {"shared.imageModerationUnavailableMessage", "shared.invalidImage"}},
    {"ImageModerationLimit", {"shared.imageModerationLimitMessage", "shared.invalidImage"}},
    {"InvalidImage", {"shared.chooseAValidImageFileAndTryAgain", "shared.invalidImage"}},
    {"ImageFormatNotAllowed", {"shared.imageFormatNotAllowedMessage", "shared.invalidImage"}},
    {"StatsUnavailable", {"shared.statsUnavailableMessage", "shared.statsUnavailable"}},
    {"PlayerInDraft", {"shared.playerInDraftMessage", "shared.actionNotAllowed"}},
    {"AllStarUnavailable", {"shared.allStarUnavailableMessage", "shared.votingUnavailable"}},
    {"MvpNotAvailable", {"shared.mvpNotAvailableMessage", "shared.votingUnavailable"}},
    {"ProposalVoteClosed", {"shared.proposalVoteClosedMessage", "shared.votingUnavailable"}},
    {"ProposalVoterAccountTooNew",
     {"shared.accountsMustBeAtLeastFourWeeksOldToVote", "shared.votingUnavailable"}},
    {"ProposalIdInvalid", {"shared.proposalUnavailableMessage", "shared.proposalUnavailableTitle"}},
    {"ProposalOptionIdInvalid", {"shared.proposalUnavailableMessage", "shared.proposalUnavailableTitle"}},
    {"MvpVoteClosed", {"shared.mvpVoteClosedMessage", "shared.votingUnavailable"}},
    {"MvpBallotInvalid", {"shared.mvpBallotInvalidMessage", "shared.votingUnavailable"}},
    {"SeasonCelebrationIdInvalid", {"shared.seasonCelebrationUnavailableMessage", "shared.itemUnavailable"}},
    {"SameName", {"shared.sameNameMessage", "shared.nameNotChanged"}},
    {"TeamNameChangeTooLate", {"shared.teamNameChangeTooLateMessage", "shared.nameNotChanged"}},
    {"TeamNameTaken", {"shared.teamNameTakenMessage", "shared.nameNotChanged"}},
    {"TeamLimitReached", {"shared.teamLimitReachedMessage", "shared.teamNotCreated"}},
    {"TeamCountryTaken", {"shared.teamCountryTakenMessage", "shared.teamNotCreated"}},
    {"TeamAssignmentUnavailable", {"shared.teamAssignmentUnavailableMessage", "shared.teamNotCreated"}},
    {"TeamAssignmentFailed", {"shared.teamAssignmentFailedMessage", "shared.teamNotCreated"}},
    {"TeamRegistrationUnconfirmed",
     {"shared.yourNewTeamIsNotConfirmedYetRefreshInAMomentToSeeWhetherItWasCreated",
      "shared.teamNotCreated"}},
    {"TacticSlotTaken", {"shared.tacticSlotTakenMessage", "shared.tacticNotSaved"}},
    {"TacticNameTaken", {"shared.tacticNameTakenMessage", "shared.tacticNotSaved"}},
    {"TacticLimitReached",
     {"shared.thisTeamAlreadyHasTheMaximumOf10SavedTactics", "shared.presetLimitReached"}},
    {"TacticAlreadyExists", {"shared.tacticAlreadyExistsMessage", "shared.tacticNotSaved"}},
    {"PlayerNotEligible", {"shared.playerNotEligible", "shared.playerNotEligible"}},
    {"AttitudeNotAllowed", {"shared.attitudeNotAllowedMessage", "shared.tacticNotSaved"}},
    {"MatchAlreadyStarted", {"shared.matchAlreadyStartedMessage", "shared.matchAlreadyStarted"}},
    {"AlreadyInHallOfFame", {"shared.alreadyInHallOfFameMessage", "shared.hallOfFameUnavailable"}},
    {"HallOfFameFull", {"shared.hallOfFameFullMessage", "shared.hallOfFameUnavailable"}},
    {"InsufficientGames", {"shared.insufficientGamesMessage", "shared.hallOfFameUnavailable"}},
    {"RetiredJerseyNotEarned", {"shared.retiredJerseyNotEarnedMessage", "shared.jerseyNotRetired"}},
    {"RetiredJerseyLimitReached", {"shared.retiredJerseyLimitReachedMessage", "shared.jerseyNotRetired"}},
    {"JerseyAlreadyRetired", {"shared.jerseyAlreadyRetiredMessage", "shared.jerseyNotRetired"}},
    {"OffseasonInProgress", {"shared.offseasonInProgressMessage", "shared.offseasonInProgress"}},
    {"PrivateLeagueIdInvalid", {"other.privateLeagueIdInvalidMessage", "other.privateLeagueIdInvalidTitle"}},
    {"PrivateLeagueJoinCodeInvalid",
     {"other.privateLeagueJoinCodeInvalidMessage", "other.privateLeagueJoinCodeInvalidTitle"}},
    {"PrivateLeagueFull", {"other.privateLeagueFullMessage", "other.privateLeagueFullTitle"}},
    {"PrivateLeagueStarted", {"other.privateLeagueStartedMessage", "other.privateLeagueStartedTitle"}},
    {"PrivateLeagueTooFewTeams",
     {"other.privateLeagueTooFewTeamsMessage", "other.privateLeagueTooFewTeamsTitle"}},
    {"PrivateLeagueAlreadyMember",
     {"other.privateLeagueAlreadyMemberMessage", "other.privateLeagueAlreadyMemberTitle"}},
    {"PrivateLeagueClubBusy", {"other.privateLeagueClubBusyMessage", "other.privateLeagueClubBusyTitle"}},
    {"PrivateLeagueInviteInvalid",
     {"other.privateLeagueInviteInvalidMessage", "other.privateLeagueInviteInvalidTitle"}},
    {"PrivateLeagueInvitesDeclined",
     {"other.privateLeagueInvitesDeclinedMessage", "other.privateLeagueInvitesDeclinedTitle"}},
    {"PrivateLeagueOwnerCannotLeave",
     {"other.privateLeagueOwnerCannotLeaveMessage", "other.privateLeagueOwnerCannotLeaveTitle"}},
    {"TimeClosed", {"shared.timeClosedMessage", "shared.schedulingUnavailable"}},
    {"InviteLimitReached", {"shared.inviteLimitReachedMessage", "shared.schedulingUnavailable"}},
    {"CustomCalendarEventLimitReached",
     {"team.calendarEventLimitReachedMessage", "team.calendarEventLimitReached"}},
    {"AlreadyInvited", {"shared.alreadyInvitedMessage", "shared.schedulingUnavailable"}},
    {"AlreadyScheduled", {"shared.alreadyScheduledMessage", "shared.schedulingUnavailable"}},
    {"NationalTeamNotAllowed", {"shared.nationalTeamNotAllowedMessage", "shared.schedulingUnavailable"}},
    {"NoArenaAvailable", {"shared.noArenaAvailableMessage", "shared.schedulingUnavailable"}},
    {"FriendlyArenaRequired", {"shared.friendlyArenaRequiredMessage", "shared.schedulingUnavailable"}},
    {"FriendlyByInviteOnly", {"shared.friendlyByInviteOnlyMessage", "shared.schedulingUnavailable"}},
    {"NationalTeamPlaysSoon", {"shared.nationalTeamPlaysSoonMessage", "shared.schedulingUnavailable"}},
    {"OpponentPlaysSoon", {"shared.opponentPlaysSoonMessage", "shared.schedulingUnavailable"}},
    {"NationalTeamCanStillQualify",
     {"shared.nationalTeamCanStillQualifyMessage", "shared.schedulingUnavailable"}},
    {"OpponentCanStillQualify", {"shared.opponentCanStillQualifyMessage", "shared.schedulingUnavailable"}},
    {"StillInCup", {"shared.stillInCupMessage", "shared.schedulingUnavailable"}},
    {"CupGameInTrainingCycle", {"team.scrimmageCupGameThisCycle", "shared.scrimmage"}},
    {"CupGameSoon", {"shared.cupGameSoonMessage", "shared.schedulingUnavailable"}},
    {"NoTeamAvailable", {"shared.noTeamAvailableMessage", "shared.schedulingUnavailable"}},
    {"PickupNotAvailable", {"shared.pickupNotAvailableMessage", "shared.schedulingUnavailable"}},
    {"TimeSlotUnavailable", {"shared.timeSlotUnavailableMessage", "shared.schedulingUnavailable"}},
    {"ManagerChanged", {"shared.managerChangedMessage", "shared.votingUnavailable"}},
    {"CannotVoteOtherCountryNationalTeam",
     {"shared.cannotVoteOtherCountryNationalTeamMessage", "shared.votingUnavailable"}},
    {"ElectionRoundClosed", {"shared.electionRoundClosedMessage", "shared.votingUnavailable"}},
    {"ElectionCountryMismatch", {"shared.electionCountryMismatchMessage", "shared.votingUnavailable"}},
    {"ElectionVoterAccountTooNew",
     {"shared.accountsMustBeAtLeastFourWeeksOldToVote", "shared.votingUnavailable"}},
    {"ManagerVoterAccountTooNew",
     {"shared.accountsMustBeAtLeastFourWeeksOldToVote", "shared.votingUnavailable"}},
    {"ElectionInactive", {"shared.electionInactiveMessage", "shared.votingUnavailable"}},
    {"AlreadyCandidate", {"shared.alreadyCandidateMessage", "shared.candidacyUnavailable"}},
    {"ElectionCrossTier", {"shared.electionCrossTierMessage", "shared.candidacyUnavailable"}},
    {"CandidateIdInvalid", {"shared.thatCandidateIsNoLongerStanding", "shared.candidateNoLongerStanding"}},
    {"CandidateTimeExpired", {"shared.candidateTimeExpiredMessage", "shared.candidacyUnavailable"}},
    {"HireInternallyAlreadyUsed", {"shared.hireInternallyAlreadyUsedMessage", "shared.hireUnavailable"}},
    {"HireInternallyBidPending", {"shared.hireInternallyBidPendingMessage", "shared.hireUnavailable"}},
    {"CloudflareAccessRequired",
     {"shared.theGameServiceIsNotReachableFromThisEnvironmentPleaseTryAgainLater",
      "shared.connectionBlocked"}},
    {"BadRequest", {"shared.theRequestCouldNotBeCompletedRefreshAndTryAgain", "shared.requestNotAccepted"}},
    {"InternalServerError",
     {"shared.theGameServiceHadAProblemPleaseTryAgainInAMoment", "shared.gameServiceUnavailable"}},
    {"OfferIdInvalid", {"shared.offerUnavailableMessage", "shared.offerUnavailable"}},
    {"Retry", {"shared.theGameServiceIsTemporarilyBusyPleaseTryAgainInAMoment", "shared.pleaseTryAgain"}},
    {"GameServerUnavailable",
     {"auth.theGameServicesAreTemporarilyUnavailablePleaseTryAgain", "shared.gameServiceUnavailable"}},
    {"WorldCatchingUp", {"other.gameServerCatchingUpMessage", "other.gameServerCatchingUpTitle"}},
};

constexpr std::array<std::string_view, 21> kNotFoundCodes = {"IdentityIdInvalid",
                                                             "UserIdInvalid",
                                                             "TeamIdInvalid",
                                                             "PlayerIdInvalid",
                                                             "StaffIdInvalid",
                                                             "MatchIdInvalid",
                                                             "SeasonIdInvalid",
                                                             "CompetitionEditionIdInvalid",
                                                             "CompetitionGroupIdInvalid",
                                                             "CompetitionIdInvalid",
                                                             "CompetitionStageIdInvalid",
                                                             "CompetitionIsNotLeague",
                                                             "TacticIdInvalid",
                                                             "TacticChanged",
                                                             "AuctionIdInvalid",
                                                             "BookmarkIdInvalid",
                                                             "ElectionIdInvalid",
                                                             "CandidateIdInvalid",
                                                             "PostNotFound",
                                                             "CommentNotFound",
                                                             "NotFound"};

// The name of this runtime's failure of a deferred part of the program.
constexpr std::string_view kDeferredLoadErrorName = "DeferredLoadError";

bool matchesChunkFailureMessage(const std::string& text) {
    static const std::regex pattern(
        R"(loading (css )?chunk \S+ failed)"
        R"(|failed to fetch dynamically imported module)"
        R"(|importing a module script failed)"
        R"(|error loading dynamically imported module)"
        R"(|\bDeferredLoadError:\s*['"]?Loading\s+\S*main\.js_\d+\.part\.js(\?\S*)?\s+failed\b)",
        std::regex::ECMAScript | std::regex::icase);
    return std::regex_search(text, pattern);
}

// Programming errors (broken assumptions of the code, as opposed to failures of the world) are
// described in the diagnostics; C++ keeps no stack trace with them.
std::optional<std::string> programmingErrorText(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const std::logic_error& e) {
        std::string text = errorTypeName(error) + ": " + e.what();
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return std::nullopt;
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    } catch (...) {
        return std::nullopt;
    }
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string> diagnosticsOf(const std::exception_ptr& error, bool hasRequest,
                                         std::string_view renderingContext) {
    std::vector<std::string> lines;
    if (!hasRequest) {
        if (auto text = programmingErrorText(error)) lines.push_back(std::move(*text));
    }
    const std::string rendering = trimmed(renderingContext);
    if (!rendering.empty()) lines.push_back("Rendering:\n" + rendering);
    if (lines.empty()) return std::nullopt;
    std::string out = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) out += "\n" + lines[i];
    return out;
}

}  // namespace

std::optional<std::pair<std::string_view, std::string_view>> errorCodeKeys(std::string_view code) {
    for (const auto& entry : kErrorCodes) {
        if (entry.code == code) return entry.keys;
    }
    return std::nullopt;
}

bool isNotFoundErrorCode(std::string_view code) {
    return std::find(kNotFoundCodes.begin(), kNotFoundCodes.end(), code) != kNotFoundCodes.end();
}

std::size_t errorCodeTableSize() {
    return std::size(kErrorCodes);
}

std::string UserFacingError::titleText() const {
    if (rawTitle) return *rawTitle;
    return translate(titleKey ? *titleKey : "shared.somethingWentWrong");
}

std::string UserFacingError::message() const {
    if (rawMessage) return *rawMessage;
    return translate(messageKey ? *messageKey : "shared.weCouldNotCompleteThatActionPleaseTryAgain");
}

bool isChunkLoadFailure(const std::exception_ptr& error) {
    if (!error) return false;
    const std::string type = errorTypeName(error);
    if (type == "String") return false;  // a thrown text
    if (type == "ChunkLoadError" || type == kDeferredLoadErrorName) return true;
    return matchesChunkFailureMessage(describeError(error));
}

UserFacingError toUserFacingError(const std::exception_ptr& error, const UserFacingErrorOptions& options) {
    const std::optional<ApiErrorDetails> details = apiErrorDetailsOf(error);
    std::string context = options.context;
    if (context.empty()) context = options.title;
    if (context.empty()) context = details ? "request" : "error";
    reportReadFailure(context, error);

    UserFacingError out;
    const auto* api = errorAs<ApiError>(error);
    const auto tableKeys = api != nullptr ? errorCodeKeys(api->code()) : std::nullopt;
    if (tableKeys) {
        out.messageKey = std::string(tableKeys->first);
        out.titleKey = std::string(tableKeys->second);
    } else if (api != nullptr && isNotFoundErrorCode(api->code())) {
        out.titleKey = "shared.itemUnavailable";
        out.messageKey = "shared.thisItemNoLongerExistsOrIsNotAvailableToYourAccount";
    } else if (const auto* timeout = errorAs<ApiTimeoutError>(error)) {
        out.titleKey = "shared.connectionProblem";
        out.rawMessage = timeout->message();
    } else if (isNetworkFailure(error) || isChunkLoadFailure(error)) {
        out.titleKey = "shared.connectionProblem";
        out.messageKey = "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain";
    } else if (!options.fallbackMessage.empty()) {
        out.rawMessage = options.fallbackMessage;
    }
    if (!options.title.empty()) {
        out.rawTitle = options.title;
        out.titleKey.reset();
    }
    out.request = details;
    out.failureSummary = describeApiFailure(error);
    out.diagnostics = diagnosticsOf(error, details.has_value(), options.renderingContext);
    return out;
}

std::string userFacingErrorMessage(const std::exception_ptr& error, std::string_view fallbackMessage) {
    return toUserFacingError(error, {.fallbackMessage = std::string(fallbackMessage)}).message();
}

}  // namespace hv
