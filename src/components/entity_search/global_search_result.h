#pragma once
// One hit of the global entity search.

#include <optional>
#include <string>

namespace hv {

// The kinds of search results. `hvBest` is the prediction contest of the world club tournament.
enum class GlobalSearchKind { hvBest };

struct GlobalSearchResult {
    GlobalSearchKind kind = GlobalSearchKind::hvBest;
    std::string id{};
    std::string title{};
    std::string subtitle{};
    std::optional<std::string> scheduledAt{};  // ISO-8601 date-time
    std::optional<std::string> logo{};
    std::optional<std::string> countryId{};
    std::optional<std::string> teamType{};
    friend bool operator==(const GlobalSearchResult&, const GlobalSearchResult&) = default;
};

}  // namespace hv
