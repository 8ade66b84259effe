#include "src/api/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/api/change_channels.h"
#include "src/api/read_failures.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

template <class E>
std::exception_ptr withDetails(E error, std::optional<int> status,
                               std::string url = "https://api.test/team/GetTeamCard",
                               std::string id = "r-1") {
    auto ptr = std::make_exception_ptr(std::move(error));
    ApiErrorDetails details;
    details.url = std::move(url);
    details.status = status;
    details.requestId = std::move(id);
    attachApiErrorDetails(ptr, details);
    return ptr;
}

TEST(DescribeApiFailure, OneLinePerKindOfFailure) {
    const std::string dot = " \xC2\xB7 ";
    struct Case {
        std::exception_ptr error;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {withDetails(ApiError("NotFound", "Team not found", 404), 404),
         "NotFound: Team not found" + dot + "HTTP 404" + dot + "POST /team/GetTeamCard" + dot +
             "request r-1"},
        // an envelope error of a 2xx reply has no status of its own
        {withDetails(ApiError("Nope", ""), 200),
         "Nope" + dot + "POST /team/GetTeamCard" + dot + "request r-1"},
        {withDetails(ApiTimeoutError("slow"), std::nullopt),
         "Timed out waiting for the server" + dot + "POST /team/GetTeamCard" + dot + "request r-1"},
        {withDetails(ApiHttpError(500, "Boom"), 500),
         "ApiHttpError: Boom" + dot + "HTTP 500" + dot + "POST /team/GetTeamCard" + dot + "request r-1"},
        {withDetails(ApiInvalidResponseError("The game API returned an invalid response."), 200),
         "The game API returned an invalid response." + dot + "HTTP 200" + dot + "POST /team/GetTeamCard" +
             dot + "request r-1"},
        {withDetails(ApiNetworkError(), std::nullopt, "/team/GetTeamCard", ""),
         "The server could not be reached (no response)" + dot + "POST /team/GetTeamCard"},
        {withDetails(ApiError("X", "y"), std::nullopt, "https://api.test", ""),
         "X: y" + dot + "POST https://api.test"},
        {std::make_exception_ptr(ApiAbortError()), "AbortError: Aborted"},
        {std::make_exception_ptr(std::string("plain text")), "String: plain text"},
        {std::make_exception_ptr(std::runtime_error("TypeError: Failed To Fetch")),
         "The server could not be reached (no response)"},
        {std::make_exception_ptr(ui::JsonTypeError("not a list")), "JsonTypeError: not a list"},
        {nullptr, "Unknown error"},
    };
    for (const auto& c : cases) EXPECT_EQ(describeApiFailure(c.error), c.expected);
}

TEST(ApiErrors, NamesTextFormsAndDetailsOfForeignExceptions) {
    EXPECT_STREQ(ApiNetworkError().what(), "TypeError: Network request failed");
    EXPECT_STREQ(ApiInvalidResponseError("bad").what(), "bad");
    EXPECT_EQ(errorTypeName(std::make_exception_ptr(ApiHttpError(1, "x"))), "ApiHttpError");
    EXPECT_EQ(errorTypeName(std::make_exception_ptr(std::runtime_error("x"))), "runtime_error");

    // Exceptions that are not ours carry details too, found again by their identity.
    auto foreign = std::make_exception_ptr(std::runtime_error("decoder broke"));
    attachApiErrorDetails(foreign, ApiErrorDetails{.url = "/p", .status = 200, .requestId = "r"});
    ASSERT_TRUE(apiErrorDetailsOf(foreign).has_value());
    EXPECT_EQ(apiErrorDetailsOf(foreign)->requestId, "r");
    EXPECT_FALSE(apiErrorDetailsOf(std::make_exception_ptr(std::runtime_error("decoder broke"))).has_value());
    auto text = std::make_exception_ptr(std::string("t"));
    attachApiErrorDetails(text, ApiErrorDetails{.url = "/p"});
    EXPECT_FALSE(apiErrorDetailsOf(text).has_value());

    EXPECT_EQ(readRetryMilliseconds(ui::Json(1500.7)), 1500);
    EXPECT_EQ(readRetryMilliseconds(ui::Json(-2.9)), -2);
    EXPECT_EQ(readRetryMilliseconds(ui::Json(40)), 40);
    EXPECT_EQ(readRetryMilliseconds(ui::Json("1500")), std::nullopt);
}

