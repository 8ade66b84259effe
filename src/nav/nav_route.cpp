#include "src/nav/nav_route.h"

namespace hv {

bool HvRoute::hasNestedRoutes() const {
    return state && !state->routes.empty();
}

std::string HvRoute::toString() const {
    std::string text = "HvRoute(" + name;
    if (!params.empty()) text += " " + describeParams(params);
    if (state) text += " > " + state->toString();
    return text + ")";
}

bool operator==(const HvRoute& a, const HvRoute& b) {
    if (a.name != b.name || a.path != b.path || !(a.params == b.params)) return false;
    if (a.state == b.state) return true;
    return a.state && b.state && *a.state == *b.state;
}

const HvRoute* HvNavState::focused() const {
    if (routes.empty()) return nullptr;
    if (!index) return &routes.back();
    if (*index < 0 || static_cast<std::size_t>(*index) >= routes.size()) return nullptr;
    return &routes[static_cast<std::size_t>(*index)];
}

std::string HvNavState::toString() const {
    std::string text = "HvNavState(" + (index ? std::to_string(*index) : std::string("-")) + ": [";
    for (std::size_t i = 0; i < routes.size(); ++i) text += (i ? ", " : "") + routes[i].toString();
    return text + "])";
}

bool operator==(const HvNavState& a, const HvNavState& b) {
    return a.index == b.index && a.routes == b.routes;
}

std::shared_ptr<const HvNavState> makeNavState(std::vector<HvRoute> routes, std::optional<int> index) {
    return std::make_shared<const HvNavState>(HvNavState{.routes = std::move(routes), .index = index});
}

std::string HvRedirect::toString() const {
    return "HvRedirect(" + screen + ", " + describeParams(params) + ")";
}

RouteParams withoutNullParams(const RouteParams& params) {
    RouteParams result;
    result.reserve(params.size());
    for (const auto& [key, value] : params) {
        if (!value.isNull()) result.set(key, value);
    }
    return result;
}

RouteParams overlayParams(const RouteParams& base, const RouteParams& top) {
    RouteParams result = base;
    for (const auto& [key, value] : top) result.set(key, value);
    return result;
}

std::string describeValue(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::formatJsonDouble(value.asDouble());
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::array: {
            std::string text = "[";
            const auto& items = value.asArray();
            for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + describeValue(items[i]);
            return text + "]";
        }
        case ui::Json::Kind::object:
            return describeParams(value.asObject());
    }
    return {};
}

std::string describeParams(const RouteParams& params) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : params) {
        text += (first ? "" : ", ") + key + ": " + describeValue(value);
        first = false;
    }
    return text + "}";
}

}  // namespace hv
