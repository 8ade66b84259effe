#pragma once
// Hand-written pieces of the account and community records (account.g.h, community.g.h): readers of
// the fields with their own rules.

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/core/json.h"

namespace hv {

// The answer object itself, for records that keep it whole.
ui::JsonObject readWholeAnswer(const ui::JsonObject& map);

// A page's "total" read as an integer; when absent or not a number, the number of entries read
// under `listKey`.
std::int64_t readReleaseNotesTotal(const ui::JsonObject& map);
std::int64_t readAnnouncementsTotal(const ui::JsonObject& map);

// "effectiveSeason": a JSON number that is whole; anything else (a numeric text too) is null.
std::optional<std::int64_t> readAnnouncementEffectiveSeason(const ui::JsonObject& map);
// The announcement's times as epoch milliseconds; null when missing or not a date-time.
std::optional<std::int64_t> readAnnouncementEffectiveAt(const ui::JsonObject& map);
std::optional<std::int64_t> readAnnouncementPublishedAt(const ui::JsonObject& map);
std::optional<std::int64_t> readAnnouncementExpiresAt(const ui::JsonObject& map);
// Texts that count only when the member is a JSON text.
std::optional<std::string> readAnnouncementForumThreadId(const ui::JsonObject& map);
std::optional<std::string> readAnnouncementReleaseVersion(const ui::JsonObject& map);

// "nextSeasonExpectedAt" read leniently as a date-time; null when missing or unreadable.
std::optional<std::int64_t> readNextSeasonExpectedAt(const ui::JsonObject& map);
// An instant written back as UTC text ("2026-05-01T12:00:00.000Z"), null when absent.
ui::Json writeOptionalInstant(const std::optional<std::int64_t>& ms);

// "allowance": the number (a numeric text too) truncated toward zero; 0 when missing.
std::int64_t readVeteranAllowance(const ui::JsonObject& map);

}  // namespace hv
