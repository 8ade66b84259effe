#pragma once
// The client's texts for the identity server's message ids, error ids and registration hook codes.
// Each function gives a translated text, or none when the message contributes nothing; the server's
// own English texts are never used.
//
//   messageText(message, "traits.email");   // 4000007 on the e-mail field: "auth.emailAlreadyInUse"
//   fieldErrorText("password", messages);    // the field's texts, or "auth.checkYourPasswordAndTryAgain"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/auth/identity/kratos_ui_message.h"
#include "toolkit/core/json.h"

namespace hv {

// The text of an error id ("rate_limited", "session_inactive", ...); none for ids without one.
std::optional<std::string> errorIdText(std::string_view errorId);
// The text of one message, for a field or (without one) for the form.
std::optional<std::string> messageText(const KratosUiMessage& message, std::optional<std::string_view> field);
// The distinct non-empty texts of the messages, in first-seen order.
std::vector<std::string> messageTexts(const std::vector<KratosUiMessage>& messages,
                                      std::optional<std::string_view> field);
// The form's texts joined by line breaks; none when there are none.
std::optional<std::string> formMessageText(const std::vector<KratosUiMessage>& messages);
// The field's texts joined by one space; the field's fallback text when there are none.
std::string fieldErrorText(std::string_view field, const std::vector<KratosUiMessage>& messages);
// The registration hook's "code" in the context.
std::optional<std::string> registrationHookText(const std::optional<ui::JsonObject>& context);
// A breached password, with the number of breaches when the context gives it.
std::string breachedPasswordText(const std::optional<ui::JsonObject>& context);
std::string invalidFormatText(std::optional<std::string_view> field);
// The context value at `key` when it is a whole number above 0 (also written as a double).
std::optional<std::int64_t> positiveIntFrom(const std::optional<ui::JsonObject>& context,
                                            std::string_view key);

// Told to a user whose sign-in worked but whose session could not be kept on this device.
std::string sessionNotSavedText();

}  // namespace hv
