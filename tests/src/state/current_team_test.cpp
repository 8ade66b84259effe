// The current team: the stored choice per user across restarts, its confirmation, a choice made
// before the stored one was read, the derived providers, and the viewed-team scope of team pages.

#include "src/state/current_team.h"

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/nav/navigation_handle.h"
#include "src/state/error_modal.h"
#include "src/state/viewed_team_scope.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/layout.h"

namespace hv::testing {
namespace {

// A key-value store whose asynchronous reads wait until the test opens them.
class GatedStore final : public MemoryKeyValueStore {
public:
    ui::Future<std::optional<std::string>> read(const std::string& key) override {
        if (open) return MemoryKeyValueStore::read(key);
        return gate.future().then([this, key] { return readSync(key); });
    }
    ui::Completer<void> gate;
    bool open = true;
};

struct CurrentTeamHarness {
    explicit CurrentTeamHarness(std::optional<std::string> stored, bool gated = false) {
        if (stored) store.values[kCurrentTeamSelectionKey] = *stored;
        store.open = !gated;
        session.tokens.stored = "token";
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(session.services()),
                                              teamSelectionPersistenceProvider.overrideWithValue(
                                                  std::make_shared<TeamSelectionPersistence>(store))});
        listening = container->listen(currentTeamProvider, [](const auto&, const auto&) {});
        clock.flushMicrotasks();
    }
    void signIn(const std::string& userId, std::vector<ManagedTeam> teams) {
        session.answer(makeUser(userId), std::move(teams));
        clock.flushMicrotasks();
    }
    CurrentTeamState state() { return container->read(currentTeamProvider); }
    std::string selectedId() {
        const auto selected = state().selectedTeam;
        return selected ? selected->id() : "<none>";
    }
    std::shared_ptr<CurrentTeamNotifier> notifier() {
        return container->read(currentTeamProvider.notifier());
    }
    std::optional<std::string> stored() {
        const auto found = store.values.find(kCurrentTeamSelectionKey);
        return found == store.values.end() ? std::nullopt : std::optional(found->second);
    }

    ui::FakeClock clock;
    GatedStore store;
    FakeSession session;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ProviderSubscription listening;
};

TEST(StoredTeamSelection, OnlyAWellFormedObjectIsAChoice) {
    EXPECT_EQ(StoredTeamSelection::parse(R"({"userId":"A","teamId":"T","confirmed":true})"),
              (StoredTeamSelection{"A", "T", true}));
    for (const char* text :
         {"", "not json", "[]", R"({"userId":"A","teamId":"T","confirmed":"true"})",
          R"({"userId":1,"teamId":"T","confirmed":true})", R"({"userId":"A","confirmed":false})"}) {
        EXPECT_EQ(StoredTeamSelection::parse(std::string(text)), std::nullopt) << text;
    }
    EXPECT_EQ(StoredTeamSelection::parse(std::nullopt), std::nullopt);
}

TEST(CurrentTeam, TheStoredChoiceIsPerUserAndSurvivesRestartsConfirmed) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string user;
        std::string selected;
        bool confirmed;
        bool keyKept;
    };
    const Case cases[] = {
        {"first start", std::nullopt, "A", "t1", false, false},
        {"the same user", R"({"userId":"A","teamId":"t2","confirmed":true})", "A", "t2", true, true},
        {"another user", R"({"userId":"A","teamId":"t2","confirmed":true})", "B", "t1", false, false},
        {"a team no longer managed", R"({"userId":"A","teamId":"t9","confirmed":true})", "A", "t1", true,
         true},
        {"unreadable", R"({"userId":"A","teamId":"t2","confirmed":"yes"})", "A", "t1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentTeamHarness h(c.stored);
        EXPECT_TRUE(h.state().selectionRestored);
        EXPECT_FALSE(h.state().selectedTeam);  // nothing until the session is restored
        h.signIn(c.user, {makeTeam("t1"), makeTeam("t2")});
        EXPECT_EQ(h.selectedId(), c.selected);
        EXPECT_EQ(h.state().confirmed, c.confirmed);
        EXPECT_EQ(h.state().teams, h.container->read(authProvider).teams);  // the same list object
        EXPECT_EQ(h.stored().has_value(), c.keyKept);
    }
}

