#pragma once
// News that would give away a hidden result: with score protection on, a headline about an upset win,
// a weekly recap or a freshly unlocked achievement can reveal a match the manager has not watched yet.
// These rules decide per news item, loading the managed teams' matches around the item's day from
// their calendars (kept current through the state hub) when the item does not name its match. While
// those matches load, or when they cannot be read, the item is withheld.
//
//   // in a view's build (the view rebuilds when any input changes):
//   auto shown = hideSpoilerHeadlines(ref, items);
//   bool hide = isSpoilerHeadline(ref, item);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/headlines.h"
#include "src/api/models/calendar.g.h"
#include "src/api/models/onboarding.g.h"
#include "src/realtime/updates/state_updates.h"
#include "src/state/stores/match_result_reveals.h"
#include "toolkit/core/future.h"
#include "toolkit/state/key_hash.h"
#include "toolkit/state/providers.h"

namespace hv {

// What is asked about one news item.
struct ResultNewsQuestion {
    std::optional<std::string> matchId{};
    std::string publishedAt{};  // ISO-8601
    // The time stamp is a match time (achievement unlocks), not a publishing time.
    bool scheduledStamp = false;
    std::optional<std::string> teamId{};

    friend bool operator==(const ResultNewsQuestion&, const ResultNewsQuestion&) = default;
    std::size_t hash() const { return ui::hashValues(matchId, publishedAt, scheduledStamp, teamId); }
};

bool isSpoilerHeadlineKind(std::string_view kind);
bool isSpoilerAchievementCode(std::string_view code);

// The question for a headline, or none when its kind (or achievement code) cannot reveal a result.
std::optional<ResultNewsQuestion> spoilerQuestionOf(const HeadlineItem& item,
                                                    const std::set<std::string>& managedTeamIds);

// Reads a team's calendar for a query.
using NewsCalendarReader =
    std::function<ui::Future<std::vector<TeamCalendarDay>>(const std::string& teamId, const TeamCalendarQuery& query)>;
extern const ui::Provider<NewsCalendarReader> newsCalendarReaderProvider;

// The managed teams' matches around a UTC day ("yyyy-MM-dd"): from 8 days before it (or from the day
// before the reveal boundary, when that is earlier) to its end, one entry per match. Reloads when a
// managed team's schedule changes, on every resynchronisation of the state hub, and when the teams,
// the user or the boundary change.
class NewsMatchesNotifier final : public ui::AsyncNotifier<std::vector<TeamCalendarMatch>> {
public:
    explicit NewsMatchesNotifier(std::string day) : day_(std::move(day)) {}
    ~NewsMatchesNotifier() override;
    ui::Future<std::vector<TeamCalendarMatch>> build() override;

private:
    std::string day_;
    std::shared_ptr<StateConnection> connection_;
    std::unique_ptr<StateUpdatesHandle> updates_;
};
extern const ui::AsyncNotifierProviderFamily<NewsMatchesNotifier, std::string> newsMatchesProvider;

// Whether the item must be hidden now.
extern const ui::ProviderFamily<bool, ResultNewsQuestion> resultNewsHiddenProvider;

// --- for views: each watches what it uses through `ref` (a view's or a provider's ref)

template <class R>
bool isSpoilerHeadline(R& ref, const HeadlineItem& item) {
    const auto question = spoilerQuestionOf(item, ref.watch(matchResultTeamIdsProvider));
    return question && ref.watch(resultNewsHiddenProvider(*question));
}

template <class R>
std::vector<HeadlineItem> hideSpoilerHeadlines(R& ref, const std::vector<HeadlineItem>& items) {
    std::vector<HeadlineItem> shown;
    for (const auto& item : items) {
        if (!isSpoilerHeadline(ref, item)) shown.push_back(item);
    }
    return shown;
}

template <class R>
std::vector<UnseenUnlock> hideSpoilerUnlocks(R& ref, const std::vector<UnseenUnlock>& unlocks) {
    std::vector<UnseenUnlock> shown;
    for (const auto& unlock : unlocks) {
        if (!isSpoilerAchievementCode(unlock.code()) ||
            !ref.watch(resultNewsHiddenProvider(
                ResultNewsQuestion{.publishedAt = unlock.achievedAt(), .scheduledStamp = true}))) {
            shown.push_back(unlock);
        }
    }
    return shown;
}

}  // namespace hv
