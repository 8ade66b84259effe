#pragma once
// Writing a navigation state back into a location: the path of the screen in front, built from the
// linking table's patterns, and a query with the params the path does not carry.
//
//   pathFromNavState(AppContent > Main > Match {matchId: 12, replay: true}, linking) == "/match/12?replay=1"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/nav/linking.h"
#include "src/nav/nav_route.h"
#include "src/nav/path_pattern.h"

namespace hv {

struct PathBuildItems;

// One table entry prepared for building: the parent's parts followed by its own (aliases take none).
struct PathBuildItem {
    std::vector<PatternPart> pattern;
    const std::map<std::string, ParamWriter>* stringify = nullptr;
    std::shared_ptr<const PathBuildItems> screens;  // absent without nested entries
};

struct PathBuildItems {
    std::map<std::string, PathBuildItem> byName;
};

std::unique_ptr<PathBuildItems> buildPathItems(const LinkingOptions& options);

// Always starts with "/".
std::string pathFromNavState(const HvNavState& state, const LinkingOptions& options);

// A value as the script runtime turns it into text: null "null", 3.0 "3", a list "a,b", a map
// "[object Object]".
std::string jsString(const ui::Json& value);

// "key=value" pairs joined by "&", each side percent-encoded with ! ' ( ) * escaped as well.
std::string encodeQueryString(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace hv