TEST(CurrentTeam, SelectingConfirmingAndReopening) {
    CurrentTeamHarness h(std::nullopt);
    h.signIn("A", {makeTeam("t1"), makeTeam("t2")});
    h.notifier()->confirmTeam("t2");
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.selectedId(), "t2");
    EXPECT_TRUE(h.state().confirmed);
    EXPECT_EQ(h.stored(), R"({"userId":"A","teamId":"t2","confirmed":true})");

    h.notifier()->selectTeam("t1");  // switching clubs keeps the confirmation
    EXPECT_TRUE(h.state().confirmed);
    h.notifier()->reopenTeamSelection();
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.selectedId(), "t1");
    EXPECT_FALSE(h.state().confirmed);
    EXPECT_EQ(h.stored(), R"({"userId":"A","teamId":"t1","confirmed":false})");

    // Signing out drops the choice from memory and from the store.
    auto out = h.container->read(authProvider.notifier())->logout();
    h.clock.flushMicrotasks();
    EXPECT_FALSE(h.state().selectedTeam);
    EXPECT_EQ(h.stored(), std::nullopt);
    h.notifier()->selectTeam("t1");  // nobody signed in: nothing
    EXPECT_FALSE(h.state().selectedTeam);
}

TEST(CurrentTeam, AChoiceBeforeTheStoredOneIsReadIsNotWritten) {
    CurrentTeamHarness h(R"({"userId":"A","teamId":"t2","confirmed":true})", /*gated*/ true);
    EXPECT_FALSE(h.state().selectionRestored);
    h.signIn("A", {makeTeam("t1"), makeTeam("t2")});
    EXPECT_EQ(h.selectedId(), "t2");  // the synchronous read knew it already
    h.notifier()->selectTeam("t1");
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.selectedId(), "t1");
    EXPECT_EQ(h.store.writeCount, 0);
    h.store.gate.complete();
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.state().selectionRestored);
    EXPECT_EQ(h.selectedId(), "t2");  // the restore brings the stored choice back
    EXPECT_TRUE(h.state().confirmed);
}

TEST(CurrentTeam, DerivedProviders) {
    CurrentTeamHarness h(R"({"userId":"A","teamId":"t3","confirmed":true})");
    // Before the teams are loaded the stored team themes the interface.
    EXPECT_EQ(h.container->read(selectedThemeTeamIdProvider), "t3");
    h.signIn("A", {makeTeam("t1"), makeTeam("t2"), makeTeam("t3")});
    using Ids = std::pair<std::optional<std::string>, std::optional<std::string>>;
    auto matchTeam = [&](Ids ids) {
        const auto team = h.container->read(managedMatchTeamProvider(ids));
        return team ? team->id() : "<none>";
    };
    EXPECT_EQ(matchTeam({"t2", "t1"}), "t1");  // neither selected: the first in managed order
    EXPECT_EQ(matchTeam({"t2", "t3"}), "t3");  // the selected one
    EXPECT_EQ(matchTeam({"x", std::nullopt}), "<none>");
    EXPECT_EQ(matchTeam({"", ""}), "<none>");
    EXPECT_TRUE(h.container->read(canManageTeamProvider(std::optional<std::string>("t2"))));
    EXPECT_FALSE(h.container->read(canManageTeamProvider(std::optional<std::string>(""))));
    EXPECT_FALSE(h.container->read(canManageTeamProvider(std::nullopt)));
    EXPECT_EQ(h.container->read(selectedTeamProvider)->id(), "t3");
}

TEST(CurrentTeam, CompetitionShortcutsTakeTheFirstOfEachType) {
    const auto listing = CurrentTeamCompetitionListing::fromJson(
        ui::Json::parse(R"({"competitions":[{"competitionId":"l1","type":"League","name":"First"},)"
                        R"({"competitionId":"b1","type":"Best"},{"competitionId":"l2","type":"League"}]})"));
    const auto shortcuts = competitionShortcutsOf(listing);
    ASSERT_EQ(shortcuts.size(), 2u);  // no cup: no cup shortcut
    EXPECT_EQ(shortcuts[0].competitionId, "l1");
    EXPECT_EQ(shortcuts[0].name, "First");
    EXPECT_EQ(shortcuts[1].type, "Best");
}

class RecordingNavigation final : public HvNavigation {
public:
    RecordingNavigation() : HvNavigation(nullptr, nullptr) {}
    bool navigate(const std::string& screen, std::optional<RouteParams>, bool) const override {
        screens->push_back(screen);
        return true;
    }
    std::shared_ptr<std::vector<std::string>> screens = std::make_shared<std::vector<std::string>>();
};

