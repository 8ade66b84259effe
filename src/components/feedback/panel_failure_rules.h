#pragma once
// What a panel's failure shows and what its tap hands to the app error modal: the message, the
// technical detail with break hints, the modal's rows and developer data, and the once-only report of
// an error object however often its trigger is rebuilt. The failure views only lay these out.
//
//   auto request = panelFailureModalRequest(std::nullopt, "POST /team/GetMyTeams -> 500");
//   showErrorModal(request.message, request.extras);

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "src/api/errors.h"
#include "src/api/read_failures.h"
#include "src/state/error_modal.h"

namespace hv {

// The failure-diagnostics hook: turns a failure into the plain-text report that the error modal offers
// to copy. Empty until start-up installs the report builder (only when still empty); callers pass no
// developer data while it is empty.
struct FailureDiagnosticsInput {
    std::string message;
    std::optional<std::string> reason{};
    std::optional<ApiErrorDetails> details{};
    std::optional<std::string> trace{};
};
using FailureDiagnosticsHook = std::function<std::string(const FailureDiagnosticsInput&)>;
FailureDiagnosticsHook& failureDiagnosticsHook();

// The detail text with invisible break hints so that long request paths wrap at sensible places: a
// zero-width space between a blank and "/", a word joiner after "/" before a letter or digit, and a
// zero-width space after a hyphen between a letter or digit and a digit. Unchanged without "/" and "-".
std::string detailWithBreakHints(std::string_view detail);

// The message of a panel failure: the given one, else "This could not be loaded.".
std::string panelFailureMessage(const std::optional<std::string>& message);

struct ErrorModalRequest {
    std::string message;
    ErrorModalExtras extras;
};
// The default tap of a panel failure: the shown message, the raw detail as the "last error" row (no rows
// without a detail), and the diagnostics of message and detail when the hook is installed.
ErrorModalRequest panelFailureModalRequest(const std::optional<std::string>& message,
                                           const std::optional<std::string>& detail);

// What an error-modal trigger shows for its configuration; nothing when there is no message to show.
struct ErrorTriggerContent {
    std::string message;
    std::optional<std::string> summary;  // describeApiFailure of the error
    std::optional<ApiErrorDetails> request;
    std::optional<std::string> trace;
};
std::optional<ErrorTriggerContent> errorTriggerContent(const std::optional<std::string>& message,
                                                       const std::exception_ptr& error,
                                                       const std::string& fallbackMessage = {});
// The modal a trigger opens on a tap: its summary as the "status" row, the diagnostics when the hook is
// installed.
ErrorModalRequest errorTriggerModalRequest(const ErrorTriggerContent& content);

// Reports the error of a trigger as a failed read when it is a new error object (compared by identity,
// not by content); the read-failure log itself keeps each object to one line.
class ErrorTriggerReports {
public:
    void update(const std::exception_ptr& error);

private:
    bool seen_ = false;
    std::exception_ptr last_;
};

// What a panel with a read state shows, and whether it holds the screen's reveal.
enum class PanelReadView { loading, content, notCounted, failure };
PanelReadView panelReadView(const PanelRead& read);
inline bool panelReadHoldsReveal(const PanelRead& read) { return read.status == PanelReadStatus::loading; }

}  // namespace hv
