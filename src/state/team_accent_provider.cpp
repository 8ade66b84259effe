#include "src/state/team_accent_provider.h"

#include "src/api/team_api.h"
#include "src/utils/team_accent.h"

namespace hv {

std::string teamAccentColorOf(const std::optional<ManagedTeamInfo>& team) {
    if (!team) return std::string(fallbackAccentColor);
    const auto& identity = team->colorIdentity();
    const auto& jersey = team->jersey();
    const auto& court = team->court();
    return resolveAccentColor(identity ? identity->primaryColor() : std::nullopt,
                              jersey ? jersey->homeMainColor() : std::nullopt,
                              court ? court->homeShotColor() : std::nullopt);
}

const ui::Provider<ManagedTeamReader> managedTeamReaderProvider{
    [](ui::Ref&) -> ManagedTeamReader {
        return [](const std::string& teamId) { return TeamApi().getManagedTeam(teamId); };
    },
    {.name = "managedTeamReaderProvider"}};

namespace {

ui::Future<std::optional<ManagedTeamInfo>> readManagedTeam(ManagedTeamReader reader, std::string teamId) {
    if (teamId.empty()) co_return std::nullopt;
    ui::Future<ManagedTeamInfo> pending = reader(teamId);
    try {
        ManagedTeamInfo team = co_await pending;
        co_return team;
    } catch (...) {
        // A failed read shows the team without its record.
    }
    co_return std::nullopt;
}

}  // namespace

const ui::FutureProviderFamily<std::optional<ManagedTeamInfo>, std::string> managedTeamProfileProvider{
    [](ui::Ref& ref, const std::string& teamId) {
        return readManagedTeam(ref.watch(managedTeamReaderProvider), teamId);
    },
    {.name = "managedTeamProfileProvider", .autoDispose = true}};

const ui::ProviderFamily<std::string, std::optional<std::string>> teamAccentProvider{
    [](ui::Ref& ref, const std::optional<std::string>& teamId) -> std::string {
        if (!teamId || teamId->empty()) return std::string(fallbackAccentColor);
        const auto profile = ref.watch(managedTeamProfileProvider(*teamId));
        const auto record = profile.valueOrNull();
        return teamAccentColorOf(record ? *record : std::nullopt);
    },
    {.name = "teamAccentProvider", .autoDispose = true}};

}  // namespace hv