struct ScopeHarness {
    ScopeHarness() {
        // Nobody is signed in: the scope makes its team from the seed and the read identity.
        container = std::make_unique<ui::ProviderContainer>(std::vector<ui::ProviderOverride>{
            authServicesProvider.overrideWithValue(session.services()),
            teamSelectionPersistenceProvider.overrideWithValue(
                std::make_shared<TeamSelectionPersistence>(store)),
            errorModalServiceProvider.overrideWithValue(errors),
            teamIdentityReaderProvider.overrideWithValue([this](const std::string& teamId) {
                requested.push_back(teamId);
                reads.emplace_back();
                return reads.back().future();
            })});
        errorsHeard = errors->listen([this](const UserFacingError& e) { shown.push_back(e); });
    }
    ~ScopeHarness() { errorsHeard(); }

    ui::ViewPtr scope(std::optional<std::string> teamId, ViewedTeamSeed seed) {
        auto probe = ui::make<ui::Consumer>(
            {.builder = [this](ui::BuildContext&, ui::ViewRef& ref, const ui::ViewPtr&) {
                const CurrentTeamState scoped = ref.watch(currentTeamScopeProvider);
                seen = scoped.selectedTeam ? scoped.selectedTeam->name() : "<none>";
                return ui::SizedBox::shrink();
            }});
        return ui::make<ui::ProviderScope>(
            {.container = container.get(),
             .child = ui::make<ViewedTeamScope>(
                 {.teamId = teamId, .seed = std::move(seed), .navigation = navigation, .child = probe})});
    }

    ui::ViewTester tester;
    MemoryKeyValueStore store;
    FakeSession session;
    std::shared_ptr<ErrorModalService> errors = std::make_shared<ErrorModalService>([] { return 0; });
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::unique_ptr<ui::ProviderContainer> container;
    std::vector<std::string> requested;
    std::deque<ui::Completer<TeamIdentity>> reads;
    std::vector<UserFacingError> shown;
    ui::Remover errorsHeard;
    std::string seen;
};

TEST(ViewedTeamScope, ShowsTheSeedThenTheReadIdentityAsTheCurrentTeam) {
    ScopeHarness h;
    h.tester.pump(h.scope("x1", {.name = "Seeded"}));
    EXPECT_EQ(h.requested, std::vector<std::string>{"x1"});
    EXPECT_EQ(h.seen, "Seeded");
    h.reads.front().complete(
        TeamIdentity::fromJson(ui::Json::object({{"name", "Read name"}, {"initials", "RN"}})));
    h.tester.pump();
    EXPECT_EQ(h.seen, "Read name");

    // New inputs load again; the older answer is ignored.
    h.tester.pump(h.scope("x2", {}));
    EXPECT_EQ(h.seen, "Team");  // "shared.team" while nothing else is known
    h.tester.pump(h.scope("x3", {.name = "Third"}));
    h.reads[1].complete(TeamIdentity::fromJson(ui::Json::object({{"name", "Stale"}})));
    h.tester.pump();
    EXPECT_EQ(h.seen, "Third");

    h.tester.pump(h.scope(std::nullopt, {}));
    EXPECT_EQ(h.seen, "<none>");  // no team id: the child as it is
}

TEST(ViewedTeamScope, ATeamThatIsNotFoundShowsTheModalAndGoesHome) {
    ui::DebugLogCapture log;
    ScopeHarness h;
    h.tester.pump(h.scope("gone", {.name = "Gone"}));
    h.reads.front().completeError(ApiError("TeamIdInvalid", "no such team", 400));
    h.tester.pump();
    ASSERT_EQ(h.shown.size(), 1u);
    EXPECT_EQ(h.shown[0].titleText(), "Team not found");
    EXPECT_EQ(*h.navigation->screens, std::vector<std::string>{"Home"});

    h.tester.pump(h.scope("flaky", {}));
    h.reads.back().completeError(ApiError("InternalServerError", "down", 500));
    h.tester.pump();
    EXPECT_EQ(h.shown.size(), 1u);  // other failures are ignored
    EXPECT_EQ(h.navigation->screens->size(), 1u);
}

}  // namespace
}  // namespace hv::testing
