#pragma once
// The diagnostics of a failure, for the error dialog and for support requests: labelled rows (the
// failing request, the recent failed reads grouped, the realtime connection) and a plain-text report
// headed "Hoopvale diagnostics". Neither ever carries a credential: header values, tokens, passwords,
// recovery or exchange codes and callback addresses are replaced by "[redacted]" wherever they appear
// (request and response bodies, messages, traces, connection log).
//
//   std::string report = collectFailureDiagnosticsReport({.message = error.message(), .reason = summary});
//   copyTextToClipboard(report);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/errors.h"
#include "src/api/read_failures.h"
#include "src/realtime/state_connection.h"
#include "src/state/user_facing_error.h"

namespace hv {

struct DiagnosticsContext {
    std::string message{};
    std::optional<std::string> reason{};
    std::optional<ApiErrorDetails> details{};
    std::optional<std::string> trace{};
};

// What the report reads besides the failure; `collectFailureDiagnosticsReport` takes the live values.
struct DiagnosticsSources {
    std::int64_t nowMs = 0;
    std::vector<RememberedReadFailure> failures{};  // oldest first
    StateConnectionDiagnostics connection{};
    std::string platform{};
    std::string buildStamp{};
};
DiagnosticsSources liveDiagnosticsSources();

// 2026-01-05T09:03:07.045Z
std::string reportTime(std::int64_t ms);

// The text with every credential replaced by "[redacted]".
std::string redactSecrets(std::string_view text);

std::string buildDiagnosticsReport(const DiagnosticsContext& context, const DiagnosticsSources& sources);
std::string collectFailureDiagnosticsReport(const DiagnosticsContext& context);

// The rows of a request: endpoint, status, request id, request body, response body.
std::vector<ErrorDetailRow> requestRows(const ApiErrorDetails& details);
// Last error (the reason), the request rows, the eight newest groups of recent failures, the
// connection and its last error.
std::vector<ErrorDetailRow> diagnosticRows(const DiagnosticsContext& context,
                                           const DiagnosticsSources& sources);

// The rows the error dialog lists for a shown failure: its own rows, else its request's rows, then the
// diagnostic rows (with the reason only when it brought no rows of its own).
std::vector<ErrorDetailRow> errorDialogRows(const UserFacingError& error, const DiagnosticsSources& sources);
// The rows as one copyable text: "label: value" lines.
std::string rowsText(const std::vector<ErrorDetailRow>& rows);

}  // namespace hv
