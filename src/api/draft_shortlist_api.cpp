#include "src/api/draft_shortlist_api.h"

#include <algorithm>
#include <functional>

#include "src/api/user_preferences_api.h"

namespace hv {

namespace {

constexpr std::string_view preferenceKey = "DraftShortlist";
constexpr std::size_t shortlistSize = 3;

std::string shortlistKey(const std::string& teamId, const std::string& seasonId) {
    return teamId + ":" + seasonId;
}

// The entries of the stored document that are lists of texts only; anything unreadable is empty.
ui::JsonObject documentOf(const AllPreferences& preferences) {
    ui::JsonObject document;
    const auto stored = std::find_if(preferences.settings().begin(), preferences.settings().end(),
                                     [](const UserPreference& p) { return p.key() == preferenceKey; });
    if (stored == preferences.settings().end() || !stored->additionalText() ||
        stored->additionalText()->empty()) {
        return document;
    }
    ui::Json parsed;
    try {
        parsed = ui::Json::parse(*stored->additionalText());
    } catch (const ui::JsonFormatError&) {
        return document;
    }
    if (!parsed.isObject()) return document;
    for (const auto& [name, value] : parsed.asObject()) {
        if (!value.isArray()) continue;
        const auto& items = value.asArray();
        if (std::all_of(items.begin(), items.end(), [](const ui::Json& item) { return item.isString(); })) {
            document.set(name, value);
        }
    }
    return document;
}

std::vector<std::string> firstDistinct(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) {
        if (out.size() == shortlistSize) break;
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

std::vector<std::string> textsOf(const ui::Json& list) {
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    for (const auto& item : list.asArray()) out.push_back(item.asString());
    return out;
}

ui::Future<ui::JsonObject> readDocument() {
    return UserPreferencesApi().getAllPreferences().then(&documentOf);
}

ui::Future<void> writeEntry(std::string key, std::vector<std::string> ids) {
    ui::Future<ui::JsonObject> read = readDocument();
    ui::JsonObject document = co_await read;
    if (ids.empty()) {
        document.erase(key);
    } else {
        document.set(key, ui::Json(ui::JsonArray(ids.begin(), ids.end())));
    }
    ui::Future<void> write = UserPreferencesApi().setPreference(
        SetPreferenceRequest({.key = std::string(preferenceKey),
                              .value = "Text",
                              .additionalText = ui::Json(std::move(document)).dump()}));
    co_await write;
}

// The last save in the chain; the next one starts when it has settled, whatever its outcome.
ui::Future<void>& saveChain() {
    static auto* tail = new ui::Future<void>(ui::Future<void>::value());  // lives for the whole run
    return *tail;
}

ui::Future<void> afterPrevious(ui::Future<void> previous, std::string key, std::vector<std::string> ids) {
    try {
        co_await previous;
    } catch (...) {
        // the earlier save reported its own failure to its caller
    }
    ui::Future<void> save = writeEntry(std::move(key), std::move(ids));
    co_await save;
}

}  // namespace

ui::Future<std::vector<std::string>> DraftShortlistApi::getDraftShortlist(std::string teamId,
                                                                          std::string seasonId) const {
    const std::string key = shortlistKey(teamId, seasonId);
    return readDocument().then(
        [key](const ui::JsonObject& document) { return firstDistinct(textsOf(document[key])); });
}

ui::Future<void> DraftShortlistApi::saveDraftShortlist(std::string teamId, std::string seasonId,
                                                       std::vector<std::string> ids) const {
    ui::Future<void> save = afterPrevious(saveChain(), shortlistKey(teamId, seasonId), firstDistinct(ids));
    saveChain() = save.catchError([](std::exception_ptr) {});
    return save;
}

}  // namespace hv
