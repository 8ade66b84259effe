#pragma once
// Entries of the community search index: a displayable result and the folded text that queries are
// matched against.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/components/entity_search/global_search_result.h"

namespace hv {

struct CommunitySearchEntry {
    GlobalSearchResult result{};
    std::string searchText{};
    friend bool operator==(const CommunitySearchEntry&, const CommunitySearchEntry&) = default;
};

// The search terms joined with single spaces and folded (foldSearchText: lower-cased, accents kept).
CommunitySearchEntry makeCommunitySearchEntry(GlobalSearchKind kind, const std::vector<std::string>& terms,
                                              std::string id, std::string title, std::string subtitle,
                                              std::optional<std::string> countryId = std::nullopt,
                                              std::optional<std::string> scheduledAt = std::nullopt);

// A country of the contest's country ranking: titled with the country's display name, searchable by
// that name, the given name, the code, the rank and the points.
CommunitySearchEntry contestCountryEntry(const std::string& code, const std::string& name,
                                         std::int64_t points, std::int64_t rank);

}  // namespace hv