TEST(ApiErrors, ConstructionRaisesTheAccountAndManagerNameEventsEveryTime) {
    ui::DebugLogCapture log;
    int restricted = 0;
    int named = 0;
    std::vector<std::string> order;
    auto a = onAccountRestricted([&] {
        order.push_back("first");
        throw std::runtime_error("listener broke");
    });
    auto b = onAccountRestricted([&] { ++restricted; });
    auto c = onManagerNameRequired([&] { ++named; });
    auto d = onManagerNameRequired([&] {});
    ApiError("AccountBanned", "");
    const ApiError kept("AccountBanned", "");
    const ApiError copy = kept;  // copies raise nothing
    ApiError("ManagerNameRequired", "");
    EXPECT_EQ(restricted, 2);  // the failing first listener does not stop the second
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(log.contains("[api] an account-restriction listener failed: listener broke"));
    a();
    b();
    c();
    d();
    ApiError("AccountBanned", "");
    EXPECT_EQ(restricted, 2);
}

// --- read failures

class ReadFailureTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    ui::DebugLogCapture log;
    std::vector<std::string> logged;
    ReadFailureLogger previous;

    void SetUp() override {
        previous = setReadFailureLogger(
            [this](const std::string& message, const std::exception_ptr&) { logged.push_back(message); });
    }
    void TearDown() override { setReadFailureLogger(previous); }
};

TEST_F(ReadFailureTest, ReportsAnErrorObjectOnceAndKeepsTheLast25) {
    const auto error = std::make_exception_ptr(ApiHttpError(500, "Boom"));
    reportReadFailure("team/GetPlayers (welcome roster)", error);
    reportReadFailure("team/GetPlayers (welcome roster)", error);
    reportReadFailure("x", std::make_exception_ptr(ApiError("MatchStillPlaying", "")));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "[read] team/GetPlayers (welcome roster) failed: ApiHttpError: Boom");

    for (int i = 0; i < 26; ++i)
        reportReadFailure("read " + std::to_string(i), std::make_exception_ptr(std::string("t")));
    const auto remembered = recentReadFailures();
    ASSERT_EQ(remembered.size(), 25u);
    EXPECT_EQ(remembered.front().context, "read 1");
    EXPECT_EQ(remembered.back().context, "read 25");
    EXPECT_EQ(remembered.back().summary, "String: t");
    EXPECT_EQ(remembered.back().atMs, clock.nowMs());
}

TEST_F(ReadFailureTest, DefaultLoggerAddsTheErrorsTextForm) {
    setReadFailureLogger({});
    reportReadFailure("ctx", std::make_exception_ptr(ApiHttpError(500, "Boom")));
    EXPECT_TRUE(log.contains("[read] ctx failed: ApiHttpError: Boom (ApiHttpError: Boom)"));
}

TEST_F(ReadFailureTest, PanelReadFromTheFailuresOfItsKeys) {
    ReadFailures failures;
    const ReadFailures copy = failures;  // copies share the record
    copy.record("A", std::make_exception_ptr(ApiError("StatsUnavailable", "")));
    EXPECT_EQ(failures.panelRead({"A", "B"}).status, PanelReadStatus::notCounted);
    EXPECT_EQ(failures.panelRead({"C"}).status, PanelReadStatus::ready);
    failures.record("B", std::make_exception_ptr(ApiHttpError(500, "Boom")));
    const PanelRead read = failures.panelRead({"A", "B"});
    EXPECT_EQ(read.status, PanelReadStatus::failed);
    EXPECT_EQ(read.summary, "ApiHttpError: Boom");
    EXPECT_TRUE(failures.notCounted("A"));
    EXPECT_FALSE(failures.hasFailure("A"));
    EXPECT_EQ(logged.size(), 1u);  // the not-counted read logs nothing
}

TEST_F(ReadFailureTest, GuardedReadsCompleteWithTheirFallback) {
    ReadFailures failures;
    ui::Completer<int> stats;
    ui::Completer<int> players;
    auto guardedStats = guardRead(failures, "team/GetStats", stats.future(), -1);
    auto guardedPlayers = guardRead(failures, "team/GetPlayers", players.future(), 0);
    auto fallback =
        ui::Future<int>::error(std::runtime_error("oops")).catchError(readFallback("loose read", 9));
    stats.completeError(ApiError("StatsUnavailable", ""));
    players.completeError(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_EQ(guardedStats.get(), -1);
    EXPECT_EQ(guardedPlayers.get(), 0);
    EXPECT_EQ(fallback.get(), 9);
    EXPECT_TRUE(failures.notCounted("team/GetStats"));
    EXPECT_EQ(failures.summaryOf("team/GetPlayers"), "The server could not be reached (no response)");
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "[read] loose read failed: runtime_error: oops",
                          "[read] team/GetPlayers failed: The server could not be reached (no response)"}));
}

}  // namespace
}  // namespace hv
