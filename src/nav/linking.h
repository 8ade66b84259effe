#pragma once
// The URL linking table: for every screen a link can reach, its path pattern relative to its parent
// entry, further patterns (aliases), its nested screens and the codecs of its params. Path parsing and
// path building both read it, so every reachable screen has one canonical path.
//
//   const LinkingOptions& linking = HvRouteTable::instance().linking();
//   navStateFromPath("/team/5/roster", linking);   // Team > TeamHeadquarters > [Overview, Roster]

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/nav/route_codecs.h"

namespace hv {

struct PathConfig;

// Screens of one level in their table order (the order decides between patterns that rank equal).
class PathConfigScreens {
public:
    PathConfigScreens() = default;
    PathConfigScreens(std::initializer_list<std::pair<std::string, PathConfig>> entries);
    void add(std::string name, PathConfig config);
    const PathConfig* find(std::string_view name) const;
    const std::vector<std::pair<std::string, PathConfig>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, PathConfig>> entries_;
};

struct PathConfig {
    // Absent: a grouping level that adds nothing to the path. "": the parent's path.
    std::optional<std::string> path{};
    std::vector<std::string> alias{};
    std::map<std::string, ParamParser> parse{};
    std::map<std::string, ParamWriter> stringify{};
    std::optional<std::string> initialRouteName{};
    std::shared_ptr<const PathConfigScreens> screens{};
};

struct LinkingResources;
struct PathBuildItems;

class LinkingOptions {
public:
    LinkingOptions(PathConfigScreens screens, std::string initialRouteName);
    ~LinkingOptions();
    LinkingOptions(const LinkingOptions&) = delete;
    LinkingOptions& operator=(const LinkingOptions&) = delete;

    const PathConfigScreens& screens() const { return screens_; }
    const std::string& initialRouteName() const { return initialRouteName_; }

    // The compiled patterns (path parsing) and prepared items (path building), built on first use and
    // kept as long as these options.
    const LinkingResources& resources() const;
    const PathBuildItems& buildItems() const;

private:
    PathConfigScreens screens_;
    std::string initialRouteName_;
    mutable std::unique_ptr<LinkingResources> resources_;
    mutable std::unique_ptr<PathBuildItems> buildItems_;
};

// Hubs with sub-screens that are not released yet ("International": the country race). A screen is
// unreleased unless the switch is on; without a switch value, NavIntegration's switch decides.
bool isUnreleasedScreen(std::string_view hub, std::string_view screen,
                        std::optional<bool> switchOn = std::nullopt);

// Hub names whose entries are left out of the table and the route definitions (none in this build).
bool isHubDisabled(std::string_view hub);

// The International hub's sub-screens in order, without the unreleased ones.
std::vector<std::string> internationalScreens();

// The entries under "AppContent" > "Main", in table order.
PathConfigScreens buildMainLinkingScreens();
// The whole table: "AppContent" (holding "Main") and "TeamCreate", initial route "AppContent".
std::unique_ptr<LinkingOptions> buildLinkingOptions(const PathConfigScreens& mainScreens);

}  // namespace hv
