#include "src/api/team_registration_api.h"

#include <algorithm>
#include <array>

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "src/api/read_failures.h"
#include "src/api/team_api.h"
#include "src/i18n/i18n.h"
#include "src/i18n/translate.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

constexpr std::string_view startedKey = "hv.team-registration-started";
constexpr std::string_view leagueStartToldKey = "hv.team-registration-league-start-told";
constexpr std::int64_t giveUpAfterMs = 180'000;
constexpr std::int64_t fastPollsForMs = 10'000;
const std::vector<std::string> registrationReads{"/team/GetMyTeams", "/teamregistration/"};

ApiError unconfirmed() {
    return ApiError("TeamRegistrationUnconfirmed",
                    translate("shared.yourNewTeamIsNotConfirmedYetRefreshInAMomentToSeeWhetherItWasCreated"));
}

bool isUnauthorized(const std::exception_ptr& error) {
    if (const auto* api = errorAs<ApiError>(error)) return api->status() == 401;
    if (const auto* http = errorAs<ApiHttpError>(error)) return http->status() == 401;
    return false;
}

// A post that failed with one of these codes may have created the team all the same.
bool mayHaveCreatedTheTeam(const std::exception_ptr& error) {
    static constexpr std::array<std::string_view, 4> codes{"TeamNameTaken", "TeamLimitReached",
                                                           "TeamCountryTaken", "TeamAssignmentFailed"};
    if (isUnauthorized(error)) return false;
    if (const auto* api = errorAs<ApiError>(error)) {
        return std::find(codes.begin(), codes.end(), api->code()) != codes.end();
    }
    return true;  // no error reply at all: a lost connection, a time-out
}

bool isNationalTeam(const ManagedTeam& team) {
    return team.teamType() == "SeniorNationalTeam" || team.teamType() == "JuniorNationalTeam";
}

std::vector<std::string> readCountryIds(const ui::Json& reply) {
    return jsonList(jsonMap(reply)["countries"], [](const ui::Json& country) {
        return jsonStringOrNull(jsonMap(country)["id"]).value_or("");
    });
}

std::optional<ManagedTeam> teamWithId(const std::vector<ManagedTeam>& teams, const std::string& id) {
    const auto found =
        std::find_if(teams.begin(), teams.end(), [&](const ManagedTeam& t) { return t.id() == id; });
    if (found == teams.end()) return std::nullopt;
    return *found;
}

std::optional<ManagedTeam> firstNewClub(const std::vector<ManagedTeam>& teams,
                                        const std::vector<std::string>& earlier) {
    for (const auto& team : teams) {
        if (isNationalTeam(team)) continue;
        if (std::find(earlier.begin(), earlier.end(), team.id()) == earlier.end()) return team;
    }
    return std::nullopt;
}

void forgetStart(KeyValueStore* store) {
    store->remove(std::string(startedKey)).catchError([](std::exception_ptr) {});
}

struct Context {
    KeyValueStore* store;
    std::function<std::int64_t()> now;
};

ui::Future<RegistrationStatus> fetchStatus() {
    return apiPost<RegistrationStatus>("/teamregistration/GetStatus",
                                       {.decode = &RegistrationStatus::fromJson});
}

ui::Future<void> tellLeagueStart(Context context, std::string teamId, RegistrationCallbacks callbacks,
                                 std::optional<std::int64_t> expectedAt) {
    std::optional<std::string> told;
    try {
        ui::Future<std::optional<std::string>> read = context.store->read(std::string(leagueStartToldKey));
        told = co_await read;
    } catch (...) {
        // an unreadable store shows the notice all the same
    }
    if (told == teamId) co_return;
    try {
        ui::Future<void> write = context.store->write(std::string(leagueStartToldKey), teamId);
        co_await write;
    } catch (...) {
        // the notice is shown even when it cannot be remembered
    }
    if (callbacks.onLeagueStartsNextSeason) callbacks.onLeagueStartsNextSeason(expectedAt);
}

ui::Future<std::string> waitLoop(Context context, RegistrationCallbacks callbacks) {
    std::int64_t start = context.now();
    std::optional<RegistrationStatus> status;
    while (true) {
        if (context.now() - start >= giveUpAfterMs) throw unconfirmed();
        status.reset();
        try {
            ui::Future<RegistrationStatus> fetched = fetchStatus();
            status = co_await fetched;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (errorAs<ApiError>(error) != nullptr || isUnauthorized(error)) throw;
            // no reply this time: poll again
        }
        const bool waitsForOffseason = status && status->isWaitingForOffseason();
        if (waitsForOffseason) {
            if (callbacks.onWaitingForOffseason) callbacks.onWaitingForOffseason();
            start = context.now();
        }
        if (status && !status->isAwaiting()) break;
        // The off-season can be days away: while the server says so, poll at the slow pace.
        const bool fast = !waitsForOffseason && context.now() - start < fastPollsForMs;
        ui::Future<void> pause = ui::delayed(ui::seconds(fast ? 1 : 3));
        co_await pause;
    }
    const std::string teamId = status->teamId().value_or("");
    if (teamId.empty()) throw unconfirmed();
    if (status->leagueStartsNextSeason()) {
        ui::Future<void> told = tellLeagueStart(context, teamId, callbacks, status->nextSeasonExpectedAt());
        co_await told;
    }
    co_return teamId;
}

