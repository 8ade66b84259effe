// The diagnostics report and the error dialog's rows: their layout, the grouping of recent failures,
// and that no credential (header value, token, password, recovery or exchange code, callback address)
// survives into anything the user can copy.
#include "src/shell/boot/diagnostics_report.h"

#include <gtest/gtest.h>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

const char* const kSecrets[] = {"ory_st_SECRETTOKEN42",
                                "hunter2-PASSWORD",
                                "RECOVERY-731902",
                                "EXCHANGE-CODE-9f8e7d",
                                "http://127.0.0.1:53123/callback",
                                "PROXY-HEADER-VALUE",
                                "bearer-abc.def"};

DiagnosticsSources sourcesWithSecrets() {
    DiagnosticsSources sources;
    sources.nowMs = 1'767'603'787'045;  // 2026-01-05T09:03:07.045Z
    sources.platform = "linux";
    sources.buildStamp = "cadd68e2b2 \xC2\xB7 2026-01-01T00:00:00.000Z";
    sources.failures.push_back(
        {.atMs = 1'767'603'000'000,
         .context = "login",
         .summary = "POST /self-service/login failed: session_token=ory_st_SECRETTOKEN42",
         .details = ApiErrorDetails{
             .url = "/identity/self-service/login?flow=1&return_to=http://127.0.0.1:53123/callback",
             .requestBody = R"({"identifier":"coach","password":"hunter2-PASSWORD"})",
             .responseBody = R"({"session_token":"ory_st_SECRETTOKEN42"})"}});
    sources.connection.hubUrl = "http://127.0.0.1:4000/api/hubs/state";
    sources.connection.lastError = "handshake refused: Authorization: Bearer bearer-abc.def";
    sources.connection.log.push_back(
        {.atMs = 1'767'603'100'000, .level = "error", .message = "X-Access: x Cookie: PROXY-HEADER-VALUE"});
    return sources;
}

TEST(DiagnosticsReport, CarriesNoCredentials) {
    const DiagnosticsContext context{
        .message = "Sign-in failed",
        .reason = "ApiError: code=RECOVERY-731902 exchange_code=EXCHANGE-CODE-9f8e7d",
        .details =
            ApiErrorDetails{
                .url = "/user/AcceptBetaTerms",
                .requestBody =
                    R"({"recoveryCode":"RECOVERY-731902","exchangeCode":"EXCHANGE-CODE-9f8e7d","code":"RECOVERY-731902"})",
                .status = 500,
                .responseBody =
                    R"({"error":{"code":"TeamIdInvalid","description":"x"},"redirect_uri":"http://127.0.0.1:53123/callback"})",
                .requestId = "req-1"},
        .trace = "  at login\n  Authorization: Bearer bearer-abc.def\n"};
    const DiagnosticsSources sources = sourcesWithSecrets();
    const std::string report = buildDiagnosticsReport(context, sources);
    UserFacingError error;
    error.request = context.details;
    error.failureSummary = context.reason;
    const std::string rows =
        rowsText(errorDialogRows(error, sources)) + rowsText(diagnosticRows(context, sources));
    for (const char* secret : kSecrets) {
        EXPECT_EQ(report.find(secret), std::string::npos) << secret << "\n" << report;
        EXPECT_EQ(rows.find(secret), std::string::npos) << secret << "\n" << rows;
    }
    EXPECT_NE(report.find("[redacted]"), std::string::npos);
    EXPECT_NE(report.find("\"code\":\"TeamIdInvalid\""), std::string::npos) << "an answer's error code stays";
    EXPECT_NE(rows.find("\"identifier\":\"coach\""), std::string::npos) << "what is not a secret stays";
    EXPECT_NE(report.find("/user/AcceptBetaTerms"), std::string::npos);
}

TEST(DiagnosticsReport, LaysOutTheFailureTheRecentReadsAndTheConnection) {
    DiagnosticsSources sources;
    sources.nowMs = 1'767'603'787'045;
    sources.platform = "linux";
    sources.buildStamp = "cadd68e2b2 \xC2\xB7 2026-01-01T00:00:00.000Z";
    sources.connection.hubUrl = "https://api.example/hubs/state";
    const std::string report =
        buildDiagnosticsReport({.message = "",
                                .details = ApiErrorDetails{.url = "/team/GetMyTeams", .requestBody = ""},
                                .trace = " a \n  b\nc  "},
                               sources);
    const std::string expected =
        "Hoopvale diagnostics\n"
        "Copied at: 2026-01-05T09:03:07.045Z\n"
        "Platform: linux\n"
        "Build: cadd68e2b2 \xC2\xB7 2026-01-01T00:00:00.000Z\n"
        "\n"
        "What failed:\n"
        "  Message: \xE2\x80\x94\n"
        "  Reason: \xE2\x80\x94\n"
        "  Call: POST /team/GetMyTeams\n"
        "  Request body: \n"
        "  Response body: \xE2\x80\x94\n"
        "  Trace:\n"
        "    a\n"
        "    b\n"
        "    c\n"
        "\n"
        "Recent failures (0):\n"
        "  \xE2\x80\x94\n"
        "\n"
        "Live connection:\n"
        "  Status: idle\n"
        "  Endpoint: https://api.example/hubs/state (WebSockets)\n"
        "  Retries: 0\n"
        "  Last connected: \xE2\x80\x94\n"
        "  Last error: \xE2\x80\x94\n"
        "  Topics: \xE2\x80\x94\n"
        "\n"
        "  Log (0):\n"
        "    \xE2\x80\x94";
    EXPECT_EQ(report, expected);
}

TEST(DiagnosticsReport, RecentFailuresAreGroupedNewestFirstInTheRows) {
    DiagnosticsSources sources;
    auto failure = [](std::string summary, int status, std::string response) {
        return RememberedReadFailure{
            .atMs = 1000,
            .context = "roster",
            .summary = std::move(summary),
            .details = ApiErrorDetails{
                .url = "/team/GetRoster", .status = status, .responseBody = std::move(response)}};
    };
    sources.failures = {failure("other", 500, "x"), failure("timeout", 500, "x"),
                        failure("timeout", 502, "x"), failure("timeout", 503, "x"),
                        failure("timeout", 503, "y")};
    const auto rows = diagnosticRows({}, sources);
    std::vector<std::string> groups;
    for (const auto& row : rows) {
        if (row.label == "roster")
            groups.push_back(row.value.substr(0, row.value.find("  (")) +
                             (row.value.find("\xC3\x97") != std::string::npos
                                  ? row.value.substr(row.value.find("\xC3\x97"))
                                  : std::string()));
    }
    ASSERT_EQ(groups.size(), 3u) << "a different response body opens a group; status does not";
    EXPECT_EQ(groups[0], "timeout");
    EXPECT_EQ(groups[1],
              "timeout\xC3\x97"
              "3)");
    EXPECT_EQ(groups[2], "other");
}

}  // namespace
}  // namespace hv
