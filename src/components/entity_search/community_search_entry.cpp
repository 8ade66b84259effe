#include "src/components/entity_search/community_search_entry.h"

#include "src/i18n/translate.h"
#include "src/utils/country_display.h"
#include "src/utils/unicode/unicode_case.h"

namespace hv {

CommunitySearchEntry makeCommunitySearchEntry(GlobalSearchKind kind, const std::vector<std::string>& terms,
                                              std::string id, std::string title, std::string subtitle,
                                              std::optional<std::string> countryId,
                                              std::optional<std::string> scheduledAt) {
    std::string joined;
    for (const auto& term : terms) {
        if (!joined.empty()) joined += ' ';
        joined += term;
    }
    GlobalSearchResult result;
    result.kind = kind;
    result.id = std::move(id);
    result.title = std::move(title);
    result.subtitle = std::move(subtitle);
    result.scheduledAt = std::move(scheduledAt);
    result.countryId = std::move(countryId);
    return CommunitySearchEntry{std::move(result), foldSearchText(joined)};
}

CommunitySearchEntry contestCountryEntry(const std::string& code, const std::string& name,
                                         std::int64_t points, std::int64_t rank) {
    const std::string title = countryDisplayName(code);
    const std::string subtitle =
        translate("plurals.hvBestCountryRankingPoints",
                  {{"count", std::to_string(points)}, {"rank", std::to_string(rank)}});
    return makeCommunitySearchEntry(GlobalSearchKind::hvBest,
                                    {title, name, code, std::to_string(rank), std::to_string(points)},
                                    "hvbest-country-" + code, title, subtitle, code);
}

}  // namespace hv
