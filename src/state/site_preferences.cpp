#include "src/state/site_preferences.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "src/utils/home_dashboard_settings.h"
#include "src/utils/list_preferences.h"

namespace hv {

namespace {

const std::vector<std::string_view> kLanguages = {
    "en",  "it", "es",    "fr",      "de",     "pt", "ru", "tr",    "zh",    "zh-Hant", "ja",
    "fil", "id", "el",    "sr",      "hr",     "sl", "lt", "lv",    "et",    "pl",      "he",
    "bg",  "ro", "uk",    "cs",      "sk",     "hu", "nl", "fi",    "sv",    "bs",      "mk",
    "sq",  "da", "de-AT", "en-GB",   "es-419", "eu", "gl", "nl-BE", "pt-PT", "fa",      "ar",
    "ms",  "is", "cnr",   "en-x-hv", "mt",     "hi", "az", "ko",    "ca"};

const std::vector<std::string> kMembers = {"language",
                                           "skin",
                                           "sidebarOrder",
                                           "portraitStyle",
                                           "prefer3DScenes",
                                           "soundEffectsEnabled",
                                           "matchViewerVolume",
                                           "matchViewerHiddenEventTypes",
                                           "showMatchCoachOrlo",
                                           "matchViewerCourtHidden",
                                           "showBidConfirmation",
                                           "showActiveBids",
                                           "showPlayerNicknames",
                                           "numberedSkillLevels",
                                           "showDesktopCalendarBar",
                                           "showOrloLauncher",
                                           "tacticAutosave",
                                           "showHeadlinesFromBuddies",
                                           "showHeadlinesFromLeaguemates",
                                           "acceptPrivateLeagueInvites",
                                           "showCoachOrlo",
                                           "showOnLiveMap",
                                           "interfaceLevel",
                                           "interfaceLayout",
                                           "uiCustomization",
                                           "listPreferences",
                                           "homeDashboard",
                                           "cardSize",
                                           "heightUnit"};

std::string oneOf(const ui::Json& value, std::initializer_list<std::string_view> allowed,
                  std::string fallback) {
    if (!value.isString()) return fallback;
    for (const auto name : allowed) {
        if (value.asString() == name) return value.asString();
    }
    return fallback;
}

bool flag(const ui::Json& value, bool fallback) {
    return value.isBool() ? value.asBool() : fallback;
}

int volumeOf(const ui::Json& value) {
    if (!value.isNumber()) return 100;
    const double v = value.asDouble();
    if (!std::isfinite(v)) return 100;
    return static_cast<int>(std::floor(std::clamp(v, 1.0, 100.0) + 0.5));
}

}  // namespace

const std::vector<std::string_view>& clientLanguageCodes() {
    return kLanguages;
}

const std::vector<std::string>& SitePreferences::memberNames() {
    return kMembers;
}

SitePreferences SitePreferences::fromJson(const ui::Json& value) {
    SitePreferences p;
    if (!value.isObject()) return p;
    const ui::Json& language = value["language"];
    if (language.isString() &&
        std::find(kLanguages.begin(), kLanguages.end(), language.asString()) != kLanguages.end()) {
        p.language = language.asString();
    }
    p.skin =
        oneOf(value["skin"], {"dark", "light", "red", "blue", "green", "black", "gray", "beige"}, "dark");
    p.sidebarOrder = parseSidebarOrder(value["sidebarOrder"]);
    p.sidebarItems = parseSidebarItems(value["sidebarOrder"]);
    p.portraitStyle = oneOf(value["portraitStyle"], {"modern"}, "classic");
    p.prefer3DScenes = flag(value["prefer3DScenes"], false);
    p.soundEffectsEnabled = flag(value["soundEffectsEnabled"], true);
    p.matchViewerVolume = volumeOf(value["matchViewerVolume"]);
    const ui::Json& hidden = value["matchViewerHiddenEventTypes"];
    if (hidden.isArray()) {
        for (const auto& element : hidden.asArray()) {
            if (element.isString()) p.matchViewerHiddenEventTypes.push_back(element.asString());
        }
    }
    p.showMatchCoachOrlo = flag(value["showMatchCoachOrlo"], true);
    p.matchViewerCourtHidden = flag(value["matchViewerCourtHidden"], false);
    p.showBidConfirmation = flag(value["showBidConfirmation"], true);
    p.showActiveBids = flag(value["showActiveBids"], true);
    p.showPlayerNicknames = flag(value["showPlayerNicknames"], true);
    p.numberedSkillLevels = flag(value["numberedSkillLevels"], true);
    p.showDesktopCalendarBar = flag(value["showDesktopCalendarBar"], false);
    p.showOrloLauncher = flag(value["showOrloLauncher"], true);
    if (value["tacticAutosave"].isBool()) p.tacticAutosave = value["tacticAutosave"].asBool();
    p.showHeadlinesFromBuddies = flag(value["showHeadlinesFromBuddies"], true);
    p.showHeadlinesFromLeaguemates = flag(value["showHeadlinesFromLeaguemates"], true);
    p.acceptPrivateLeagueInvites = flag(value["acceptPrivateLeagueInvites"], true);
    p.showCoachOrlo = flag(value["showCoachOrlo"], true);
    p.showOnLiveMap = flag(value["showOnLiveMap"], true);
    // Records written before the interface level and layout existed carry look members only; they
    // open in the layout and level those clients had.
    const bool hasLookKey = value.contains("skin") || value.contains("portraitStyle") ||
                            value.contains("interfaceLayout") || value.contains("interfaceLevel") ||
                            value.contains("uiCustomization");
    p.interfaceLevel =
        oneOf(value["interfaceLevel"], {"rookie", "veteran", "allstar"}, hasLookKey ? "veteran" : "allstar");
    p.interfaceLayout =
        oneOf(value["interfaceLayout"], {"modern", "classic"}, hasLookKey ? "modern" : "classic");
    if (value["uiCustomization"].isString()) p.uiCustomization = value["uiCustomization"].asString();
    if (value["listPreferences"].isString()) {
        p.listPreferences = ListPreferences::parse(value["listPreferences"].asString()).encode();
    }
    const ui::Json& dashboard = value["homeDashboard"];
    if (dashboard.isString() && !dashboard.asString().empty()) {
        p.homeDashboard = HomeDashboardSettings::parse(dashboard.asString(), /*mobile*/ false).encode();
    }
    p.cardSize = oneOf(value["cardSize"], {"small", "medium", "large"}, "medium");
    p.heightUnit = oneOf(value["heightUnit"], {"auto", "metric", "imperial"}, "auto");
    return p;
}

ui::Json SitePreferences::toJson() const {
    ui::JsonObject out;
    out.reserve(kMembers.size());
    out.set("language", ui::Json(language));
    out.set("skin", ui::Json(skin));
    out.set("sidebarOrder", sidebarOrderToJson(sidebarOrder, sidebarItems));
    out.set("portraitStyle", ui::Json(portraitStyle));
    out.set("prefer3DScenes", ui::Json(prefer3DScenes));
    out.set("soundEffectsEnabled", ui::Json(soundEffectsEnabled));
    out.set("matchViewerVolume", ui::Json(matchViewerVolume));
    ui::JsonArray hidden;
    for (const auto& type : matchViewerHiddenEventTypes) hidden.emplace_back(type);
    out.set("matchViewerHiddenEventTypes", ui::Json(std::move(hidden)));
    out.set("showMatchCoachOrlo", ui::Json(showMatchCoachOrlo));
    out.set("matchViewerCourtHidden", ui::Json(matchViewerCourtHidden));
    out.set("showBidConfirmation", ui::Json(showBidConfirmation));
    out.set("showActiveBids", ui::Json(showActiveBids));
    out.set("showPlayerNicknames", ui::Json(showPlayerNicknames));
    out.set("numberedSkillLevels", ui::Json(numberedSkillLevels));
    out.set("showDesktopCalendarBar", ui::Json(showDesktopCalendarBar));
    out.set("showOrloLauncher", ui::Json(showOrloLauncher));
    out.set("tacticAutosave", tacticAutosave ? ui::Json(*tacticAutosave) : ui::Json());
    out.set("showHeadlinesFromBuddies", ui::Json(showHeadlinesFromBuddies));
    out.set("showHeadlinesFromLeaguemates", ui::Json(showHeadlinesFromLeaguemates));
    out.set("acceptPrivateLeagueInvites", ui::Json(acceptPrivateLeagueInvites));
    out.set("showCoachOrlo", ui::Json(showCoachOrlo));
    out.set("showOnLiveMap", ui::Json(showOnLiveMap));
    out.set("interfaceLevel", ui::Json(interfaceLevel));
    out.set("interfaceLayout", ui::Json(interfaceLayout));
    out.set("uiCustomization", ui::Json(uiCustomization));
    out.set("listPreferences", ui::Json(listPreferences));
    out.set("homeDashboard", ui::Json(homeDashboard));
    out.set("cardSize", ui::Json(cardSize));
    out.set("heightUnit", ui::Json(heightUnit));
    return ui::Json(std::move(out));
}

ui::Json SitePreferences::valueOf(std::string_view key) const {
    if (key == "sidebarOrder") {
        ui::JsonArray list;
        for (const auto& id : sidebarOrder) list.emplace_back(id);
        return ui::Json(std::move(list));
    }
    const ui::Json json = toJson();
    const ui::Json* member = json.find(key);
    return member != nullptr ? *member : ui::Json();
}

std::string SitePreferences::toString() const {
    return "SitePreferences(" + toJson().dump() + ")";
}

std::size_t SitePreferences::hash() const {
    // The JSON text lists the members in order with their values (lists element by element).
    return std::hash<std::string>{}(toJson().dump());
}

SitePreferences applyPreferenceValue(const SitePreferences& preferences, std::string_view key,
                                     const ui::Json& value) {
    const auto& keys = SitePreferences::memberNames();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return preferences;
    ui::Json json = preferences.toJson();
    json.mutableObject().set(key, value);
    return SitePreferences::fromJson(json);
}

}  // namespace hv
