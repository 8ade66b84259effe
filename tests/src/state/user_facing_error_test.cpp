// Failures as the manager sees them: the error-code table, the not-found codes, connection failures,
// titles and fallbacks, the diagnostics text, and the one error modal with its de-duplication, its
// waiting error and its queue.

#include "src/state/user_facing_error.h"

#include <gtest/gtest.h>

#include "src/api/read_failures.h"
#include "src/state/error_modal.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace hv {
namespace {

std::exception_ptr apiError(const char* code) {
    return std::make_exception_ptr(ApiError(code, "server text", 400));
}

TEST(UserFacingError, ClassifiesFailuresByTableNotFoundCodeAndKind) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        UserFacingErrorOptions options;
        std::optional<std::string> titleKey;
        std::optional<std::string> messageKey;
        std::optional<std::string> rawTitle;
        std::optional<std::string> rawMessage;
    };
    const Case cases[] = {
        {"table entry",
         apiError("InsufficientFunds"),
         {},
         "shared.notEnoughFunds",
         "shared.yourTeamDoesNotHaveEnoughFundsToCompleteThisAction",
         {},
         {}},
        {"private league rule",
         apiError("PrivateLeagueFull"),
         {},
         "other.privateLeagueFullTitle",
         "other.privateLeagueFullMessage",
         {},
         {}},
        {"table before not-found",
         apiError("CandidateIdInvalid"),
         {},
         "shared.candidateNoLongerStanding",
         "shared.thatCandidateIsNoLongerStanding",
         {},
         {}},
        {"not found",
         apiError("TeamIdInvalid"),
         {},
         "shared.itemUnavailable",
         "shared.thisItemNoLongerExistsOrIsNotAvailableToYourAccount",
         {},
         {}},
        {"not found with a title",
         apiError("TeamIdInvalid"),
         {.title = "Roster"},
         {},
         "shared.thisItemNoLongerExistsOrIsNotAvailableToYourAccount",
         "Roster",
         {}},
        {"title wins over the table",
         apiError("InsufficientFunds"),
         {.title = "Buying"},
         {},
         "shared.yourTeamDoesNotHaveEnoughFundsToCompleteThisAction",
         "Buying",
         {}},
        {"unknown code with a fallback", apiError("Mystery"), {.fallbackMessage = "X"}, {}, {}, {}, "X"},
        {"fallback only for the unrecognised",
         apiError("InsufficientFunds"),
         {.fallbackMessage = "X"},
         "shared.notEnoughFunds",
         "shared.yourTeamDoesNotHaveEnoughFundsToCompleteThisAction",
         {},
         {}},
        {"unknown code", apiError("Mystery"), {}, {}, {}, {}, {}},
        {"time-out",
         std::make_exception_ptr(ApiTimeoutError("Too slow")),
         {},
         "shared.connectionProblem",
         {},
         {},
         "Too slow"},
        {"no answer",
         std::make_exception_ptr(ApiNetworkError()),
         {},
         "shared.connectionProblem",
         "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain",
         {},
         {}},
        {"type error: load failed",
         std::make_exception_ptr(HvError("LOAD FAILED", "TypeError")),
         {},
         "shared.connectionProblem",
         "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain",
         {},
         {}},
        {"network error in any case",
         std::make_exception_ptr(std::runtime_error("A NetworkError happened")),
         {},
         "shared.connectionProblem",
         "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain",
         {},
         {}},
        {"other type error",
         std::make_exception_ptr(HvError("x is undefined", "TypeError")),
         {},
         {},
         {},
         {},
         {}},
        {"chunk load",
         std::make_exception_ptr(std::runtime_error("Loading CSS chunk 12 failed.")),
         {},
         "shared.connectionProblem",
         "shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain",
         {},
         {}},
        {"a thrown text", std::make_exception_ptr(std::string("network error")), {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFacingError shown = toUserFacingError(c.error, c.options);
        EXPECT_EQ(shown.titleKey, c.titleKey);
        EXPECT_EQ(shown.messageKey, c.messageKey);
        EXPECT_EQ(shown.rawTitle, c.rawTitle);
        EXPECT_EQ(shown.rawMessage, c.rawMessage);
    }
    EXPECT_EQ(errorCodeTableSize(), 133u);
}

TEST(UserFacingError, TextsFallBackToTheDefaultKeysTranslated) {
    const UserFacingError funds = toUserFacingError(apiError("InsufficientFunds"));
    EXPECT_EQ(funds.titleText(), "Not enough funds");
    EXPECT_EQ(funds.message(), "Your team does not have enough funds to complete this action.");
    const UserFacingError unknown = toUserFacingError(apiError("Mystery"));
    EXPECT_EQ(unknown.titleText(), "Something went wrong");
    EXPECT_EQ(unknown.message(), "We could not complete that action. Please try again.");
    EXPECT_EQ(userFacingErrorMessage(apiError("Mystery"), "Try later"), "Try later");
}

TEST(UserFacingError, LogsOnceUnderAContextNameAndDescribesTheFailure) {
    std::vector<std::string> logged;
    auto previous = setReadFailureLogger(
        [&](const std::string& message, const std::exception_ptr&) { logged.push_back(message); });

    auto withRequest = apiError("TeamIdInvalid");
    attachApiErrorDetails(withRequest,
                          ApiErrorDetails{.url = "/team/GetTeamCard", .status = 400, .requestId = "r"});
    const UserFacingError missing = toUserFacingError(withRequest);
    ASSERT_TRUE(missing.request.has_value());
    EXPECT_EQ(missing.request->url, "/team/GetTeamCard");
    EXPECT_EQ(missing.failureSummary, describeApiFailure(withRequest));
    EXPECT_EQ(missing.diagnostics, std::nullopt);
    toUserFacingError(withRequest);  // the same error object is logged once

    const UserFacingError broken =
        toUserFacingError(std::make_exception_ptr(std::logic_error("index out of range")),
                          {.title = "Saving", .renderingContext = "  RosterRow  "});
    EXPECT_EQ(broken.diagnostics, "logic_error: index out of range\nRendering:\nRosterRow");
    toUserFacingError(std::make_exception_ptr(ApiNetworkError()), {.context = "roster"});
    toUserFacingError(std::make_exception_ptr(std::runtime_error("x")));

    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].rfind("[read] request failed: ", 0), 0u);
    EXPECT_EQ(logged[1].rfind("[read] Saving failed: ", 0), 0u);
    EXPECT_EQ(logged[2].rfind("[read] roster failed: ", 0), 0u);
    EXPECT_EQ(logged[3].rfind("[read] error failed: ", 0), 0u);
    setReadFailureLogger(previous);
}

