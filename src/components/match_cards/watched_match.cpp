#include "src/components/match_cards/watched_match.h"

namespace hv {

ui::ValueNotifier<std::optional<std::string>>& liveScoreWatchedMatchId() {
    // Lives for the whole run: listeners may still remove themselves at exit.
    static auto* notifier = new ui::ValueNotifier<std::optional<std::string>>(std::nullopt);
    return *notifier;
}

}  // namespace hv