// The registration was accepted: wait for the team and find it among the user's teams.
ui::Future<ManagedTeam> afterAcceptedPost(Context context, std::optional<std::vector<std::string>> earlier,
                                          RegistrationCallbacks callbacks) {
    std::optional<std::string> teamId;
    try {
        ui::Future<std::string> waited = waitLoop(context, callbacks);
        teamId = co_await waited;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!(hasApiErrorCode(error, "TeamRegistrationUnconfirmed") && earlier)) {
            invalidateReads(registrationReads);
            forgetStart(context.store);
            throw;
        }
    }
    invalidateReads(registrationReads);
    forgetStart(context.store);
    ui::Future<std::vector<ManagedTeam>> read = TeamApi().getMyTeams();
    const std::vector<ManagedTeam> teams = co_await read;
    if (teamId) {
        if (auto team = teamWithId(teams, *teamId)) co_return *team;
    }
    if (earlier) {
        if (auto team = firstNewClub(teams, *earlier)) co_return *team;
    }
    throw unconfirmed();
}

// The post failed in a way that may still have created the team. Only a team the registration
// status names is taken for the new one: when the earlier teams are unknown, any other team of the
// user could be an old club.
ui::Future<ManagedTeam> recoverAfterFailedPost(Context context, std::exception_ptr postFailure,
                                               std::optional<std::vector<std::string>> earlier,
                                               RegistrationCallbacks callbacks) {
    std::exception_ptr toReport = postFailure;
    std::optional<std::string> confirmedId;
    try {
        ui::Future<std::string> waited = waitLoop(context, callbacks);
        confirmedId = co_await waited;
    } catch (...) {
        const std::exception_ptr waitFailure = std::current_exception();
        const auto* waitApiError = errorAs<ApiError>(waitFailure);
        if (isUnauthorized(waitFailure) ||
            (waitApiError != nullptr && waitApiError->code() != "TeamRegistrationUnconfirmed" &&
             errorAs<ApiError>(postFailure) == nullptr)) {
            toReport = waitFailure;
        }
    }
    invalidateReads(registrationReads);
    forgetStart(context.store);
    if (isUnauthorized(toReport)) std::rethrow_exception(toReport);
    ui::Future<std::vector<ManagedTeam>> read =
        TeamApi().getMyTeams().catchError(readFallback("getMyTeams", std::vector<ManagedTeam>{}));
    const std::vector<ManagedTeam> teams = co_await read;
    if (confirmedId) {
        if (auto team = teamWithId(teams, *confirmedId)) co_return *team;
    }
    if (earlier) {
        if (auto team = firstNewClub(teams, *earlier)) co_return *team;
    }
    std::rethrow_exception(toReport);
}

ui::Future<ManagedTeam> registerTeam(Context context, CreateTeamRequest request,
                                     std::optional<std::vector<std::string>> earlier,
                                     RegistrationCallbacks callbacks) {
    const std::string language = currentLanguageCode();
    context.store->write(std::string(startedKey), std::to_string(context.now()))
        .catchError([](std::exception_ptr) {});
    std::exception_ptr postFailure;
    try {
        ui::Future<void> post =
            apiPost<void>("/teamregistration/CreateTeam", {.body = bodyOf({{"name", request.name()},
                                                                           {"arenaName", request.arenaName()},
                                                                           {"countryId", request.countryId()},
                                                                           {"language", language}})});
        co_await post;
    } catch (...) {
        postFailure = std::current_exception();
    }
    if (!postFailure) {
        ui::Future<ManagedTeam> team = afterAcceptedPost(context, std::move(earlier), std::move(callbacks));
        co_return co_await team;
    }
    if (!mayHaveCreatedTheTeam(postFailure)) {
        forgetStart(context.store);
        std::rethrow_exception(postFailure);
    }
    ui::Future<ManagedTeam> recovered =
        recoverAfterFailedPost(context, postFailure, std::move(earlier), std::move(callbacks));
    co_return co_await recovered;
}

}  // namespace

TeamRegistrationApi::TeamRegistrationApi()
    : TeamRegistrationApi(HvStorage::store(), [] { return ui::nowMs(); }) {}

TeamRegistrationApi::TeamRegistrationApi(KeyValueStore& store, std::function<std::int64_t()> nowMs)
    : store_(&store), nowMs_(std::move(nowMs)) {}

ui::Future<RegistrationStatus> TeamRegistrationApi::getStatus() const {
    return fetchStatus();
}

ui::Future<std::vector<std::string>> TeamRegistrationApi::getRegistrableCountries() const {
    return readPost<std::vector<std::string>>("/teamregistration/GetRegistrableCountries", nullptr,
                                              {.decode = &readCountryIds});
}

ui::Future<TeamLimits> TeamRegistrationApi::getTeamLimits() const {
    return readPost<TeamLimits>("/teamregistration/GetTeamLimits", nullptr,
                                {.decode = &TeamLimits::fromJson});
}

ui::Future<void> TeamRegistrationApi::completeOnboarding(std::string teamId) const {
    return dropAfter(apiPost<void>("/teamregistration/CompleteOnboarding",
                                   {.body = bodyOf({{"teamId", std::move(teamId)}})}),
                     registrationReads);
}

ui::Future<ManagedTeam> TeamRegistrationApi::createTeam(
    CreateTeamRequest request, std::optional<std::vector<std::string>> earlierTeamIds,
    RegistrationCallbacks callbacks) const {
    return registerTeam(Context{store_, nowMs_}, std::move(request), std::move(earlierTeamIds),
                        std::move(callbacks));
}

ui::Future<std::string> TeamRegistrationApi::waitForRegistration(RegistrationCallbacks callbacks) const {
    return waitLoop(Context{store_, nowMs_}, std::move(callbacks));
}

}  // namespace hv