UserFacingError raw(const std::string& title, const std::string& message) {
    UserFacingError error;
    error.rawTitle = title;
    error.rawMessage = message;
    return error;
}

TEST(ErrorModalService, RepeatsWithin1200MsAreShownOnce) {
    std::int64_t now = 10'000;
    ErrorModalService service([&] { return now; });
    std::vector<std::string> shown;
    auto remove = service.listen([&](const UserFacingError& e) { shown.push_back(e.message()); });
    service.show(raw("T", "a"));
    now += 1199;
    service.show(raw("T", "a"));  // dropped
    now += 1;
    service.show(raw("T", "a"));  // 1200 ms after the last one shown
    service.show(raw("T", "b"));  // another message
    service.show(raw("U", "b"));  // another title
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "a", "b", "b"}));
    remove();
}

TEST(ErrorModalService, KeepsOnlyTheLatestErrorUntilAListenerComes) {
    std::int64_t now = 0;
    ErrorModalService service([&] { return now += 5000; });
    service.showError("first");
    service.showError("second", {.title = "Custom"});
    service.showApiError(apiError("InsufficientFunds"));
    std::vector<std::string> shown;
    auto remove = service.listen([&](const UserFacingError& e) { shown.push_back(e.titleText()); });
    EXPECT_EQ(shown, (std::vector<std::string>{"Not enough funds"}));
    service.showError("later");
    EXPECT_EQ(shown.back(), "Something went wrong");
    // The session asks for a manager name instead of showing this one.
    service.showApiError(std::make_exception_ptr(ApiError("ManagerNameRequired", "name", 400)));
    EXPECT_EQ(shown.size(), 2u);
    remove();
}

TEST(ErrorModalNotifier, QueuesErrorsAndDismissesThemInOrder) {
    ui::FakeClock clock;
    std::int64_t now = 0;
    auto service = std::make_shared<ErrorModalService>([&] { return now += 5000; });
    service->showError("before the modal");
    ui::ProviderContainer container({errorModalServiceProvider.overrideWithValue(service)});
    auto subscription = container.listen(errorModalProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(container.read(errorModalProvider).current.has_value());
    EXPECT_EQ(container.read(errorModalProvider).current->message(), "before the modal");
    container.read(errorModalProvider.notifier())->dismissCurrent();

    for (const char* message : {"one", "two", "three"}) service->showError(message);
    ErrorModalState state = container.read(errorModalProvider);
    ASSERT_TRUE(state.current.has_value());
    EXPECT_EQ(state.current->message(), "one");
    ASSERT_EQ(state.queue.size(), 2u);
    EXPECT_EQ(state.queue[0].message(), "two");
    auto notifier = container.read(errorModalProvider.notifier());
    notifier->dismissCurrent();
    EXPECT_EQ(container.read(errorModalProvider).current->message(), "two");
    notifier->dismissCurrent();
    notifier->dismissCurrent();
    EXPECT_FALSE(container.read(errorModalProvider).current.has_value());
    EXPECT_TRUE(container.read(errorModalProvider).queue.empty());
}

}  // namespace
}  // namespace hv
