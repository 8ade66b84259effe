#pragma once
// Hand-written pieces of the account records (user.g.h): readers of the fields with their own rules.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// {"enabled": false, "liveActivities": false, "ownMatches": false, "tacticReminders": true,
//  "reminderMinutes": 30, "matchUpdates": "Final", "mutedCategories": []}
ui::JsonObject defaultMobilePushPreferences();

// The string elements of "highlights", trimmed, without the ones left empty.
std::vector<std::string> readReleaseNoteHighlights(const ui::JsonObject& map);
// "publishedAt" as epoch milliseconds; null when empty or not a date-time.
std::optional<std::int64_t> readReleaseNotePublishedAt(const ui::JsonObject& map);

}  // namespace hv
