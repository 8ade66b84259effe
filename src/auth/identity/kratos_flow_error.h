#pragma once
// The failure of an identity operation, already in the client's own words: one form-level text, one
// text per form field (keyed by the identity server's field names: "traits.email", "password", ...),
// the messages behind them, and the server's error id when it sent one ("rate_limited",
// "session_inactive", ...). Every text is translated; the server's own texts are never used.
//
//   catch (const KratosFlowError& error) {
//       show(error.message());
//       if (const std::string* text = error.fieldErrors().find("traits.email")) showUnderEmail(*text);
//   }

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/errors.h"
#include "src/auth/identity/field_map.h"
#include "src/auth/identity/kratos_ui_message.h"

namespace hv {

struct KratosFlowErrorParts {
    std::optional<std::string> errorId{};
    FieldMap<std::string> fieldErrors{};
    FieldMap<std::vector<KratosUiMessage>> fieldMessages{};
    std::vector<KratosUiMessage> messages{};  // the form-level messages no field claimed
};

class KratosFlowError : public HvError {
public:
    explicit KratosFlowError(std::string message, KratosFlowErrorParts parts = {});

    const std::optional<std::string>& errorId() const noexcept { return parts_.errorId; }
    const FieldMap<std::string>& fieldErrors() const noexcept { return parts_.fieldErrors; }
    const FieldMap<std::vector<KratosUiMessage>>& fieldMessages() const noexcept {
        return parts_.fieldMessages;
    }
    const std::vector<KratosUiMessage>& messages() const noexcept { return parts_.messages; }
    const KratosFlowErrorParts& parts() const noexcept { return parts_; }

private:
    KratosFlowErrorParts parts_;
};

// A social sign-in found an existing account with the same e-mail address or user name: the user
// signs in to it with its password so that the provider is linked to it.
class KratosAccountLinkRequired : public KratosFlowError {
public:
    KratosAccountLinkRequired(std::string message, std::string identifier);
    const std::string& identifier() const noexcept { return identifier_; }

private:
    std::string identifier_;
};

// The id of the error's first form-level message.
std::optional<std::int64_t> firstMessageId(const KratosFlowError& error);
// The identifier is already in use (4000007, 4000028).
bool isDuplicateKratosMessage(const KratosUiMessage& message);

}  // namespace hv
