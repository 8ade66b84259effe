#pragma once
// Reading a location (a path with an optional query) into a nested navigation state through the
// linking table: the table's patterns are compiled once per options object and tried in their ranked
// order; the first that matches decides the chain of screens, the query fills the params of the
// screen in front.
//
//   auto state = navStateFromPath("/player/7/career", linking);
//   // AppContent > Main > Player {playerId: "7"} > [Overview, Career] (index 1)

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/nav/linking.h"
#include "src/nav/nav_route.h"
#include "src/nav/path_pattern.h"

namespace hv {

struct ParamSlot {
    int index = 0;  // position of the part among all parts of the pattern
    std::string name;
    std::string screen;  // the screen whose pattern declared it
    friend bool operator==(const ParamSlot&, const ParamSlot&) = default;
};

struct CompiledPattern;

// One compiled pattern: the screen it opens and the chain of names from the root to it.
struct RouteConfig {
    std::string screen;
    std::optional<std::string> regexSource;  // absent when the pattern has no parts
    std::shared_ptr<const CompiledPattern> regex;
    std::vector<std::string> segments;
    std::vector<ParamSlot> params;
    std::vector<std::string> routeNames;
    const std::map<std::string, ParamParser>* parse = nullptr;
};

struct InitialRouteConfig {
    std::string initialRouteName;
    std::vector<std::string> parentScreens;
};

struct LinkingResources {
    std::vector<InitialRouteConfig> initialRoutes;
    std::vector<RouteConfig> configs;  // in ranked order
};

// Compiles, ranks and checks the patterns of a table. Throws PathFormatError for a malformed pattern
// and PathConflictError for two patterns that lead to different screens.
std::unique_ptr<LinkingResources> buildLinkingResources(const LinkingOptions& options);

// The ranking of two compiled patterns (negative: `a` is tried first).
int compareRouteConfigs(const RouteConfig& a, const RouteConfig& b);

// Nothing when no pattern matches.
std::optional<HvNavState> navStateFromPath(std::string_view location, const LinkingOptions& options);

// Percent-decoding that never fails: what does not decode stays as written.
std::string decodeComponentLenient(std::string_view text);

// The query (without or with its leading "?") as params, keys in code-unit order; a repeated key
// gathers its values in a list; a key without "=" has a null value. Text values go through the
// parser of their key, which may drop them.
RouteParams decodeQueryString(std::string_view query,
                              const std::map<std::string, ParamParser>* parsers = nullptr);

}  // namespace hv
