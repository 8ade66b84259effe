// The beta confidentiality notice: the terms state as a table, emphasis runs, and the notice on fake
// time over a fake session: it cannot be dismissed, unlocks after the countdown once read, records the
// acceptance and closes; newer terms than this client carries ask for an update instead.
#include "src/shell/boot/beta_notice.h"

#include <gtest/gtest.h>

#include <QString>

#include "src/design_system/controls/modal_route.h"
#include "src/i18n/i18n.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/provider_scope.h"

namespace hv::testing {
namespace {

TEST(BetaNotice, TermsStateFollowsTheVersions) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> accepted;
        std::optional<std::int64_t> required;
        BetaTermsState state;
    };
    const Case cases[] = {
        {"accepted the current terms", 3, std::nullopt, BetaTermsState::accepted},
        {"never accepted", std::nullopt, 3, BetaTermsState::owed},
        {"nothing known: owed", std::nullopt, std::nullopt, BetaTermsState::owed},
        {"newer terms than this client", 3, 4, BetaTermsState::clientOutdated},
        {"accepted newer terms already", 5, 4, BetaTermsState::accepted},
        {"an older acceptance", 2, 3, BetaTermsState::owed},
    };
    for (const Case& c : cases) EXPECT_EQ(betaTermsStateOf(c.accepted, c.required), c.state) << c.name;
}

TEST(BetaNotice, EmphasisRunsBetweenAsterisks) {
    EXPECT_EQ(splitEmphasis("Keep it *secret* or * not"),
              (std::vector<NoticeRun>{{"Keep it ", false}, {"secret", true}, {" or * not", false}}));
    EXPECT_EQ(splitEmphasis("*all*"), (std::vector<NoticeRun>{{"all", true}}));
    EXPECT_EQ(splitEmphasis("plain"), (std::vector<NoticeRun>{{"plain", false}}));
    EXPECT_TRUE(splitEmphasis("").empty());
}

// Button labels are shown upper-cased.
std::string upper(const std::string& text) {
    return QString::fromStdString(text).toUpper().toStdString();
}

struct NoticeHarness {
    explicit NoticeHarness(User user) : tester({.size = {1280, 900}}) {
        session.tokens.stored = "token";
        container = std::make_unique<ui::ProviderContainer>(
            std::vector<ui::ProviderOverride>{authServicesProvider.overrideWithValue(session.services())});
        auto home = std::make_shared<HvModalRoute>(
            HvModalRouteProps{.builder = [](ui::BuildContext&) -> ui::ViewPtr {
                                  return ui::make<BetaConfidentialityNotice>({});
                              },
                              .style = {.barrierColor = std::nullopt}});
        tester.pump(ui::make<ui::ProviderScope>(
            {.container = container.get(), .child = ui::make<ui::Navigator>({.initialRoutes = {home}})}));
        settle();
        session.answer(user, {makeTeam("t1")});
        settle();
    }
    ~NoticeHarness() { tester.pump(ui::make<ui::SizedBox>({})); }
    void settle() {
        tester.clock().flushMicrotasks();
        tester.pump();
        tester.settleRoutes();
    }
    bool shows(const std::string& id) { return tester.find(ui::bySemanticsIdentifier(id)).exists(); }

    FakeSession session;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ViewTester tester;
};

TEST(BetaNotice, GatesUntilReadAndAccepted) {
    NoticeHarness h(makeUser("u1"));
    ASSERT_TRUE(h.shows("beta-notice-card"));
    EXPECT_TRUE(
        h.tester
            .find(ui::byText(upper(translate("other.betaConfidentialityAcceptWaiting", {{"seconds", 5}}))))
            .exists());

    h.tester.tap(ui::bySemanticsIdentifier("beta-notice-accept"));
    h.tester.navigator().maybePop();  // back or Escape
    h.settle();
    EXPECT_TRUE(h.session.acceptedTerms.empty()) << "the countdown still runs";
    EXPECT_TRUE(h.shows("beta-notice-card")) << "nothing dismisses the notice";

    for (int i = 0; i < 5; ++i) h.tester.pump(ui::seconds(1));
    h.settle();
    EXPECT_TRUE(h.tester.find(ui::byText(upper(translate("other.betaConfidentialityAccept")))).exists());
    h.tester.tap(ui::bySemanticsIdentifier("beta-notice-accept"));
    h.settle();
    h.tester.pumpAndSettle();
    h.tester.settleRoutes();
    EXPECT_EQ(h.session.acceptedTerms, (std::vector<std::int64_t>{3}));
    EXPECT_FALSE(h.shows("beta-notice-card"));
}

TEST(BetaNotice, NewerTermsAskForAnUpdate) {
    User::Fields f = makeUser("u1").fields();
    f.acceptedBetaTermsVersion = JsNum(3);
    f.currentBetaTermsVersion = JsNum(4);
    NoticeHarness h{User(f)};
    EXPECT_TRUE(h.shows("beta-notice-outdated"));
    EXPECT_FALSE(h.shows("beta-notice-accept"));
}

TEST(BetaNotice, AcceptedTermsShowNothing) {
    NoticeHarness h(makeUser("u1", false, 3));
    EXPECT_FALSE(h.shows("beta-notice-card"));
}

}  // namespace
}  // namespace hv::testing
