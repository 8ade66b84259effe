#include "src/state/preference_sync.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "src/api/user_preferences_api.h"
#include "src/i18n/language_selection.h"
#include "src/state/boot_session_prefetch.h"
#include "src/state/preferences_store.h"
#include "src/state/sidebar_order.h"
#include "src/state/ui_selections.h"
#include "src/utils/home_dashboard_settings.h"
#include "src/utils/list_preferences.h"

namespace hv {

namespace {

using Names = std::vector<std::pair<std::string_view, std::string_view>>;

const Names kLanguages = {{"English", "en"},
                          {"Italian", "it"},
                          {"Spanish", "es"},
                          {"French", "fr"},
                          {"German", "de"},
                          {"Portuguese", "pt"},
                          {"Russian", "ru"},
                          {"Turkish", "tr"},
                          {"Chinese", "zh"},
                          {"TraditionalChinese", "zh-Hant"},
                          {"Japanese", "ja"},
                          {"Filipino", "fil"},
                          {"Indonesian", "id"},
                          {"Greek", "el"},
                          {"Serbian", "sr"},
                          {"Croatian", "hr"},
                          {"Slovenian", "sl"},
                          {"Lithuanian", "lt"},
                          {"Latvian", "lv"},
                          {"Estonian", "et"},
                          {"Polish", "pl"},
                          {"Hebrew", "he"},
                          {"Bulgarian", "bg"},
                          {"Romanian", "ro"},
                          {"Ukrainian", "uk"},
                          {"Czech", "cs"},
                          {"Slovak", "sk"},
                          {"Hungarian", "hu"},
                          {"Dutch", "nl"},
                          {"Finnish", "fi"},
                          {"Swedish", "sv"},
                          {"Bosnian", "bs"},
                          {"Macedonian", "mk"},
                          {"Albanian", "sq"},
                          {"Danish", "da"},
                          {"AustrianGerman", "de-AT"},
                          {"BritishEnglish", "en-GB"},
                          {"LatinAmericanSpanish", "es-419"},
                          {"Basque", "eu"},
                          {"Galician", "gl"},
                          {"BelgianDutch", "nl-BE"},
                          {"EuropeanPortuguese", "pt-PT"},
                          {"Persian", "fa"},
                          {"Arabic", "ar"},
                          {"Malay", "ms"},
                          {"Icelandic", "is"},
                          {"Montenegrin", "cnr"},
                          {"Bostonian", "en-x-hv"},
                          {"Maltese", "mt"},
                          {"Hindi", "hi"},
                          {"Azerbaijani", "az"},
                          {"Korean", "ko"},
                          {"Catalan", "ca"}};

const std::vector<PreferenceDefinition> kDefinitions = {
    {.serverKey = "ListPreferences", .clientKey = "listPreferences", .isText = true},
    {.serverKey = "HomeDashboard", .clientKey = "homeDashboard", .isText = true},
    {.serverKey = "UiCustomization", .clientKey = "uiCustomization", .isText = true},
    {.serverKey = "SidebarOrder", .clientKey = "sidebarOrder", .isText = true},
    {.serverKey = "DefaultLanguage", .clientKey = "language", .values = kLanguages},
    {.serverKey = "SiteSkin",
     .clientKey = "skin",
     .values = {{"Dark", "dark"},
                {"Light", "light"},
                {"Red", "red"},
                {"Blue", "blue"},
                {"Green", "green"},
                {"Black", "black"},
                {"Gray", "gray"},
                {"Beige", "beige"}}},
    {.serverKey = "TacticAutosave", .clientKey = "tacticAutosave"},
    {.serverKey = "PortraitStyle",
     .clientKey = "portraitStyle",
     .values = {{"Classic", "classic"}, {"Modern", "modern"}}},
    {.serverKey = "Scenes3D", .clientKey = "prefer3DScenes"},
    {.serverKey = "SoundEffects", .clientKey = "soundEffectsEnabled"},
    {.serverKey = "ShowBidConfirmationButton", .clientKey = "showBidConfirmation"},
    {.serverKey = "ShowActiveBids", .clientKey = "showActiveBids"},
    {.serverKey = "ShowPlayerNicknames", .clientKey = "showPlayerNicknames"},
    {.serverKey = "NumberedLevels", .clientKey = "numberedSkillLevels"},
    {.serverKey = "ShowDesktopCalendarBar", .clientKey = "showDesktopCalendarBar"},
    {.serverKey = "ShowHeadlinesFromBuddies", .clientKey = "showHeadlinesFromBuddies"},
    {.serverKey = "ShowHeadlinesFromLeaguemates", .clientKey = "showHeadlinesFromLeaguemates"},
    {.serverKey = "AcceptPrivateLeagueInvites", .clientKey = "acceptPrivateLeagueInvites"},
    {.serverKey = "ShowCoachOrlo", .clientKey = "showCoachOrlo"},
    {.serverKey = "ShowOnLiveMap", .clientKey = "showOnLiveMap"},
    {.serverKey = "InterfaceLevel",
     .clientKey = "interfaceLevel",
     .values = {{"Rookie", "rookie"}, {"Veteran", "veteran"}, {"AllStar", "allstar"}}},
    {.serverKey = "CardSize",
     .clientKey = "cardSize",
     .values = {{"Small", "small"}, {"Medium", "medium"}, {"Large", "large"}}},
    {.serverKey = "HeightUnit",
     .clientKey = "heightUnit",
     .values = {{"Auto", "auto"}, {"Metric", "metric"}, {"Imperial", "imperial"}}},
    {.serverKey = "InterfaceLayout",
     .clientKey = "interfaceLayout",
     .values = {{"Classic", "classic"}, {"Modern", "modern"}},
     .fallback = "modern"},
};

bool isLookPreference(std::string_view key) {
    return key == "SiteSkin" || key == "InterfaceLayout" || key == "PortraitStyle" || key == "InterfaceLevel";
}

// The process-wide state of the synchronisation (UI thread only).
struct SyncState {
    std::map<std::string, std::int64_t, std::less<>> editRevisions;
    std::set<std::string, std::less<>> pendingEdits;
    ui::Future<void> writeQueue = ui::Future<void>::value();
    std::int64_t editSequence = 0;
    std::int64_t sessionRevision = 0;
    std::int64_t hydrationRevision = 0;

