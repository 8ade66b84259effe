#pragma once
// The one display record of a failure shown to the manager: a title and a message, each a raw text or
// a translation key, plus the request details and summary for the diagnostics view.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "src/api/errors.h"

namespace hv {

struct ErrorDetailRow {
    std::string label{};
    std::string value{};
    friend bool operator==(const ErrorDetailRow&, const ErrorDetailRow&) = default;
};

struct UserFacingError {
    std::optional<std::string> rawTitle{};
    std::optional<std::string> rawMessage{};
    std::optional<std::string> titleKey{};
    std::optional<std::string> messageKey{};
    std::optional<ApiErrorDetails> requestDetails{};
    std::optional<std::vector<ErrorDetailRow>> detailRows{};
    std::optional<std::string> developerData{};
    std::string failureSummary{};  // describeApiFailure of the failure
    std::optional<std::string> trace{};

    // The raw title, else the translated title key, else "shared.somethingWentWrong" translated.
    std::string titleText() const;
    // The raw message, else the translated message key, else
    // "shared.weCouldNotCompleteThatActionPleaseTryAgain" translated.
    std::string messageText() const;
};

struct UserFacingErrorOptions {
    std::string context{};          // names the failure in the read-failure log
    std::string title{};            // a raw title in place of the mapped one
    std::string fallbackMessage{};  // the raw message of failures without a mapping
};

// Logs the failure as a read failure, then maps it: the not-found identifier codes to "this item is
// unavailable", a time-out and network failures to a connection problem, anything else to the
// fallback message.
UserFacingError toUserFacingError(const std::exception_ptr& error,
                                  const UserFacingErrorOptions& options = {});

}  // namespace hv
