#include "src/auth/identity/kratos_flow_error.h"

namespace hv {

KratosFlowError::KratosFlowError(std::string message, KratosFlowErrorParts parts)
    : HvError(std::move(message), "KratosFlowError"), parts_(std::move(parts)) {}

KratosAccountLinkRequired::KratosAccountLinkRequired(std::string message, std::string identifier)
    : KratosFlowError(std::move(message)), identifier_(std::move(identifier)) {}

std::optional<std::int64_t> firstMessageId(const KratosFlowError& error) {
    if (error.messages().empty()) return std::nullopt;
    return error.messages().front().id;
}

bool isDuplicateKratosMessage(const KratosUiMessage& message) {
    return message.id == 4000007 || message.id == 4000028;
}

}  // namespace hv
