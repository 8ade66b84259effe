#include "src/shell/boot/root_gate.h"

#include <algorithm>

#include "toolkit/core/guard.h"

namespace hv {

const char* rootGateScreenName(RootGateScreen screen) {
    switch (screen) {
        case RootGateScreen::accountReview:
            return "accountReview";
        case RootGateScreen::sessionUnavailable:
            return "sessionUnavailable";
        case RootGateScreen::loading:
            return "loading";
        case RootGateScreen::publicManual:
            return "publicManual";
        case RootGateScreen::signIn:
            return "signIn";
        case RootGateScreen::veteranClubChoice:
            return "veteranClubChoice";
        case RootGateScreen::managerName:
            return "managerName";
        case RootGateScreen::emptyBox:
            return "emptyBox";
        case RootGateScreen::welcomeResume:
            return "welcomeResume";
        case RootGateScreen::teamSelect:
            return "teamSelect";
        case RootGateScreen::shell:
            return "shell";
    }
    return "?";
}

std::optional<RootGateScreen> chooseFirstRunStep(const RootGateInput& in) {
    if (in.loading || !in.signedIn || in.accountRestricted || in.sessionError) return std::nullopt;
    if (in.veteranClubChoicePending) return RootGateScreen::veteranClubChoice;
    if (in.managerNamePending) return RootGateScreen::managerName;
    return std::nullopt;
}

RootGateScreen chooseAppContent(const RootGateInput& in) {
    if (in.accountRestricted) return RootGateScreen::accountReview;
    if (in.sessionError) return RootGateScreen::sessionUnavailable;
    if (in.loading || !in.selectionRestored) return RootGateScreen::loading;
    if (!in.signedIn) return in.manualRoot ? RootGateScreen::publicManual : RootGateScreen::signIn;
    if (in.teamCreationActive || in.teamCount == 0) return RootGateScreen::emptyBox;
    if (in.teamCount == 1 && !in.teamConfirmed) {
        // The welcome resume is decided before team selection; until the coach memory is read the
        // answer is unknown, so nothing is chosen yet.
        if (!in.coachReady) return RootGateScreen::loading;
        if (in.welcomeResume == WelcomeResumeMode::flow) return RootGateScreen::welcomeResume;
    }
    if (!in.teamConfirmed) return RootGateScreen::teamSelect;
    return RootGateScreen::shell;
}

TeamCreateStep chooseTeamCreateStep(const RootGateInput& session, const TeamCreateInput& in) {
    if (session.accountRestricted) return TeamCreateStep::accountReview;
    if (session.sessionError) return TeamCreateStep::sessionUnavailable;
    if (session.loading || !session.selectionRestored) return TeamCreateStep::loading;
    if (!session.signedIn) return TeamCreateStep::signIn;
    if (in.welcomeTeamSet) return TeamCreateStep::welcome;
    if (in.firstTeam.value_or(false) && !in.experienced) return TeamCreateStep::intro;
    if (!in.createdTeamSet) return TeamCreateStep::create;
    return TeamCreateStep::handoff;
}

std::optional<TeamCreationFlow> advanceTeamCreationFlow(const std::optional<TeamCreationFlow>& flow,
                                                        const TeamCreationSession& session) {
    if (!session.ready) return flow;
    if (!session.userId || session.userId->empty()) return std::nullopt;
    if (flow && flow->userId == session.userId) return flow;
    if (session.teamCount > 0) return std::nullopt;
    return TeamCreationFlow{.userId = session.userId};
}

std::optional<WelcomeResumeMode> welcomeResumeMode(const CoachMemorySnapshot& memory, std::int64_t nowMs) {
    if (memory.seen.count("tour:all:skipped")) return std::nullopt;
    if (memory.afterWelcomeMatchId && !memory.afterWelcomeMatchId->empty()) return WelcomeResumeMode::match;
    constexpr std::int64_t kOneDayMs = 86'400'000;
    if (memory.newcomerSinceMs && nowMs - *memory.newcomerSinceMs <= kOneDayMs &&
        !memory.seen.count("welcome:done") && !memory.seen.count("tour:afterWelcome")) {
        return WelcomeResumeMode::flow;
    }
    return std::nullopt;
}

std::function<void()> BootBackHandlers::registerHandler(int priority, Handler handler) {
    const int order = nextOrder_++;
    registrations_->push_back({.handler = std::move(handler), .order = order, .priority = priority});
    return [weak = std::weak_ptr<std::vector<Registration>>(registrations_), order] {
        if (auto list = weak.lock()) {
            std::erase_if(*list, [order](const Registration& r) { return r.order == order; });
        }
    };
}

bool BootBackHandlers::handle() const {
    std::vector<Registration> ordered = *registrations_;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Registration& a, const Registration& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.order > b.order;
    });
    for (const Registration& registration : ordered) {
        bool handled = false;
        try {
            handled = registration.handler && registration.handler();
        } catch (...) {
            ui::reportException("while handling back", std::current_exception());
        }
        if (handled) return true;
    }
    return false;
}

}  // namespace hv
