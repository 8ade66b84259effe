#pragma once
// What the root of the window shows, decided from the session and the current team on every rebuild:
// the account review, the session-unavailable screen, a loading placeholder, the public manual or the
// sign-in screen, a first-run step, team selection, or the signed-in shell. The rules are plain
// functions of small records so that they are checked as tables; RootContent feeds them.
//
//   RootGateInput in{.loading = false, .signedIn = true, .teamCount = 2, .selectionRestored = true};
//   chooseAppContent(in);   // RootGateScreen::teamSelect (no confirmed team yet)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hv {

enum class RootGateScreen {
    accountReview,
    sessionUnavailable,
    loading,  // a plain placeholder while the session or the coach memory loads
    publicManual,
    signIn,
    veteranClubChoice,
    managerName,
    emptyBox,  // a team creation runs (or is about to) on the other branch
    welcomeResume,
    teamSelect,
    shell,
};

const char* rootGateScreenName(RootGateScreen screen);

enum class WelcomeResumeMode { flow, match };

struct RootGateInput {
    bool loading = true;
    bool sessionError = false;
    bool accountRestricted = false;
    bool signedIn = false;
    bool veteranClubChoicePending = false;
    bool managerNamePending = false;
    int teamCount = 0;
    // The stored team choice has been read, and whether it is confirmed.
    bool selectionRestored = false;
    bool teamConfirmed = false;
    bool teamCreationActive = false;
    // The navigation's root screen is the public manual.
    bool manualRoot = false;
    // The coach memory has been restored, and its welcome resume mode.
    bool coachReady = true;
    std::optional<WelcomeResumeMode> welcomeResume{};
};

// The first-run steps shown before either branch (veteran club choice, manager name), else none.
std::optional<RootGateScreen> chooseFirstRunStep(const RootGateInput& in);

// The app-content branch, in order: account review, session unavailable, loading, public manual or
// sign-in without a user, nothing during a team creation, the resumed welcome onboarding, team
// selection, the shell. A one-team user whose choice is unconfirmed waits for the coach memory, so
// that a running welcome resumes instead of flashing team selection.
RootGateScreen chooseAppContent(const RootGateInput& in);

// The branch of the gate.
enum class RootBaseRoute { appContent, teamCreate };

// The team creation's own steps.
enum class TeamCreateStep {
    accountReview,
    sessionUnavailable,
    loading,
    signIn,
    welcome,
    intro,
    create,
    handoff
};

struct TeamCreateInput {
    bool welcomeTeamSet = false;
    std::optional<bool> firstTeam{};
    std::optional<bool> experienced{};
    bool createdTeamSet = false;
};
TeamCreateStep chooseTeamCreateStep(const RootGateInput& session, const TeamCreateInput& in);

// The team creation flow: the user it runs for (none for a flow armed before the session is known).
struct TeamCreationFlow {
    std::optional<std::string> userId{};
    friend bool operator==(const TeamCreationFlow&, const TeamCreationFlow&) = default;
};
struct TeamCreationSession {
    bool ready = false;
    std::optional<std::string> userId{};
    int teamCount = 0;
};
// Keeps, drops or arms the flow for the session: armed for a signed-in user without a team.
std::optional<TeamCreationFlow> advanceTeamCreationFlow(const std::optional<TeamCreationFlow>& flow,
                                                        const TeamCreationSession& session);

// The coach memory as the gate reads it.
struct CoachMemorySnapshot {
    std::optional<std::int64_t> newcomerSinceMs{};
    std::set<std::string> seen{};
    std::optional<std::string> afterWelcomeMatchId{};
};
// "match" while an after-welcome match waits; "flow" within a day of becoming a newcomer until the
// welcome is done; none after the tours were skipped.
std::optional<WelcomeResumeMode> welcomeResumeMode(const CoachMemorySnapshot& memory, std::int64_t nowMs);

// Back handlers of the root gate, answered before the shell's: the highest priority first, and the
// newest first among equals.
class BootBackHandlers {
public:
    using Handler = std::function<bool()>;
    [[nodiscard]] std::function<void()> registerHandler(int priority, Handler handler);
    // True at the first handler that answers true.
    bool handle() const;
    std::size_t size() const { return registrations_->size(); }

private:
    struct Registration {
        Handler handler;
        int order = 0;
        int priority = 0;
    };
    std::shared_ptr<std::vector<Registration>> registrations_ = std::make_shared<std::vector<Registration>>();
    int nextOrder_ = 0;
};

}  // namespace hv
