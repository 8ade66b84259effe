#pragma once
// The one display record of a failure shown to the manager: a title and a message, each a raw text or
// a translation key, plus the request details, a one-line summary and diagnostics for the error view.
// `toUserFacingError` turns any failure into it through one table keyed by the game API's error code.
//
//   const UserFacingError shown = toUserFacingError(error, {.context = "roster"});
//   std::string inline = userFacingErrorMessage(error, translate("shared.somethingWentWrong"));

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/errors.h"
#include "toolkit/core/json.h"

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
    // The details of the failed request; never headers, so never the session token.
    std::optional<ApiErrorDetails> request{};
    std::optional<std::vector<ErrorDetailRow>> rows{};
    std::optional<ui::Json> developerData{};
    std::optional<std::string> failureSummary{};  // describeApiFailure of the failure
    std::optional<std::string> diagnostics{};

    // The raw title, else the translated title key, else "shared.somethingWentWrong" translated.
    std::string titleText() const;
    // The raw message, else the translated message key, else
    // "shared.weCouldNotCompleteThatActionPleaseTryAgain" translated.
    std::string message() const;
};

struct UserFacingErrorOptions {
    std::string title{};             // replaces the result's title when not empty
    std::string fallbackMessage{};   // the message of a failure that is not recognised
    std::string context{};           // names the failure in the read-failure log
    std::string renderingContext{};  // what was being rendered, added to the diagnostics
};

// Logs the failure once as a read failure, then maps it: the error-code table, the not-found codes,
// a time-out, a network or script-load failure, else the fallback message.
UserFacingError toUserFacingError(const std::exception_ptr& error,
                                  const UserFacingErrorOptions& options = {});
// The message of toUserFacingError with that fallback message.
std::string userFacingErrorMessage(const std::exception_ptr& error, std::string_view fallbackMessage = {});

// A failure of loading a part of the program: by its type name or its message.
bool isChunkLoadFailure(const std::exception_ptr& error);

// The (message key, title key) of an API error code, or none.
std::optional<std::pair<std::string_view, std::string_view>> errorCodeKeys(std::string_view code);
// The codes of identifiers that name nothing the account may see ("TeamIdInvalid", "NotFound", ...).
bool isNotFoundErrorCode(std::string_view code);
// The number of codes in the error-code table.
std::size_t errorCodeTableSize();

}  // namespace hv
