// Fuzz target for the readers of identity-server answers and recovery links. Beyond not crashing:
// every refusal has a text, a recovery link holds only a valid flow id and at most six digits, and
// percent-encoding reads back what it wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/auth/identity/kratos_flow_reading.h"
#include "src/auth/recovery_link.h"
#include "toolkit/core/json.h"
#include "toolkit/core/uri_component.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void answers(std::string_view text) {
    ui::Json body;
    try {
        body = ui::Json::parse(text);
    } catch (const std::exception&) {
        return;
    }
    check(!hv::flowErrorFromBody(body).message().empty());
    check(!hv::recoveryErrorFromBody(body).message().empty());
    check(!hv::verificationErrorFromBody(body).message().empty());
    (void)hv::nodeValue(body, "csrf_token");
    (void)hv::hasFlowId(body);
    for (const hv::KratosUiMessage& message : hv::parseMessages(body["ui"]["messages"])) {
        check(hv::KratosUiMessage::fromJson(message.toJson()) == message);
    }
}

void links(std::string_view text) {
    const hv::RecoveryLink link = hv::RecoveryLink::parse(text);
    check(link.flowId.empty() || hv::isRecoveryFlowId(link.flowId));
    check(link.code.size() <= 6 && link.code.find_first_not_of("0123456789") == std::string::npos);
    (void)hv::actionPathFor(text, "/kratos");
    if (const auto decoded = ui::decodeUriComponent(text))
        check(ui::decodeUriComponent(ui::encodeUriComponent(*decoded)) == decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    answers(text);
    links(text);
    return 0;
}
