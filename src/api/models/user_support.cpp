#include "src/api/models/user_support.h"

#include <stdexcept>

#include "src/api/models/json_readers.h"
#include "src/api/models/user.g.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

bool isTrue(const ui::JsonObject& preferences, std::string_view key) {
    const ui::Json& v = preferences[key];
    return v.isBool() && v.asBool();
}

}  // namespace

ui::JsonObject defaultMobilePushPreferences() {
    return ui::JsonObject{{"enabled", false},
                          {"liveActivities", false},
                          {"ownMatches", false},
                          {"tacticReminders", true},
                          {"reminderMinutes", 30},
                          {"matchUpdates", "Final"},
                          {"mutedCategories", ui::Json::array()}};
}

std::vector<std::string> readReleaseNoteHighlights(const ui::JsonObject& map) {
    std::vector<std::string> out;
    const ui::Json& list = map["highlights"];
    if (!list.isArray()) return out;
    for (const ui::Json& item : list.asArray()) {
        if (!item.isString()) continue;
        const std::string_view trimmed = trimUnicodeSpace(item.asString());
        if (!trimmed.empty()) out.emplace_back(trimmed);
    }
    return out;
}

std::optional<std::int64_t> readReleaseNotePublishedAt(const ui::JsonObject& map) {
    const std::string text = jsonString(map["publishedAt"]);
    if (text.empty()) return std::nullopt;
    return parseJsDate(text);
}

MobilePushSettings MobilePushSettings::fromJson(const ui::Json& value) {
    if (!value.isObject()) throw std::invalid_argument("Invalid push settings: the reply is not an object");
    const ui::Json& preferences = value["preferences"];
    if (!preferences.isObject())
        throw std::invalid_argument("Invalid push settings: \"preferences\" is not an object");
    return fromPreferences(isTrue(value.asObject(), "available"), preferences.asObject());
}

MobilePushSettings MobilePushSettings::fromPreferences(bool available, ui::JsonObject preferences) {
    return MobilePushSettings(Fields{.available = available, .preferences = std::move(preferences)});
}

bool MobilePushSettings::isEnabled() const {
    return isTrue(f_.preferences, "enabled");
}
bool MobilePushSettings::liveActivities() const {
    return isTrue(f_.preferences, "liveActivities");
}
bool MobilePushSettings::ownMatches() const {
    return isTrue(f_.preferences, "ownMatches");
}
bool MobilePushSettings::tacticReminders() const {
    return isTrue(f_.preferences, "tacticReminders");
}

std::int64_t MobilePushSettings::reminderMinutes() const {
    // The server stores a number; a stored value of another kind counts as unset.
    return jsonInt(f_.preferences["reminderMinutes"], 30);
}

std::string MobilePushSettings::matchUpdates() const {
    const ui::Json& v = f_.preferences["matchUpdates"];
    return v.isString() ? v.asString() : std::string("Final");
}

MobilePushSettings MobilePushSettings::withSetting(std::string_view key, ui::Json value) const {
    ui::JsonObject preferences = f_.preferences;
    preferences.set(key, std::move(value));
    return fromPreferences(f_.available, std::move(preferences));
}

}  // namespace hv
