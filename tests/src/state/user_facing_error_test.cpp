#include "src/state/user_facing_error.h"

#include <gtest/gtest.h>

#include "src/api/read_failures.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(UserFacingError, MapsTheFailureKindsAndLogsUnderAContextName) {
    ui::FakeClock clock;
    std::vector<std::string> logged;
    auto previous = setReadFailureLogger(
        [&](const std::string& message, const std::exception_ptr&) { logged.push_back(message); });

    auto notFound = std::make_exception_ptr(ApiError("TeamIdInvalid", "No such team", 400));
    attachApiErrorDetails(notFound,
                          ApiErrorDetails{.url = "/team/GetTeamCard", .status = 400, .requestId = "r"});
    const auto missing = toUserFacingError(notFound);
    EXPECT_EQ(missing.titleText(), "Item unavailable");
    EXPECT_EQ(missing.messageText(), "This item no longer exists or is not available to your account.");
    ASSERT_TRUE(missing.requestDetails.has_value());
    EXPECT_EQ(missing.failureSummary, describeApiFailure(notFound));

    const auto timeout =
        toUserFacingError(std::make_exception_ptr(ApiTimeoutError("Too slow")), {.title = "Saving"});
    EXPECT_EQ(timeout.titleText(), "Saving");
    EXPECT_EQ(timeout.messageText(), "Too slow");

    const auto offline = toUserFacingError(std::make_exception_ptr(ApiNetworkError()), {.context = "roster"});
    EXPECT_EQ(offline.titleText(), "Connection problem");
    EXPECT_EQ(offline.messageText(), "We could not reach Hoopvale. Check your connection and try again.");

    const auto other =
        toUserFacingError(std::make_exception_ptr(std::runtime_error("x")), {.fallbackMessage = "Try later"});
    EXPECT_EQ(other.titleText(), "Something went wrong");
    EXPECT_EQ(other.messageText(), "Try later");
    EXPECT_EQ(toUserFacingError(std::make_exception_ptr(std::runtime_error("y"))).messageText(),
              "We could not complete that action. Please try again.");

    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].rfind("[read] request failed: ", 0), 0u);
    EXPECT_EQ(logged[1].rfind("[read] Saving failed: ", 0), 0u);
    EXPECT_EQ(logged[2].rfind("[read] roster failed: ", 0), 0u);
    EXPECT_EQ(logged[3].rfind("[read] error failed: ", 0), 0u);
    setReadFailureLogger(previous);
}

}  // namespace
}  // namespace hv
