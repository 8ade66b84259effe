#include "src/components/feedback/panel_failure_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

class PanelFailureRules : public ::testing::Test {
protected:
    void SetUp() override {
        I18n::instance().reset();
        previousLogger_ = setReadFailureLogger(
            [this](const std::string& message, const std::exception_ptr&) { logged_.push_back(message); });
    }
    void TearDown() override {
        setReadFailureLogger(previousLogger_);
        failureDiagnosticsHook() = nullptr;
        I18n::instance().reset();
    }

    std::vector<std::string> logged_;
    ReadFailureLogger previousLogger_;
};

TEST_F(PanelFailureRules, BreakHintsInTechnicalDetails) {
    const std::string zwsp = "\u200B";
    const std::string joiner = "\u2060";
    struct Case {
        const char* detail;
        std::string expected;
    };
    const Case cases[] = {
        {"POST /team/GetMyTeams", "POST " + zwsp + "/" + joiner + "team/" + joiner + "GetMyTeams"},
        {"abc-123", "abc-" + zwsp + "123"},
        {"-123", "-123"},
        {"well-known", "well-known"},
        {"a/-b", "a/-b"},
        {"/", "/"},
        {"plain text", "plain text"},
        {"é-1 ü/x", "é-1 ü/" + joiner + "x"},  // only ASCII letters and digits count
    };
    for (const Case& c : cases) EXPECT_EQ(detailWithBreakHints(c.detail), c.expected) << c.detail;
}

TEST_F(PanelFailureRules, PanelFailureModal) {
    auto request = panelFailureModalRequest(std::nullopt, std::string());
    EXPECT_EQ(request.message, translate("other.thisCouldNotBeLoaded"));
    EXPECT_EQ(request.extras.title, translate("shared.somethingWentWrong"));
    EXPECT_FALSE(request.extras.rows.has_value());  // an empty detail gives no rows
    EXPECT_FALSE(request.extras.developerData.has_value());  // no hook installed

    std::vector<FailureDiagnosticsInput> asked;
    failureDiagnosticsHook() = [&](const FailureDiagnosticsInput& input) {
        asked.push_back(input);
        return std::string("report");
    };
    request = panelFailureModalRequest("Roster failed", "POST /team/GetMyTeams");
    ASSERT_TRUE(request.extras.rows.has_value());
    EXPECT_EQ(*request.extras.rows,
              (std::vector<ErrorDetailRow>{{translate("other.lastError"), "POST /team/GetMyTeams"}}));
    EXPECT_EQ(request.extras.developerData, ui::Json("report"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "Roster failed");
    EXPECT_EQ(asked[0].reason, "POST /team/GetMyTeams");
}

TEST_F(PanelFailureRules, TriggerShowsNothingWithoutAMessage) {
    EXPECT_FALSE(errorTriggerContent(std::nullopt, nullptr).has_value());
    EXPECT_FALSE(errorTriggerContent(std::string(), nullptr).has_value());
    const auto onlyMessage = errorTriggerContent("Saving failed", nullptr);
    ASSERT_TRUE(onlyMessage.has_value());
    EXPECT_FALSE(onlyMessage->summary.has_value());
    EXPECT_FALSE(errorTriggerModalRequest(*onlyMessage).extras.rows.has_value());
}

TEST_F(PanelFailureRules, TriggerDescribesTheError) {
    const auto error = std::make_exception_ptr(ApiError("SomethingOdd", "odd failure", 500));
    const auto content = errorTriggerContent(std::nullopt, error, "Fallback text");
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->message, "Fallback text");
    EXPECT_EQ(content->summary, describeApiFailure(error));
    // A ready message wins over the error's.
    EXPECT_EQ(errorTriggerContent("Mine", error)->message, "Mine");
    const auto request = errorTriggerModalRequest(*content);
    ASSERT_TRUE(request.extras.rows.has_value());
    EXPECT_EQ((*request.extras.rows)[0].label, translate("other.status"));
    EXPECT_EQ((*request.extras.rows)[0].value, describeApiFailure(error));
}

TEST_F(PanelFailureRules, TriggerReportsEachErrorObjectOnce) {
    const auto first = std::make_exception_ptr(ApiError("SomethingOdd", "odd failure", 500));
    const auto equalButNew = std::make_exception_ptr(ApiError("SomethingOdd", "odd failure", 500));
    ErrorTriggerReports reports;
    reports.update(nullptr);
    EXPECT_TRUE(logged_.empty());
    reports.update(first);
    reports.update(first);  // a rebuild with the same error
    EXPECT_EQ(logged_.size(), 1u);
    ErrorTriggerReports recreated;  // a trigger made again for the same error: the log keeps it once
    recreated.update(first);
    EXPECT_EQ(logged_.size(), 1u);
    reports.update(equalButNew);
    EXPECT_EQ(logged_.size(), 2u);
}

}  // namespace
}  // namespace hv
