#include "src/state/viewed_team_scope.h"

#include <array>

#include "src/api/errors.h"
#include "src/api/team_api.h"
#include "src/i18n/translate.h"
#include "src/nav/navigation_handle.h"
#include "src/state/current_team.h"
#include "src/state/error_modal.h"
#include "src/state/user_facing_error.h"
#include "toolkit/views/provider_scope.h"

namespace hv {

namespace {

bool isTeamNotFound(const std::exception_ptr& error) {
    const auto* api = errorAs<ApiError>(error);
    if (api == nullptr) return false;
    return isNotFoundErrorCode(api->code()) || api->code() == "BadRequest" ||
           api->code() == "MissingPermission";
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty() ? text : std::nullopt;
}

class ViewedTeamScopeState final : public ui::ConsumerState<ViewedTeamScope> {
public:
    void initState() override { load(); }

    void didUpdateView(const ViewedTeamScope& old) override {
        const auto& now = view().props();
        const auto& before = old.props();
        if (now.teamId != before.teamId || !(now.seed == before.seed)) load();
    }

    void dispose() override { alive_.kill(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& props = view().props();
        if (!props.teamId || props.teamId->empty()) return props.child;
        CurrentTeamState scoped = ref().watch(currentTeamProvider);
        std::shared_ptr<const ManagedTeam> shown;
        for (const auto& team : *scoped.teams) {
            if (team.id() == *props.teamId) {
                shown = std::shared_ptr<const ManagedTeam>(scoped.teams, &team);
                break;
            }
        }
        if (!shown) {
            // Kept while the inputs stay, so that the scope's value keeps its identity across rebuilds.
            ManagedTeam made = viewedTeamOf(*props.teamId, props.seed, identity_);
            if (!made_ || !(*made_ == made)) made_ = std::make_shared<const ManagedTeam>(std::move(made));
            shown = made_;
        }
        scoped.selectedTeam = shown;
        return ui::make<ui::ProviderScope>(
            {.overrides = {currentTeamScopeProvider.overrideWithValue(scoped)}, .child = props.child});
    }

private:
    void load() {
        const std::uint64_t generation = ++loadGeneration_;
        identity_.reset();
        const auto& props = view().props();
        if (!props.teamId || props.teamId->empty()) return;
        const TeamIdentityReader reader = ref().read(teamIdentityReaderProvider);
        const auto errors = ref().read(errorModalServiceProvider);
        const std::shared_ptr<const HvNavigation> navigation = props.navigation;
        reader(*props.teamId)
            .onComplete([this, token = alive_.token(), generation, errors,
                         navigation](const ui::Future<TeamIdentity>& done) {
                if (!token || !mounted() || generation != loadGeneration_) {
                    done.ignore();
                    return;
                }
                if (done.hasValue()) {
                    setState([&] { identity_ = done.get(); });
                    return;
                }
                const std::exception_ptr error = done.errorPtr();
                if (!isTeamNotFound(error)) return;
                errors->showError(translate("team.teamNotFoundMessage"),
                                  {.title = translate("team.teamNotFound")});
                if (navigation) navigation->navigate("Home");
            });
    }

    std::optional<TeamIdentity> identity_;
    std::shared_ptr<const ManagedTeam> made_;
    std::uint64_t loadGeneration_ = 0;
    ui::Liveness alive_;
};

}  // namespace

const ui::Provider<TeamIdentityReader> teamIdentityReaderProvider{
    [](ui::Ref&) -> TeamIdentityReader {
        return [](const std::string& teamId) { return TeamApi().getTeamIdentity(teamId); };
    },
    {.name = "teamIdentityReaderProvider"}};

ManagedTeam viewedTeamOf(const std::string& teamId, const ViewedTeamSeed& seed,
                         const std::optional<TeamIdentity>& identity) {
    ManagedTeam::Fields fields;
    fields.id = teamId;
    fields.isOnBoarding = false;
    if (identity) {
        fields.name = !identity->name().empty() ? identity->name()
                      : !seed.name.empty()      ? seed.name
                                                : translate("shared.team");
        fields.initials = identity->initials();
        fields.logo = nonEmpty(identity->logo()) ? identity->logo() : seed.logo;
        fields.banner = nonEmpty(identity->banner()) ? identity->banner() : seed.banner;
        fields.teamType = identity->teamType();
        fields.countryId = identity->countryId();
    } else {
        fields.name = !seed.name.empty() ? seed.name : translate("shared.team");
        fields.logo = seed.logo;
        fields.banner = seed.banner;
    }
    return ManagedTeam(std::move(fields));
}

std::unique_ptr<ui::StateBase> ViewedTeamScope::createState() const {
    return std::make_unique<ViewedTeamScopeState>();
}

}  // namespace hv
