#pragma once
// The settings that tables and lists remember: the chosen sort, the page size and, for statistics,
// totals or per-game values. All lists share one value, a JSON text held in the site preferences
// ("listPreferences") and saved as the user preference "ListPreferences". Parsing is defensive
// (oversize, malformed or wrongly typed content gives the empty value or drops only the offending lists
// and settings); every change gives a new value whose text stays within the limits (32768 characters,
// 256 lists), dropping the lists changed longest ago first.
//
//   ListPreferences prefs = ListPreferences::parse(sitePreferences.listPreferences);
//   std::optional<std::string> sort = prefs.sortOf("roster.managed", "desc:Ovr");
//   save("ListPreferences", prefs.setSort("roster.managed", "asc:Age").encode());

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

class ListPreferences {
public:
    static constexpr std::size_t maxTextLength = 32768;  // UTF-16 units, as the stored text counts them
    static constexpr std::size_t maxLists = 256;

    // The shared empty value.
    static const ListPreferences& empty();
    static ListPreferences parse(std::string_view text);

    // The map as JSON text, lists in order of their last change (oldest first).
    std::string encode() const;
    std::string toJson() const { return encode(); }

    // A new value with `name` of `listId` set to `value` and that list moved to the end. An invalid list
    // id changes nothing; a value that parsing does not accept removes the setting.
    ListPreferences set(std::string_view listId, std::string_view name, const ui::Json& value) const;
    // The sort of a list; none stores an explicit "no sort".
    ListPreferences setSort(std::string_view listId, const std::optional<std::string>& sort) const;

    // The stored sort (none for an explicit "no sort") when the list holds one, else the fallback.
    std::optional<std::string> sortOf(std::string_view listId,
                                      const std::optional<std::string>& fallback = std::nullopt) const;
    bool hasSort(std::string_view listId) const;
    // The settings of one list (an empty object when it has none).
    const ui::Json& settingsOf(std::string_view listId) const;
    const ui::JsonObject& lists() const { return lists_; }

    friend bool operator==(const ListPreferences&, const ListPreferences&) = default;

private:
    ListPreferences() = default;
    explicit ListPreferences(ui::JsonObject lists) : lists_(std::move(lists)) {}
    ui::JsonObject lists_;
};

// List ids the client uses.
namespace list_ids {
inline constexpr std::string_view economyTransactions = "economy.transactions";
inline constexpr std::string_view leagueStatistics = "league.statistics";
inline constexpr std::string_view marketPlayerCards = "market.player-cards";
inline constexpr std::string_view marketPlayers = "market.players";
inline constexpr std::string_view rosterManaged = "roster.managed";
inline constexpr std::string_view rosterPublic = "roster.public";
inline constexpr std::string_view matchRoster = "match.roster";
inline constexpr std::string_view tacticsRoster = "tactics.roster";
inline constexpr std::string_view tacticsPicker = "tactics.picker";
}  // namespace list_ids

// "pageSize" of the transactions list, 10 when absent.
int transactionsPageSize(const ListPreferences& prefs);
ListPreferences withTransactionsPageSize(const ListPreferences& prefs, int size);

// "mode" of the league statistics, "totals" when absent.
std::string leagueStatisticsMode(const ListPreferences& prefs);
// Whether the stored text's league statistics mode is "perGame".
bool isLeagueStatsPerGame(std::string_view text);

}  // namespace hv

namespace hv {

class SitePreferenceTexts;

// The league statistics mode selector: option false (totals) is labelled with the text of
// "other.totalUpper", option true (per game) with "team.statsPerGame".
inline constexpr std::string_view leagueStatsTotalsLabelKey = "other.totalUpper";
inline constexpr std::string_view leagueStatsPerGameLabelKey = "team.statsPerGame";

// Choosing an option of the selector: the mode of "league.statistics" set in the current list
// preferences and the result saved as "ListPreferences".
void chooseLeagueStatsMode(SitePreferenceTexts& preferences, bool perGame);

}  // namespace hv
