#include "src/services/mobile_push/push_destination.h"

#include "toolkit/core/scheduler.h"

namespace hv {

std::int64_t pushDestinationNowUtcMs() {
    return ui::nowMs();
}

std::optional<std::vector<std::string>> pushNotificationParameters(const ui::Json& notification) {
    const ui::Json& parameters = notification["parameters"];
    if (!parameters.isArray()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& value : parameters.asArray()) {
        if (!value.isString()) return std::nullopt;
        out.push_back(value.asString());
    }
    return out;
}

}  // namespace hv
