#pragma once
// Headline records and their reads ("/headline/"): what the news spoiler rules and the headline
// feeds need of a headline (its id, kind, time stamp, team, navigation target, text parameters and
// the teams of its story), the team press review's pages, and the two reads.
//
// The display side of headlines (texts, trophies, the story's layout) belongs to the headline views;
// an item read here carries only the members below, and its story only the teams it names.
//
//   auto page = co_await HeadlinesApi().getTeamHeadlines(teamId, 0, 10);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// Where a headline leads: a screen ("Match", "Player", ...) and its parameters.
struct HeadlineTarget {
    std::string kind{};
    ui::JsonObject params{};
    friend bool operator==(const HeadlineTarget&, const HeadlineTarget&) = default;
};

struct HeadlineStoryTeam {
    std::string teamId{};
    friend bool operator==(const HeadlineStoryTeam&, const HeadlineStoryTeam&) = default;
};

struct HeadlineStory {
    std::vector<HeadlineStoryTeam> teams{};
    friend bool operator==(const HeadlineStory&, const HeadlineStory&) = default;
};

struct HeadlineItem {
    std::string id{};
    std::string type{};         // "UpsetWin", "AchievementUnlocked", ...
    std::string publishedAt{};  // ISO-8601
    std::optional<std::string> teamId{};
    std::optional<HeadlineTarget> target{};
    std::vector<std::string> parameters{};
    std::shared_ptr<const HeadlineStory> story{};

    // Reads the members above leniently ("id", "type", "publishedAt", "teamId", "target" with
    // "screen" (or "kind") and "params", "parameters", "story" with "teams" of {"teamId"}).
    static HeadlineItem fromJson(const ui::Json& json);
    friend bool operator==(const HeadlineItem& a, const HeadlineItem& b) {
        return a.id == b.id && a.type == b.type && a.publishedAt == b.publishedAt && a.teamId == b.teamId &&
               a.target == b.target && a.parameters == b.parameters && a.story == b.story;
    }
};

// The item's story (an empty one when the item has none).
const HeadlineStory& headlineStoryOf(const HeadlineItem& item);

struct TeamHeadlinesPage {
    std::vector<HeadlineItem> items{};
    bool hasMore = false;  // the server returned as many items as were asked for
    std::int64_t nextOffset = 0;
};

// The items of a headline reply: an array of items, or an object holding one under "items" or
// "headlines"; anything else is no item.
std::vector<HeadlineItem> headlineItemsOf(const ui::Json& reply);

class HeadlinesApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // "/headline/GetMyHeadlines" with {"teamId"} (and "includeGameWide": false when game-wide
    // headlines are left out); 30 s time-out and one retry of a transient failure.
    ui::Future<std::vector<HeadlineItem>> getMyHeadlines(std::string teamId, bool includeGameWide = true) const;
    // "/headline/GetTeamHeadlines" with {"teamId", "offset", "size"}.
    ui::Future<TeamHeadlinesPage> getTeamHeadlines(std::string teamId, std::int64_t offset, std::int64_t size) const;
};

}  // namespace hv
