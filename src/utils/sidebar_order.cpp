#include "src/utils/sidebar_order.h"

namespace hv {

namespace {

bool isLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isWordChar(char c) {
    return isLowerOrDigit(c) || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

bool allOf(std::string_view text, bool (*accept)(char)) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!accept(c)) return false;
    }
    return true;
}

}  // namespace

// "^(page:[a-z0-9-]+|pin:[A-Za-z0-9_.-]+(?:@[A-Za-z0-9_-]+)?)$"
bool isSidebarEntryKey(std::string_view key) {
    if (key.starts_with("page:"))
        return allOf(key.substr(5), [](char c) { return isLowerOrDigit(c) || c == '-'; });
    if (!key.starts_with("pin:")) return false;
    const std::string_view rest = key.substr(4);
    const std::size_t at = rest.find('@');
    const std::string_view id = rest.substr(0, at);
    if (!allOf(id, [](char c) { return isWordChar(c) || c == '.'; })) return false;
    return at == std::string_view::npos || allOf(rest.substr(at + 1), isWordChar);
}

}  // namespace hv