    std::optional<std::int64_t> editOf(std::string_view key) const {
        const auto found = editRevisions.find(key);
        if (found == editRevisions.end()) return std::nullopt;
        return found->second;
    }
};

// Replaced whole by the test reset; everything captured refers to it through the shared pointer.
std::shared_ptr<SyncState>& syncStatePtr() {
    static auto* state = new std::shared_ptr<SyncState>(std::make_shared<SyncState>());
    return *state;
}
SyncState& syncState() {
    return *syncStatePtr();
}

// Appends `send` to the serial queue: it runs once every earlier write has settled, whatever their
// outcome. Gives the task of this write; the queue itself never fails.
ui::Future<void> enqueueWrite(const std::shared_ptr<SyncState>& state,
                              std::function<ui::Future<void>()> send) {
    ui::Completer<void> done;
    state->writeQueue.onComplete([send = std::move(send), done](const ui::Future<void>& previous) mutable {
        previous.ignore();
        ui::Future<void> sent;
        try {
            sent = send();
        } catch (...) {
            done.completeError(std::current_exception());
            return;
        }
        done.completeWith(sent);
    });
    state->writeQueue = done.future().catchError([](std::exception_ptr) {});
    return done.future();
}

SetPreferenceRequest requestFor(const PreferenceDefinition& definition, const ServerPreferenceValue& wire) {
    return SetPreferenceRequest({.key = std::string(definition.serverKey),
                                 .value = wire.value,
                                 .additionalText = wire.additionalText});
}

std::string textOf(const ui::Json& value) {
    return value.isString() ? value.asString() : std::string();
}

class ApiPreferenceServer final : public PreferenceServer {
public:
    ui::Future<AllPreferences> getAllPreferences() override {
        if (auto prefetched = BootSessionPrefetch::takePreferences()) {
            return ui::Future<AllPreferences>::value(AllPreferences::fromJson(*prefetched));
        }
        return UserPreferencesApi().getAllPreferences();
    }
    ui::Future<void> setPreference(const SetPreferenceRequest& request) override {
        return UserPreferencesApi().setPreference(request);
    }
};

}  // namespace

PreferenceServer& defaultPreferenceServer() {
    static auto* server = new ApiPreferenceServer();
    return *server;
}

const std::vector<PreferenceDefinition>& preferenceDefinitions() {
    return kDefinitions;
}

const PreferenceDefinition* preferenceDefinition(std::string_view serverKey) {
    for (const auto& definition : kDefinitions) {
        if (definition.serverKey == serverKey) return &definition;
    }
    return nullptr;
}

std::optional<std::string_view> serverLanguageOf(std::string_view clientCode) {
    for (const auto& [server, client] : kLanguages) {
        if (client == clientCode) return server;
    }
    return std::nullopt;
}

std::optional<std::string_view> clientLanguageByServer(std::string_view serverName) {
    for (const auto& [server, client] : kLanguages) {
        if (server == serverName) return client;
    }
    return std::nullopt;
}

ServerPreferenceValue toServerPreference(const PreferenceDefinition& definition,
                                         const ui::Json& clientValue) {
    const std::string_view key = definition.clientKey;
    if (key == "listPreferences") {
        return {ListPreferences::parse(textOf(clientValue)).encode(), "Text"};
    }
    if (key == "homeDashboard") {
        return {HomeDashboardSettings::parse(textOf(clientValue), /*mobile*/ false).encode(), "Text"};
    }
    if (key == "uiCustomization") return {textOf(clientValue), "Text"};
    if (key == "sidebarOrder") {
        return {sidebarOrderToJson(parseSidebarOrder(clientValue), parseSidebarItems(clientValue)).dump(),
                "Text"};
    }
    if (!definition.isEnumeration()) {
        return {std::nullopt, clientValue.isBool() && clientValue.asBool() ? "Enabled" : "Disabled"};
    }
    const std::string name = textOf(clientValue);
    for (const auto& [server, client] : definition.values) {
        if (client == name) return {std::nullopt, std::string(server)};
    }
    return {std::nullopt, std::string()};
}

ui::Json fromServerPreference(const PreferenceDefinition& definition, const UserPreference& preference) {
    const std::string_view key = definition.clientKey;
    const std::optional<std::string>& text = preference.additionalText();
    if (key == "listPreferences") return ui::Json(ListPreferences::parse(text.value_or("{}")).encode());
    if (key == "homeDashboard") {
        return ui::Json(HomeDashboardSettings::parse(text.value_or(""), /*mobile*/ false).encode());
    }
    if (key == "uiCustomization") return ui::Json(text.value_or(""));
    if (key == "sidebarOrder") {
        ui::Json stored;
        try {
            stored = ui::Json::parse(text.value_or("[]"));
        } catch (const ui::JsonFormatError&) {
            stored = ui::Json();
        }
        return sidebarOrderToJson(parseSidebarOrder(stored), parseSidebarItems(stored));
    }
    if (!definition.isEnumeration()) return ui::Json(preference.value() == "Enabled");
    for (const auto& [server, client] : definition.values) {
        if (server == preference.value()) return ui::Json(std::string(client));
    }
    if (definition.fallback) return ui::Json(std::string(*definition.fallback));
    return currentSitePreferences().valueOf(key);
}

ui::Future<void> saveServerPreference(std::string_view serverKey, const ui::Json& value,
                                      PreferenceServer* server) {
    const PreferenceDefinition* definition = preferenceDefinition(serverKey);
    if (definition == nullptr) return ui::Future<void>::value();
    // From now on the record's language rules, not the one of the start-up address.
    if (serverKey == "DefaultLanguage") dropCapturedUrlLanguage();

    const std::shared_ptr<SyncState> state = syncStatePtr();
    const std::string key(serverKey);
    const std::int64_t edit = ++state->editSequence;
    state->editRevisions[key] = edit;
    const std::int64_t session = state->sessionRevision;
    state->pendingEdits.insert(key);

    saveSitePreferences(applyPreferenceValue(currentSitePreferences(), definition->clientKey, value));

    const SetPreferenceRequest request = requestFor(*definition, toServerPreference(*definition, value));
    PreferenceServer* target = server != nullptr ? server : &defaultPreferenceServer();
    auto write = enqueueWrite(state, [state, session, request, target]() -> ui::Future<void> {
        if (state->sessionRevision != session) return ui::Future<void>::value();
        return target->setPreference(request);
    });
    // A later edit of the same key keeps the key pending for its own write.
    return write.whenComplete([state, session, key, edit] {
        if (state->sessionRevision == session && state->editOf(key) == edit) state->pendingEdits.erase(key);
    });
}

void savePreference(std::string_view serverKey, const ui::Json& value, PreferenceServer* server) {
    saveServerPreference(serverKey, value, server).catchError([](std::exception_ptr) {});
}

ui::Future<void> hydrateSitePreferences(PreferenceServer* server) {
    const std::shared_ptr<SyncState> state = syncStatePtr();
    const std::int64_t session = state->sessionRevision;
    const std::int64_t hydration = ++state->hydrationRevision;
    const auto editsAtStart = state->editRevisions;
    const auto pendingAtStart = state->pendingEdits;
    PreferenceServer* target = server != nullptr ? server : &defaultPreferenceServer();

    ui::Future<void> loaded = preferencesStore().ready();
    co_await loaded;
    if (state->sessionRevision != session) co_return;

    std::vector<ui::Future<void>> writes;
    try {
        ui::Future<AllPreferences> read = target->getAllPreferences();
        const AllPreferences all = co_await read;
        if (state->sessionRevision != session || state->hydrationRevision != hydration) co_return;

        std::map<std::string, UserPreference, std::less<>> held;
        for (const auto& preference : all.settings()) held.insert_or_assign(preference.key(), preference);
        auto holds = [&](std::string_view key) { return held.find(key) != held.end(); };

        const bool lookFlag = holds("SiteSkin") || holds("InterfaceLayout") || holds("PortraitStyle") ||
                              holds("InterfaceLevel");
        const bool lookOrSelections = lookFlag || holds("UiCustomization");
        SitePreferences baseline;
        if (lookOrSelections) {
            baseline.interfaceLevel = "veteran";
            baseline.interfaceLayout = "modern";
        }
        const ui::Json baselineJson = baseline.toJson();
        const SitePreferences start = currentSitePreferences();
        const ui::Json startJson = start.toJson();
        SitePreferences result = start;

        auto editAtStart = [&](std::string_view key) -> std::optional<std::int64_t> {
            const auto found = editsAtStart.find(key);
            if (found == editsAtStart.end()) return std::nullopt;
            return found->second;
        };
        auto touched = [&](std::string_view key) {
            return pendingAtStart.count(key) != 0 || state->pendingEdits.count(key) != 0 ||
                   state->editOf(key) != editAtStart(key);
        };
        auto queueWrite = [&](std::string_view serverKey, const ServerPreferenceValue& wire) {
            const PreferenceDefinition& definition = *preferenceDefinition(serverKey);
            const SetPreferenceRequest request = requestFor(definition, wire);
            const std::string key(serverKey);
            const std::optional<std::int64_t> editCopy = editAtStart(key);
            writes.push_back(enqueueWrite(
                state, [state, session, hydration, key, editCopy, request, target]() -> ui::Future<void> {
                    if (state->sessionRevision != session || state->hydrationRevision != hydration ||
                        state->editOf(key) != editCopy || state->pendingEdits.count(key) != 0) {
                        return ui::Future<void>::value();
                    }
                    return target->setPreference(request);
                }));
        };

        for (const auto& definition : kDefinitions) {
            const std::string_view key = definition.serverKey;
            if (touched(key)) continue;
            if (const auto found = held.find(key); found != held.end()) {
                result = applyPreferenceValue(result, definition.clientKey,
                                              fromServerPreference(definition, found->second));
                continue;
            }
            if (key == "HomeDashboard" && start.homeDashboard.empty()) continue;
            if (key == "ListPreferences") {
                result.listPreferences = "{}";
                continue;
            }
            if (key == "SidebarOrder") {
                result.sidebarOrder = parseSidebarOrder(ui::Json());
                result.sidebarItems.clear();
                continue;
            }
            if (key == "TacticAutosave") {
                result.tacticAutosave.reset();
                continue;
            }
            if (key == "InterfaceLayout") {
                result.interfaceLayout = baseline.interfaceLayout;
                if (lookOrSelections) continue;
            } else if (key == "UiCustomization") {
                result.uiCustomization.clear();
                continue;
            } else if (key == "ShowOnLiveMap") {
                result.showOnLiveMap = true;
                continue;
            }
            // Taken from this device (the look preferences from the baseline) and written back.
            const ui::Json value = (isLookPreference(key) ? baselineJson : startJson)[definition.clientKey];
            result = applyPreferenceValue(result, definition.clientKey, value);
            queueWrite(key, toServerPreference(definition, value));
        }

        // Accounts that chose their look before the UI selections existed get selections built from it.
        if (!holds("UiCustomization") && lookFlag && !touched("UiCustomization")) {
            const std::string selections = encodeUiSelections(result);
            result.uiCustomization = selections;
            queueWrite("UiCustomization", ServerPreferenceValue{selections, "Text"});
        }

        if (!(result == start)) saveSitePreferences(result);
    } catch (...) {
        // A failed read leaves the local record as it is.
    }
    for (auto& write : writes) {
        try {
            co_await write;
        } catch (...) {
        }
    }
}

void resetSitePreferencesForSession() {
    const std::shared_ptr<SyncState> state = syncStatePtr();
    ++state->sessionRevision;
    ++state->hydrationRevision;
    state->editRevisions.clear();
    state->pendingEdits.clear();

    PreferencesStore& store = preferencesStore();
    store.resetHomeDashboard();
    if (store.current().listPreferences != "{}") {
        SitePreferences next = store.current();
        next.listPreferences = "{}";
        store.update(std::move(next));
    }
    if (!store.current().uiCustomization.empty()) {
        SitePreferences next = store.current();
        next.uiCustomization.clear();
        store.update(std::move(next));
    }

    // A load still under way would bring the previous session's values back: reset them again once it
    // has finished, unless the new session has changed them meanwhile.
    const std::int64_t session = state->sessionRevision;
    PreferencesStore* storePointer = &store;
    store.ready().onComplete([state, session, storePointer](const ui::Future<void>&) {
        auto untouched = [&](std::string_view key) {
            return state->sessionRevision == session && !state->editOf(key).has_value();
        };
        PreferencesStore& target = *storePointer;
        if (untouched("HomeDashboard")) target.resetHomeDashboard();
        auto set = [&](std::string_view key, auto change) {
            if (!untouched(key)) return;
            SitePreferences next = target.current();
            change(next);
            if (!(next == target.current())) target.update(std::move(next));
        };
        set("ListPreferences", [](SitePreferences& p) { p.listPreferences = "{}"; });
        set("UiCustomization", [](SitePreferences& p) { p.uiCustomization.clear(); });
        set("InterfaceLayout", [](SitePreferences& p) { p.interfaceLayout = "classic"; });
        set("InterfaceLevel", [](SitePreferences& p) { p.interfaceLevel = "allstar"; });
    });

    if (store.current().interfaceLayout != "classic" || store.current().interfaceLevel != "allstar") {
        SitePreferences next = store.current();
        next.interfaceLayout = "classic";
        next.interfaceLevel = "allstar";
        store.update(std::move(next));
    }
}

ui::Future<void> pendingPreferenceWrites() {
    return syncState().writeQueue;
}

bool isPreferencePending(std::string_view serverKey) {
    return syncState().pendingEdits.count(serverKey) != 0;
}

void resetPreferenceSyncForTesting() {
    syncStatePtr() = std::make_shared<SyncState>();
}

}  // namespace hv
