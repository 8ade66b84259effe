#include "src/nav/incoming_links.h"

#include "src/nav/mobile_tabs.h"
#include "src/nav/nav_state_paths.h"
#include "src/nav/path_parsing.h"
#include "src/nav/route_table.h"

namespace hv {

namespace {

// An address split into its parts; the path keeps its percent escapes.
struct UriParts {
    std::string_view origin;  // "scheme://authority" or "scheme:", empty for a bare path
    std::string_view path;
    std::optional<std::string_view> query;
    std::string_view rest;  // from the "?" or "#" on
};

UriParts splitUri(std::string_view text) {
    UriParts parts;
    std::size_t at = 0;
    const std::size_t colon = text.find(':');
    const std::size_t stop = text.find_first_of("/?#");
    if (colon != std::string_view::npos && colon > 0 && (stop == std::string_view::npos || colon < stop)) {
        const auto schemeChar = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                   c == '-' || c == '.';
        };
        bool scheme = (text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z');
        for (std::size_t i = 1; scheme && i < colon; ++i) scheme = schemeChar(text[i]);
        if (scheme) {
            at = colon + 1;
            if (text.substr(at).starts_with("//"))
                at = std::min(text.find_first_of("/?#", at + 2), text.size());
            parts.origin = text.substr(0, at);
        }
    }
    const std::size_t pathEnd = std::min(text.find_first_of("?#", at), text.size());
    parts.path = text.substr(at, pathEnd - at);
    parts.rest = text.substr(pathEnd);
    if (pathEnd < text.size() && text[pathEnd] == '?') {
        const std::size_t queryEnd = std::min(text.find('#', pathEnd), text.size());
        parts.query = text.substr(pathEnd + 1, queryEnd - pathEnd - 1);
    }
    return parts;
}

bool endsWithSegment(std::string_view text, std::string_view segment) {
    // `segment`, optionally followed by one "/", is all of `text`.
    if (text == segment) return true;
    return text.size() == segment.size() + 1 && text.starts_with(segment) && text.back() == '/';
}

bool isDraftScoutingLink(std::string_view path) {
    if (path == "/players/draft-scouting") return true;
    if (!path.starts_with("/team/")) return false;
    const std::string_view rest = path.substr(6);
    const std::size_t slash = rest.find('/');
    if (slash == 0 || slash == std::string_view::npos) return false;
    return endsWithSegment(rest.substr(slash), "/draft-scouting");
}

bool isBookmarksLink(std::string_view path) {
    if (!path.starts_with("/profile")) return false;
    const std::string_view rest = path.substr(8);
    if (endsWithSegment(rest, "/bookmarks")) return true;
    if (!rest.starts_with('/')) return false;
    const std::size_t slash = rest.find('/', 1);
    if (slash == 1 || slash == std::string_view::npos) return false;
    return endsWithSegment(rest.substr(slash), "/bookmarks");
}

const std::shared_ptr<const HvNavState> stripLevel(const std::shared_ptr<const HvNavState>& state);

// Removes "lang" and "app" at every level; unchanged routes and levels are kept as they are.
HvRoute stripRoute(const HvRoute& route, bool& changed) {
    const bool hasLinkParams = route.params.contains("lang") || route.params.contains("app");
    const auto state = route.state ? stripLevel(route.state) : nullptr;
    if (!hasLinkParams && state == route.state) return route;
    changed = true;
    HvRoute stripped = route;
    stripped.params.erase("lang");
    stripped.params.erase("app");
    stripped.state = state;
    return stripped;
}

const std::shared_ptr<const HvNavState> stripLevel(const std::shared_ptr<const HvNavState>& state) {
    bool changed = false;
    HvNavState result{.index = state->index};
    for (const HvRoute& route : state->routes) result.routes.push_back(stripRoute(route, changed));
    return changed ? std::make_shared<const HvNavState>(std::move(result)) : state;
}

}  // namespace

std::optional<HvNavState> resolveIncomingLink(const HvRouteTable& table, std::string_view location) {
    const UriParts parts = splitUri(location);
    std::string rewritten(location);
    if (isBookmarksLink(parts.path)) {
        rewritten = "/bookmarks";
    } else if (isDraftScoutingLink(parts.path)) {
        rewritten = std::string(parts.origin) + "/draft-scouting" + std::string(parts.rest);
    }
    auto parsed = navStateFromPath(rewritten, table.linking());
    if (!parsed) return std::nullopt;
    const auto stripped = stripLevel(std::make_shared<const HvNavState>(std::move(*parsed)));
    HvNavState state = normalizeEconomyRoutes(*stripped);
    state = normalizeHubSubScreens(state);
    return normalizePlayerRoutes(state);
}

HvNavLocation HvRouteInformationParser::parse(const RouteInformation& information) const {
    const UriParts parts = splitUri(information.uri);
    std::string location = parts.path.empty() ? "/" : std::string(parts.path);
    if (parts.query) location += "?" + std::string(*parts.query);
    if (const auto legacy = readLegacyMobilePath(location)) location = pathOfState(table_, *legacy);

    HvNavLocation result{.location = location};
    if (information.state.isObject()) {
        if (const ui::Json& navId = information.state["hvNavId"]; navId.isString())
            result.navId = navId.asString();
    }
    result.state = resolveIncomingLink(table_, location);
    return result;
}

RouteInformation HvRouteInformationParser::restore(const HvNavLocation& location) const {
    RouteInformation information{.uri = location.location};
    if (location.navId) information.state = ui::Json::object({{"hvNavId", *location.navId}});
    return information;
}

}  // namespace hv
