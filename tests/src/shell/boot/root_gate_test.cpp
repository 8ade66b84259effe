// The root gate as tables: session and team state in, screen out; the team creation flow; the
// welcome resume mode at its one-day edge; back handlers in priority order.
#include "src/shell/boot/root_gate.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

RootGateInput signedIn(int teams, bool confirmed) {
    return {.loading = false,
            .signedIn = true,
            .teamCount = teams,
            .selectionRestored = true,
            .teamConfirmed = confirmed};
}

TEST(RootGate, AppContentFollowsTheSessionInOrder) {
    struct Case {
        const char* name;
        RootGateInput in;
        RootGateScreen out;
    };
    RootGateInput restrictedWithError = signedIn(1, true);
    restrictedWithError.accountRestricted = true;
    restrictedWithError.sessionError = true;
    RootGateInput errorWhileLoading{.loading = true, .sessionError = true};
    RootGateInput notRestored = signedIn(2, true);
    notRestored.selectionRestored = false;
    RootGateInput signedOut{.loading = false, .selectionRestored = true};
    RootGateInput manual = signedOut;
    manual.manualRoot = true;
    RootGateInput creating = signedIn(1, true);
    creating.teamCreationActive = true;
    RootGateInput welcome = signedIn(1, false);
    welcome.welcomeResume = WelcomeResumeMode::flow;
    RootGateInput welcomeMatch = signedIn(1, false);
    welcomeMatch.welcomeResume = WelcomeResumeMode::match;
    RootGateInput coachLoading = signedIn(1, false);
    coachLoading.coachReady = false;
    RootGateInput coachLoadingTwoTeams = signedIn(2, false);
    coachLoadingTwoTeams.coachReady = false;
    RootGateInput welcomeTwoTeams = signedIn(2, false);
    welcomeTwoTeams.welcomeResume = WelcomeResumeMode::flow;
    RootGateInput welcomeConfirmed = signedIn(1, true);
    welcomeConfirmed.welcomeResume = WelcomeResumeMode::flow;

    const Case cases[] = {
        {"restricted wins over a session error", restrictedWithError, RootGateScreen::accountReview},
        {"a session error wins over loading", errorWhileLoading, RootGateScreen::sessionUnavailable},
        {"loading", RootGateInput{}, RootGateScreen::loading},
        {"selection not restored yet", notRestored, RootGateScreen::loading},
        {"signed out", signedOut, RootGateScreen::signIn},
        {"signed out on the manual", manual, RootGateScreen::publicManual},
        {"no team yet", signedIn(0, false), RootGateScreen::emptyBox},
        {"team creation running", creating, RootGateScreen::emptyBox},
        {"welcome resumes before team selection", welcome, RootGateScreen::welcomeResume},
        {"an after-welcome match is not the flow", welcomeMatch, RootGateScreen::teamSelect},
        {"coach memory not read: wait, do not flash team selection", coachLoading, RootGateScreen::loading},
        {"two teams do not wait for the coach", coachLoadingTwoTeams, RootGateScreen::teamSelect},
        {"welcome only for a one-team user", welcomeTwoTeams, RootGateScreen::teamSelect},
        {"a confirmed team goes to the shell", welcomeConfirmed, RootGateScreen::shell},
        {"two teams unconfirmed", signedIn(2, false), RootGateScreen::teamSelect},
        {"confirmed", signedIn(2, true), RootGateScreen::shell},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(rootGateScreenName(chooseAppContent(c.in)), rootGateScreenName(c.out)) << c.name;
}

TEST(RootGate, FirstRunStepsComeBeforeEitherBranch) {
    RootGateInput veteran = signedIn(1, true);
    veteran.veteranClubChoicePending = true;
    veteran.managerNamePending = true;
    EXPECT_EQ(chooseFirstRunStep(veteran), RootGateScreen::veteranClubChoice);
    RootGateInput name = signedIn(0, false);
    name.managerNamePending = true;
    EXPECT_EQ(chooseFirstRunStep(name), RootGateScreen::managerName);
    name.sessionError = true;
    EXPECT_EQ(chooseFirstRunStep(name), std::nullopt) << "a session error shows its own screen";
    EXPECT_EQ(chooseFirstRunStep(signedIn(1, true)), std::nullopt);
}

TEST(RootGate, TeamCreationStepsInOrder) {
    const RootGateInput session = signedIn(0, false);
    EXPECT_EQ(chooseTeamCreateStep(session, {.firstTeam = true}), TeamCreateStep::intro);
    EXPECT_EQ(chooseTeamCreateStep(session, {.firstTeam = true, .experienced = false}),
              TeamCreateStep::create);
    EXPECT_EQ(chooseTeamCreateStep(session, {.firstTeam = false}), TeamCreateStep::create);
    EXPECT_EQ(chooseTeamCreateStep(session, {.firstTeam = true, .experienced = true, .createdTeamSet = true}),
              TeamCreateStep::handoff);
    EXPECT_EQ(chooseTeamCreateStep(session, {.welcomeTeamSet = true, .createdTeamSet = true}),
              TeamCreateStep::welcome);
    EXPECT_EQ(chooseTeamCreateStep(RootGateInput{.loading = false, .selectionRestored = true}, {}),
              TeamCreateStep::signIn);
    EXPECT_EQ(chooseTeamCreateStep(RootGateInput{}, {}), TeamCreateStep::loading);
}

TEST(RootGate, TeamCreationFlowIsArmedForAUserWithoutTeams) {
    const std::optional<TeamCreationFlow> none;
    const TeamCreationFlow early{};
    EXPECT_EQ(advanceTeamCreationFlow(early, {.ready = false}), early) << "not ready: unchanged";
    EXPECT_EQ(advanceTeamCreationFlow(none, {.ready = true, .userId = "u1"}),
              (TeamCreationFlow{.userId = "u1"}));
    EXPECT_EQ(advanceTeamCreationFlow(none, {.ready = true, .userId = "u1", .teamCount = 1}), std::nullopt);
    EXPECT_EQ(advanceTeamCreationFlow(TeamCreationFlow{.userId = "u1"},
                                      {.ready = true, .userId = "u1", .teamCount = 1}),
              (TeamCreationFlow{.userId = "u1"}))
        << "a started flow stays for its user";
    EXPECT_EQ(advanceTeamCreationFlow(TeamCreationFlow{.userId = "u1"}, {.ready = true, .userId = ""}),
              std::nullopt);
    EXPECT_EQ(advanceTeamCreationFlow(early, {.ready = true, .userId = "u2", .teamCount = 3}), std::nullopt);
}

TEST(RootGate, WelcomeResumesWithinOneDay) {
    const std::int64_t now = 10'000'000'000;
    EXPECT_EQ(welcomeResumeMode({.newcomerSinceMs = now - 86'400'000}, now), WelcomeResumeMode::flow);
    EXPECT_EQ(welcomeResumeMode({.newcomerSinceMs = now - 86'400'001}, now), std::nullopt);
    EXPECT_EQ(welcomeResumeMode({.newcomerSinceMs = now, .seen = {"welcome:done"}}, now), std::nullopt);
    EXPECT_EQ(welcomeResumeMode({.newcomerSinceMs = now, .seen = {"tour:afterWelcome"}}, now), std::nullopt);
    EXPECT_EQ(welcomeResumeMode({.afterWelcomeMatchId = "m1"}, now), WelcomeResumeMode::match);
    EXPECT_EQ(welcomeResumeMode({.seen = {"tour:all:skipped"}, .afterWelcomeMatchId = "m1"}, now),
              std::nullopt);
    EXPECT_EQ(welcomeResumeMode({.afterWelcomeMatchId = ""}, now), std::nullopt);
}

TEST(RootGate, BackHandlersAnswerByPriorityThenNewestFirst) {
    BootBackHandlers handlers;
    std::vector<std::string> calls;
    auto add = [&](int priority, std::string name, bool answer) {
        return handlers.registerHandler(priority, [&calls, name, answer] {
            calls.push_back(name);
            return answer;
        });
    };
    auto a = add(10, "a", false);
    auto b = add(10, "b", false);
    auto low = add(0, "low", true);
    auto high = add(20, "high", false);
    EXPECT_TRUE(handlers.handle());
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "b", "a", "low"}));
    low();
    calls.clear();
    EXPECT_FALSE(handlers.handle());
    EXPECT_EQ(calls.size(), 3u) << "the unregistered handler is gone";
    low();
    EXPECT_EQ(handlers.size(), 3u) << "unregistering twice removes nothing else";
}

}  // namespace
}  // namespace hv
