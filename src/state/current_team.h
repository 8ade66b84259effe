#pragma once
// The current team: the one of the manager's clubs that the shell and most screens act on. It is
// derived from the managed teams of the session and from the manager's stored choice, which is kept
// per user across restarts under "hv.current-team-selection" together with whether the choice was
// confirmed on team selection. The root gate shows team selection while the choice is unconfirmed,
// and nothing until the stored choice has been read.
//
//   const CurrentTeamState& current = ref().watch(currentTeamProvider);
//   container.read(currentTeamProvider.notifier())->confirmTeam(teamId);
//   bool mine = ref.watch(canManageTeamProvider(teamId));   // follows a viewed-team scope
//
// Pages about another team see it as current through `currentTeamScopeProvider` (ViewedTeamScope
// overrides it) and name it through `viewedTeamProvider`.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/api/models/competition.g.h"
#include "src/api/models/team.g.h"
#include "src/config/key_value_store.h"
#include "src/state/auth_state.h"
#include "toolkit/core/future.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"

namespace hv {

inline constexpr const char* kCurrentTeamSelectionKey = "hv.current-team-selection";

struct StoredTeamSelection {
    std::string userId{};
    std::string teamId{};
    bool confirmed = false;

    // {"userId", "teamId", "confirmed"}.
    std::string toJsonText() const;
    // No selection unless the text is an object with text "userId" and "teamId" and a boolean
    // "confirmed".
    static std::optional<StoredTeamSelection> parse(const std::optional<std::string>& text);

    friend bool operator==(const StoredTeamSelection&, const StoredTeamSelection&) = default;
};

struct CurrentTeamState {
    // The session's managed teams (the same list object).
    std::shared_ptr<const AuthState::Teams> teams = AuthState::emptyTeams();
    std::shared_ptr<const ManagedTeam> selectedTeam{};
    bool confirmed = false;
    // The stored choice has been read.
    bool selectionRestored = false;

    // Members compare by identity.
    friend bool operator==(const CurrentTeamState&, const CurrentTeamState&) = default;
};

// The store operations of the choice, one after another in call order.
class TeamSelectionPersistence {
public:
    explicit TeamSelectionPersistence(KeyValueStore& store) : store_(store) {}

    std::optional<StoredTeamSelection> readSync() const;
    // Waits for the writes before it; any failure gives no selection.
    ui::Future<std::optional<StoredTeamSelection>> load();
    // Removes the key for no selection; a failed write is ignored.
    void write(const std::optional<StoredTeamSelection>& selection);

private:
    KeyValueStore& store_;
    ui::Future<void> queue_ = ui::Future<void>::value();
};

extern const ui::Provider<std::shared_ptr<TeamSelectionPersistence>> teamSelectionPersistenceProvider;

class CurrentTeamNotifier final : public ui::Notifier<CurrentTeamState> {
public:
    CurrentTeamState build() override;

    // All three do nothing without a signed-in user.
    // Makes a team current, keeping the confirmation of the same user's previous choice.
    void selectTeam(const std::string& teamId);
    // Makes a team current and confirmed (team selection, the end of the welcome onboarding).
    void confirmTeam(const std::string& teamId);
    // Keeps the current team but unconfirmed, which sends the manager back to team selection.
    void reopenTeamSelection();

    const std::optional<StoredTeamSelection>& storedSelection() const { return selection_; }

private:
    CurrentTeamState compute() const;
    bool dropForeignSelection();
    void persist();
    void setSelection(StoredTeamSelection selection);

    std::shared_ptr<TeamSelectionPersistence> persistence_;
    std::optional<StoredTeamSelection> selection_;
    bool selectionRestored_ = false;
    bool restoreStarted_ = false;
    AuthState auth_ = AuthState::initial();
};

extern const ui::NotifierProvider<CurrentTeamNotifier> currentTeamProvider;

// The current team as the pages below a viewed-team scope see it.
extern const ui::Provider<CurrentTeamState> currentTeamScopeProvider;
// The current team of the session, whatever scope is around.
extern const ui::Provider<std::shared_ptr<const ManagedTeam>> selectedTeamProvider;
// The selected team's id; before the teams are loaded, the stored choice's team.
extern const ui::Provider<std::optional<std::string>> selectedThemeTeamIdProvider;

// The managed team that plays in a match between two team ids: the selected team when it is one of
// them, else the first managed team that is.
extern const ui::ProviderFamily<std::shared_ptr<const ManagedTeam>,
                                std::pair<std::optional<std::string>, std::optional<std::string>>>
    managedMatchTeamProvider;
// Whether the team id is one of the (scoped) managed teams.
extern const ui::ProviderFamily<bool, std::optional<std::string>> canManageTeamProvider;

// The team a team page shows.
struct ViewedTeam {
    std::string id{};
    std::string name{};
    std::string logo{};
    std::string banner{};
    std::string countryId{};
    std::string teamType{};
    friend bool operator==(const ViewedTeam&, const ViewedTeam&) = default;
};
// None unless a team page overrides it.
extern const ui::Provider<std::optional<ViewedTeam>> viewedTeamProvider;

// The competitions the sidebar keeps shortcuts to: the first summary of each of the types "League",
// "Cup", "Best" and "Madness".
struct CurrentTeamCompetitionShortcut {
    std::string competitionId{};
    std::optional<std::string> name{};
    std::optional<std::string> logo{};
    std::optional<std::string> primaryTint{};
    std::optional<std::string> accentTint{};
    std::string type{};
    std::optional<std::string> confederation{};
    friend bool operator==(const CurrentTeamCompetitionShortcut&,
                           const CurrentTeamCompetitionShortcut&) = default;
};
std::vector<CurrentTeamCompetitionShortcut> competitionShortcutsOf(
    const CurrentTeamCompetitionListing& listing);
// The shortcuts of a team id: empty for an empty id, without a read.
extern const ui::FutureProviderFamily<std::vector<CurrentTeamCompetitionShortcut>, std::string>
    currentTeamCompetitionShortcutsProvider;

}  // namespace hv
