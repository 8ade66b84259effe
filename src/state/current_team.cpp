#include "src/state/current_team.h"

#include "src/api/competition_api.h"

namespace hv {

std::string StoredTeamSelection::toJsonText() const {
    ui::JsonObject object;
    object.set("userId", ui::Json(userId));
    object.set("teamId", ui::Json(teamId));
    object.set("confirmed", ui::Json(confirmed));
    return ui::Json(std::move(object)).dump();
}

std::optional<StoredTeamSelection> StoredTeamSelection::parse(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    ui::Json value;
    try {
        value = ui::Json::parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!value.isObject()) return std::nullopt;
    const ui::Json& userId = value["userId"];
    const ui::Json& teamId = value["teamId"];
    const ui::Json& confirmed = value["confirmed"];
    if (!userId.isString() || !teamId.isString() || !confirmed.isBool()) return std::nullopt;
    return StoredTeamSelection{userId.asString(), teamId.asString(), confirmed.asBool()};
}

std::optional<StoredTeamSelection> TeamSelectionPersistence::readSync() const {
    try {
        return StoredTeamSelection::parse(store_.readSync(kCurrentTeamSelectionKey));
    } catch (...) {
        return std::nullopt;
    }
}

ui::Future<std::optional<StoredTeamSelection>> TeamSelectionPersistence::load() {
    KeyValueStore* store = &store_;
    return queue_.then([store] { return store->read(kCurrentTeamSelectionKey); })
        .then([](const std::optional<std::string>& text) { return StoredTeamSelection::parse(text); })
        .catchError([](std::exception_ptr) { return std::optional<StoredTeamSelection>(); });
}

void TeamSelectionPersistence::write(const std::optional<StoredTeamSelection>& selection) {
    KeyValueStore* store = &store_;
    const std::optional<std::string> text = selection ? std::optional(selection->toJsonText()) : std::nullopt;
    queue_ = queue_.catchError([](std::exception_ptr) {})
                 .then([store, text] {
                     return text ? store->write(kCurrentTeamSelectionKey, *text)
                                 : store->remove(kCurrentTeamSelectionKey);
                 })
                 .catchError([](std::exception_ptr) {});
}

const ui::Provider<std::shared_ptr<TeamSelectionPersistence>> teamSelectionPersistenceProvider{
    [](ui::Ref&) { return std::make_shared<TeamSelectionPersistence>(HvStorage::store()); },
    {.name = "teamSelectionPersistenceProvider"}};

CurrentTeamState CurrentTeamNotifier::build() {
    persistence_ = ref().watch(teamSelectionPersistenceProvider);
    // The first frame already knows the stored choice (the store is warm by then).
    if (!restoreStarted_) selection_ = persistence_->readSync();
    auth_ = ref().watch(authProvider);
    if (!restoreStarted_) {
        restoreStarted_ = true;
        auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
        persistence_->load().then([weak, this](const std::optional<StoredTeamSelection>& loaded) {
            if (weak.expired() || !mounted()) return;
            selection_ = loaded;
            selectionRestored_ = true;
            dropForeignSelection();
            persist();
            setState(compute());
        });
    }
    if (dropForeignSelection()) {
        auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
        ui::scheduleMicrotask([weak, this] {
            if (!weak.expired() && mounted()) persist();
        });
    }
    return compute();
}

bool CurrentTeamNotifier::dropForeignSelection() {
    // Only once the stored choice is known and the session has settled.
    if (!selectionRestored_ || auth_.isLoading || !selection_) return false;
    if (auth_.user && selection_->userId == auth_.user->id()) return false;
    selection_.reset();
    return true;
}

void CurrentTeamNotifier::persist() {
    // Before the stored choice is read, the provisional state must not overwrite it.
    if (!selectionRestored_) return;
    persistence_->write(selection_);
}

CurrentTeamState CurrentTeamNotifier::compute() const {
    const bool sameUser = auth_.user && selection_ && selection_->userId == auth_.user->id();
    const std::optional<std::string> wanted = sameUser ? std::optional(selection_->teamId) : std::nullopt;
    CurrentTeamState state;
    state.teams = auth_.teams;
    const auto& teams = *auth_.teams;
    for (const auto& team : teams) {
        if (wanted && team.id() == *wanted) {
            state.selectedTeam = std::shared_ptr<const ManagedTeam>(auth_.teams, &team);
            break;
        }
    }
    // A stored team that is not (or no longer) managed: the first team, keeping the stored choice.
    if (!state.selectedTeam && !teams.empty()) {
        state.selectedTeam = std::shared_ptr<const ManagedTeam>(auth_.teams, &teams.front());
    }
    state.confirmed = sameUser && selection_->confirmed;
    state.selectionRestored = selectionRestored_;
    return state;
}

void CurrentTeamNotifier::setSelection(StoredTeamSelection selection) {
    selection_ = std::move(selection);
    persist();
    setState(compute());
}

void CurrentTeamNotifier::selectTeam(const std::string& teamId) {
    if (!auth_.user) return;
    const std::string& userId = auth_.user->id();
    const bool confirmed = selection_ && selection_->userId == userId && selection_->confirmed;
    setSelection({userId, teamId, confirmed});
}

void CurrentTeamNotifier::confirmTeam(const std::string& teamId) {
    if (!auth_.user) return;
    setSelection({auth_.user->id(), teamId, true});
}

void CurrentTeamNotifier::reopenTeamSelection() {
    if (!auth_.user) return;
    const auto& selected = state().selectedTeam;
    if (!selected) return;
    setSelection({auth_.user->id(), selected->id(), false});
}

const ui::NotifierProvider<CurrentTeamNotifier> currentTeamProvider{{.name = "currentTeamProvider"}};

const ui::Provider<CurrentTeamState> currentTeamScopeProvider{
    [](ui::Ref& ref) { return ref.watch(currentTeamProvider); },
    {.name = "currentTeamScopeProvider", .dependencies = ui::dependsOn()}};

const ui::Provider<std::shared_ptr<const ManagedTeam>> selectedTeamProvider{
    [](ui::Ref& ref) {
        return ref.watch(
            currentTeamProvider.select([](const CurrentTeamState& s) { return s.selectedTeam; }));
    },
    {.name = "selectedTeamProvider"}};

const ui::Provider<std::optional<std::string>> selectedThemeTeamIdProvider{
    [](ui::Ref& ref) -> std::optional<std::string> {
        const auto selected = ref.watch(selectedTeamProvider);
        if (selected) return selected->id();
        const auto& stored = ref.read(currentTeamProvider.notifier())->storedSelection();
        if (stored) return stored->teamId;
        return std::nullopt;
    },
    {.name = "selectedThemeTeamIdProvider"}};

const ui::ProviderFamily<std::shared_ptr<const ManagedTeam>,
                         std::pair<std::optional<std::string>, std::optional<std::string>>>
    managedMatchTeamProvider{
        [](ui::Ref& ref, const std::pair<std::optional<std::string>, std::optional<std::string>>& ids)
            -> std::shared_ptr<const ManagedTeam> {
            const CurrentTeamState state = ref.watch(currentTeamProvider);
            auto plays = [&](const std::string& id) {
                return !id.empty() && ((ids.first && *ids.first == id) || (ids.second && *ids.second == id));
            };
            if (state.selectedTeam && plays(state.selectedTeam->id())) return state.selectedTeam;
            for (const auto& team : *state.teams) {
                if (plays(team.id())) return std::shared_ptr<const ManagedTeam>(state.teams, &team);
            }
            return nullptr;
        },
        {.name = "managedMatchTeamProvider"}};

const ui::ProviderFamily<bool, std::optional<std::string>> canManageTeamProvider{
    [](ui::Ref& ref, const std::optional<std::string>& teamId) {
        if (!teamId || teamId->empty()) return false;
        const CurrentTeamState state = ref.watch(currentTeamScopeProvider);
        for (const auto& team : *state.teams) {
            if (team.id() == *teamId) return true;
        }
        return false;
    },
    {.name = "canManageTeamProvider",
     .autoDispose = true,
     .dependencies = ui::dependsOn(currentTeamScopeProvider)}};

const ui::Provider<std::optional<ViewedTeam>> viewedTeamProvider{
    [](ui::Ref&) { return std::optional<ViewedTeam>(); },
    {.name = "viewedTeamProvider", .dependencies = ui::dependsOn()}};

std::vector<CurrentTeamCompetitionShortcut> competitionShortcutsOf(
    const CurrentTeamCompetitionListing& listing) {
    std::vector<CurrentTeamCompetitionShortcut> out;
    for (const std::string_view type : {"League", "Cup", "Best", "Madness"}) {
        for (const auto& summary : listing.competitions()) {
            if (summary.type() != type) continue;
            out.push_back({summary.competitionId(), summary.name(), summary.logo(), summary.primaryTint(),
                           summary.accentTint(), summary.type(), summary.confederation()});
            break;
        }
    }
    return out;
}

const ui::FutureProviderFamily<std::vector<CurrentTeamCompetitionShortcut>, std::string>
    currentTeamCompetitionShortcutsProvider{
        [](ui::Ref&, const std::string& teamId) -> ui::Future<std::vector<CurrentTeamCompetitionShortcut>> {
            if (teamId.empty()) return ui::Future<std::vector<CurrentTeamCompetitionShortcut>>::value({});
            return CompetitionApi().getCurrentTeamCompetitions(teamId).then(
                [](const CurrentTeamCompetitionListing& listing) { return competitionShortcutsOf(listing); });
        },
        {.name = "currentTeamCompetitionShortcutsProvider", .autoDispose = true}};

}  // namespace hv
