#pragma once
// Reading the identity server's answers: the answer record, values of a flow's form, and the
// conversion of an error answer into a KratosFlowError with the client's own texts.
//
//   KratosResponse answer = co_await client.submitFlow(flow, body);
//   if (!answer.isSuccess()) throw flowErrorFromBody(answer.body);

#include <optional>
#include <string>
#include <string_view>

#include "src/auth/identity/kratos_flow_error.h"
#include "toolkit/core/json.h"

namespace hv {

// One answer: its HTTP status and its body, always an object (empty when the answer had no body or
// its JSON value was not an object).
struct KratosResponse {
    int status = 0;
    ui::Json body = ui::Json::object();

    bool isSuccess() const { return status >= 200 && status <= 299; }
};

// The string value of the flow's form field (ui.nodes[].attributes) named `name`; empty otherwise.
std::string nodeValue(const ui::Json& flow, std::string_view name);
// "id" is a non-empty string.
bool hasFlowId(const ui::Json& object);
// The text form of a JSON value: a string as it is, a number or boolean printed, anything else empty.
std::string jsonText(const ui::Json& value);
// Status 400 with error.id "session_already_available".
bool isSessionAlreadyAvailable(const KratosResponse& answer);

// The error of an answer (see the file comment); `fallback` is the text used when the answer
// carries nothing the client has a text for (default: "other.authenticationCouldNotBeCompleted").
KratosFlowError flowErrorFromBody(const ui::Json& body, std::optional<std::string> fallback = std::nullopt);
// A recovery answer: an expired flow (error id "self_service_flow_expired") gives the recovery's
// expired text with that error id; other answers that continue with a fresh recovery flow are used-up
// attempts ("recovery_attempts_exhausted"); otherwise as flowErrorFromBody with the recovery fallback.
KratosFlowError recoveryErrorFromBody(const ui::Json& body);
// A verification answer: an expired flow gives the verification's expired text with the error id
// "self_service_flow_expired"; otherwise as flowErrorFromBody with the verification fallback.
KratosFlowError verificationErrorFromBody(const ui::Json& body);

// The path to request under the base URL for a form's action: an absolute http(s) action gives its
// path and query, and a leading `basePath` (the base URL's own path) is cut off once.
std::string actionPathFor(std::string_view action, std::string_view basePath);

}  // namespace hv
