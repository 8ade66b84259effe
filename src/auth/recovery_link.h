#pragma once
// A password-recovery link and the recovery waiting for its code.
//
// `RecoveryLink` is what a recovery link carries: the recovery flow's id (only when it has the UUID
// form) and the code (at most 6 decimal digits). `PendingRecovery` is the open recovery flow the
// recovery form waits on, with the time before which it does not offer to send a new code.
//
//   RecoveryLink link = RecoveryLink::parse("https://hoopvale.com/recover?flow=3f…&code=123456");

#include <cstdint>
#include <string>
#include <string_view>

namespace hv {

struct PendingRecovery {
    std::string flowId{};
    std::int64_t cooldownUntil = 0;  // milliseconds since the epoch

    friend bool operator==(const PendingRecovery&, const PendingRecovery&) = default;
};

struct RecoveryLink {
    std::string flowId{};  // empty when the link's flow id is not a valid id
    std::string code{};    // at most 6 digits; empty when absent

    // Reads the "flow" and "code" query parameters of any text (a URL or a bare query).
    static RecoveryLink parse(std::string_view text);
    static RecoveryLink fromPending(const PendingRecovery& pending);

    // "RecoveryLink(flowId: <flowId>, code: <code>)"
    std::string toString() const;

    friend bool operator==(const RecoveryLink&, const RecoveryLink&) = default;
};

// Whether `text` has the UUID form of a flow id (8-4-4-4-12 hexadecimal digits, any letter case).
bool isRecoveryFlowId(std::string_view text);

}  // namespace hv
