#include "src/utils/list_preferences.h"

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// "^[a-z0-9][a-z0-9._-]{0,127}$"
bool isListId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    if (!((id[0] >= 'a' && id[0] <= 'z') || (id[0] >= '0' && id[0] <= '9'))) return false;
    for (char c : id) {
        if (!isIdChar(c)) return false;
    }
    return true;
}

// "^(?:(?:asc|desc):)?[a-zA-Z0-9_.-]{1,64}$"
bool isSortValue(std::string_view sort) {
    const auto isKey = [](std::string_view key) {
        if (key.empty() || key.size() > 64) return false;
        for (char c : key) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '.' || c == '-';
            if (!ok) return false;
        }
        return true;
    };
    if (isKey(sort)) return true;
    for (std::string_view prefix : {"asc:", "desc:"}) {
        if (sort.starts_with(prefix) && isKey(sort.substr(prefix.size()))) return true;
    }
    return false;
}

// The settings of one stored list that are kept, in the order sort, pageSize, mode.
ui::JsonObject keptSettings(const ui::JsonObject& stored) {
    ui::JsonObject kept;
    if (const ui::Json* sort = stored.find("sort")) {
        if (sort->isNull() || (sort->isString() && isSortValue(sort->asString()))) kept.set("sort", *sort);
    }
    if (const ui::Json* size = stored.find("pageSize")) {
        if (size->isInt() && size->asInt() >= 1 && size->asInt() <= 100) kept.set("pageSize", *size);
    }
    if (const ui::Json* mode = stored.find("mode")) {
        if (mode->isString() && (mode->asString() == "totals" || mode->asString() == "perGame")) {
            kept.set("mode", *mode);
        }
    }
    return kept;
}

}  // namespace

const ListPreferences& ListPreferences::empty() {
    static const ListPreferences value;
    return value;
}

ListPreferences ListPreferences::parse(std::string_view text) {
    if (text.size() > maxTextLength * 3 || ui::utf16Length(text) > maxTextLength) return empty();
    ui::Json decoded;
    try {
        decoded = ui::Json::parse(text);
    } catch (const std::exception&) {
        return empty();
    }
    if (!decoded.isObject() || decoded.size() > maxLists) return empty();
    ui::JsonObject lists;
    for (const auto& [id, settings] : decoded.asObject()) {
        if (!isListId(id) || !settings.isObject()) continue;
        ui::JsonObject kept = keptSettings(settings.asObject());
        if (!kept.empty()) lists.set(id, ui::Json(std::move(kept)));
    }
    return ListPreferences(std::move(lists));
}

std::string ListPreferences::encode() const {
    return ui::Json(lists_).dump();
}

ListPreferences ListPreferences::set(std::string_view listId, std::string_view name,
                                     const ui::Json& value) const {
    if (!isListId(listId)) return *this;
    ui::JsonObject entry;
    if (const ui::Json* old = lists_.find(listId)) entry = old->asObject();
    entry.set(name, value);
    ui::JsonObject lists = lists_;
    lists.erase(listId);
    lists.set(listId, ui::Json(std::move(entry)));
    std::string text = ui::Json(lists).dump();
    // Drop the lists changed longest ago until the value fits.
    while (!lists.empty() && (lists.size() > maxLists || ui::utf16Length(text) > maxTextLength)) {
        const std::string oldest = lists.members().front().first;
        lists.erase(oldest);
        text = ui::Json(lists).dump();
    }
    return parse(text);
}

ListPreferences ListPreferences::setSort(std::string_view listId,
                                         const std::optional<std::string>& sort) const {
    return set(listId, "sort", sort ? ui::Json(*sort) : ui::Json(nullptr));
}

bool ListPreferences::hasSort(std::string_view listId) const {
    return settingsOf(listId).contains("sort");
}

std::optional<std::string> ListPreferences::sortOf(std::string_view listId,
                                                   const std::optional<std::string>& fallback) const {
    const ui::Json* sort = settingsOf(listId).find("sort");
    if (!sort) return fallback;
    if (sort->isString()) return sort->asString();
    return std::nullopt;
}

const ui::Json& ListPreferences::settingsOf(std::string_view listId) const {
    static const ui::Json none = ui::Json::object();
    const ui::Json* entry = lists_.find(listId);
    return entry ? *entry : none;
}

int transactionsPageSize(const ListPreferences& prefs) {
    const ui::Json* size = prefs.settingsOf(list_ids::economyTransactions).find("pageSize");
    return size ? static_cast<int>(size->asInt()) : 10;
}

ListPreferences withTransactionsPageSize(const ListPreferences& prefs, int size) {
    return prefs.set(list_ids::economyTransactions, "pageSize", ui::Json(size));
}

std::string leagueStatisticsMode(const ListPreferences& prefs) {
    const ui::Json* mode = prefs.settingsOf(list_ids::leagueStatistics).find("mode");
    return mode ? mode->asString() : "totals";
}

bool isLeagueStatsPerGame(std::string_view text) {
    return leagueStatisticsMode(ListPreferences::parse(text)) == "perGame";
}

}  // namespace hv

#include "src/utils/site_preference_texts.h"

namespace hv {

void chooseLeagueStatsMode(SitePreferenceTexts& preferences, bool perGame) {
    const ListPreferences current = ListPreferences::parse(preferences.preferenceText("listPreferences"));
    const ListPreferences next =
        current.set(list_ids::leagueStatistics, "mode", perGame ? "perGame" : "totals");
    preferences.savePreference("ListPreferences", next.encode());
}

}  // namespace hv
