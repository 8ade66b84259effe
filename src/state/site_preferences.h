#pragma once
// The user's site preferences: one immutable record of choices (language, skin, sidebar, match
// viewer settings, interface level and layout, UI customisation, list and dashboard layouts and a row
// of switches). Reading from JSON validates each member on its own and falls back to that member's
// default, so a stored record never fails to load as a whole.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/state/sidebar_order.h"
#include "toolkit/core/json.h"

namespace hv {

struct SitePreferences {
    std::string language = "en";
    std::string skin = "dark";
    SidebarOrder sidebar = defaultSidebar();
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

    // Reads a decoded JSON value; a value that is not an object gives the defaults.
    static SitePreferences fromJson(const ui::Json& value);
    // The 29 members in their fixed order ("language" ... "heightUnit").
    ui::Json toJson() const;
    // The member names of the JSON form, in order.
    static const std::vector<std::string>& memberNames();

    friend bool operator==(const SitePreferences&, const SitePreferences&) = default;

private:
    static SidebarOrder defaultSidebar();
};

// The 53 language codes a preference may name.
const std::vector<std::string_view>& clientLanguageCodes();

}  // namespace hv
