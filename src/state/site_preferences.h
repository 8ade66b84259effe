#pragma once
// The user's site preferences: one immutable record of choices (language, skin, sidebar, match
// viewer settings, interface level and layout, UI customisation, list and dashboard layouts and a row
// of switches). Reading from JSON validates each member on its own and falls back to that member's
// default, so a stored record never fails to load as a whole.
//
//   SitePreferences next = currentSitePreferences();
//   next.matchViewerHiddenEventTypes = {"Foul"};
//   saveSitePreferences(next);
//   SitePreferences p = applyPreferenceValue(next, "cardSize", ui::Json("large"));   // validated

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/state/sidebar_order.h"
#include "toolkit/core/json.h"

namespace hv {

// The decoded UI selections of one record, kept with the record so that it is decoded once; copies of
// a record share it. Never part of the record's value.
struct UiSelectionsMemo {
    struct Entry {
        std::string text;
        ui::JsonObject selections;
    };
    mutable std::shared_ptr<const Entry> entry;
    friend bool operator==(const UiSelectionsMemo&, const UiSelectionsMemo&) { return true; }
};

struct SitePreferences {
    std::string language = "en";
    std::string skin = "dark";
    std::vector<std::string> sidebarOrder = parseSidebarOrder(ui::Json());
    SidebarItems sidebarItems{};            // stored inside "sidebarOrder"; no member of its own
    std::string portraitStyle = "classic";  // "classic" or "modern"
    bool prefer3DScenes = false;
    bool soundEffectsEnabled = true;
    int matchViewerVolume = 100;  // 1..100
    std::vector<std::string> matchViewerHiddenEventTypes{};
    bool showMatchCoachOrlo = true;
    bool matchViewerCourtHidden = false;
    bool showBidConfirmation = true;
    bool showActiveBids = true;
    bool showPlayerNicknames = true;
    bool numberedSkillLevels = true;
    bool showDesktopCalendarBar = false;
    bool showOrloLauncher = true;
    std::optional<bool> tacticAutosave{};
    bool showHeadlinesFromBuddies = true;
    bool showHeadlinesFromLeaguemates = true;
    bool acceptPrivateLeagueInvites = true;
    bool showCoachOrlo = true;
    bool showOnLiveMap = true;
    std::string interfaceLevel = "allstar";   // "rookie", "veteran" or "allstar"
    std::string interfaceLayout = "classic";  // "classic" or "modern"
    std::string uiCustomization{};            // JSON text of the UI selections; empty when unset
    std::string listPreferences = "{}";       // JSON text of the per-list settings
    std::string homeDashboard{};              // JSON text of the home dashboard layout; empty when unset
    std::string cardSize = "medium";          // "small", "medium" or "large"
    std::string heightUnit = "auto";          // "auto", "metric" or "imperial"

    UiSelectionsMemo uiSelectionsMemo{};

    // Reads a decoded JSON value; a value that is not an object gives the defaults.
    static SitePreferences fromJson(const ui::Json& value);
    // The 29 members in their fixed order ("language" ... "heightUnit"); "sidebarOrder" holds the
    // stored sidebar form.
    ui::Json toJson() const;
    // The member names of the JSON form, in order (the client keys of the preferences).
    static const std::vector<std::string>& memberNames();

    // The value of one client key as JSON ("sidebarOrder" gives the section list alone); null for a
    // name outside the 29.
    ui::Json valueOf(std::string_view key) const;
    ui::Json operator[](std::string_view key) const { return valueOf(key); }

    // "SitePreferences(" + the JSON text + ")".
    std::string toString() const;
    std::size_t hash() const;

    friend bool operator==(const SitePreferences&, const SitePreferences&) = default;
};

// The client keys of the preferences, in the order of the JSON form.
inline const std::vector<std::string>& preferenceClientKeys() {
    return SitePreferences::memberNames();
}

// `preferences` with one member set from a JSON value, validated as stored data is: the key is written
// into the JSON form and the record read back. An unknown key changes nothing.
SitePreferences applyPreferenceValue(const SitePreferences& preferences, std::string_view key,
                                     const ui::Json& value);

// The 53 language codes a preference may name.
const std::vector<std::string_view>& clientLanguageCodes();

}  // namespace hv
