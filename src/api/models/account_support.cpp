#include "src/api/models/account_support.h"

#include <cmath>

#include "src/api/models/json_readers.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

std::int64_t totalOr(const ui::JsonObject& map, std::string_view listKey) {
    const ui::Json& total = map["total"];
    if (total.isNumber()) {
        if (auto whole = jsonIntOrNull(total)) return *whole;
    }
    const ui::Json& list = map[listKey];
    return list.isArray() ? static_cast<std::int64_t>(list.size()) : 0;
}

std::optional<std::int64_t> instantOf(const ui::Json& value) {
    if (!value.isString() || value.asString().empty()) return std::nullopt;
    return parseJsDate(value.asString());
}

std::optional<std::string> textOnly(const ui::Json& value) {
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

}  // namespace

ui::JsonObject readWholeAnswer(const ui::JsonObject& map) {
    return map;
}

std::int64_t readReleaseNotesTotal(const ui::JsonObject& map) {
    return totalOr(map, "notes");
}

std::int64_t readAnnouncementsTotal(const ui::JsonObject& map) {
    return totalOr(map, "announcements");
}

std::optional<std::int64_t> readAnnouncementEffectiveSeason(const ui::JsonObject& map) {
    const ui::Json& season = map["effectiveSeason"];
    if (season.isInt()) return season.asInt();
    if (!season.isDouble()) return std::nullopt;
    const double value = season.asDouble();
    if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
    return jsonIntOrNull(season);
}

std::optional<std::int64_t> readAnnouncementEffectiveAt(const ui::JsonObject& map) {
    return instantOf(map["effectiveAt"]);
}
std::optional<std::int64_t> readAnnouncementPublishedAt(const ui::JsonObject& map) {
    return instantOf(map["publishedAt"]);
}
std::optional<std::int64_t> readAnnouncementExpiresAt(const ui::JsonObject& map) {
    return instantOf(map["expiresAt"]);
}

std::optional<std::string> readAnnouncementForumThreadId(const ui::JsonObject& map) {
    return textOnly(map["forumThreadId"]);
}
std::optional<std::string> readAnnouncementReleaseVersion(const ui::JsonObject& map) {
    return textOnly(map["releaseVersion"]);
}

std::optional<std::int64_t> readNextSeasonExpectedAt(const ui::JsonObject& map) {
    const std::optional<std::string> text = jsonStringOrNull(map["nextSeasonExpectedAt"]);
    if (!text || text->empty()) return std::nullopt;
    return parseJsDate(*text);
}

ui::Json writeOptionalInstant(const std::optional<std::int64_t>& ms) {
    if (!ms) return nullptr;
    return formatIsoUtc(*ms);
}

std::int64_t readVeteranAllowance(const ui::JsonObject& map) {
    return jsonNum(map["allowance"]).toInt();
}

}  // namespace hv
