#include "src/auth/recovery_link.h"

#include <optional>

#include "toolkit/core/script_text.h"
#include "toolkit/core/uri_component.h"

namespace hv {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of the first "?name=" or "&name=" (name in any letter case), decoded and trimmed; empty
// when absent or not decodable.
std::string queryParameter(std::string_view text, std::string_view name) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '?' && text[i] != '&') continue;
        const std::size_t nameAt = i + 1;
        if (nameAt + name.size() >= text.size() || text[nameAt + name.size()] != '=') continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = lower(text[nameAt + k]) == lower(name[k]);
        if (!same) continue;
        const std::size_t valueAt = nameAt + name.size() + 1;
        const std::size_t end = text.find('&', valueAt);
        const std::string_view raw =
            text.substr(valueAt, end == std::string_view::npos ? text.npos : end - valueAt);
        const std::optional<std::string> decoded = ui::decodeUriComponent(raw);
        if (!decoded) return {};
        return std::string(ui::trimScriptWhiteSpace(*decoded));
    }
    return {};
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool isRecoveryFlowId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) return false;
    }
    return true;
}

RecoveryLink RecoveryLink::parse(std::string_view text) {
    RecoveryLink link;
    const std::string flow = queryParameter(text, "flow");
    if (isRecoveryFlowId(flow)) link.flowId = flow;
    for (const char c : queryParameter(text, "code")) {
        if (c >= '0' && c <= '9' && link.code.size() < 6) link.code += c;
    }
    return link;
}

RecoveryLink RecoveryLink::fromPending(const PendingRecovery& pending) {
    return RecoveryLink{.flowId = pending.flowId, .code = {}};
}

std::string RecoveryLink::toString() const {
    return "RecoveryLink(flowId: " + flowId + ", code: " + code + ")";
}

}  // namespace hv
