#pragma once
// The tabs of the stack hubs: one description per tab, which of them the current team's kind offers, and the
// default tab press. The sidebar hides the same screens for national teams, so hub and sidebar agree.
//
//   const CurrentTeamHubTabs tabs = computeHubTabs("PR", kPrTabSpecs, /*national*/ true, false);
//   tabs.isAvailable("FanSurvey");   // false
//   selectHubTab(*stack, "Headlines");

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hv {

class NavigationStackController;

// An icon given by glyph name in the icon font, by art id or by asset image path.
struct ScreenIcon {
    enum class Kind { glyph, art, image };
    Kind kind = Kind::glyph;
    std::string name;
};

struct HubTabSpec {
    // The screen the tab shows in the hub's child stack; also the tab's identity.
    std::string screen;
    std::string labelKey;
    // Shown by the hub's tab strip in place of `labelKey` (other displays keep `labelKey`).
    std::optional<std::string> tabLabelKey = std::nullopt;
    std::optional<ScreenIcon> icon = std::nullopt;
};

struct CurrentTeamHubTabs {
    std::vector<HubTabSpec> tabs;
    std::function<bool(const std::string& screen)> isAvailable;
    std::string defaultTab;

    std::vector<std::string> screens() const;
};

// Whether the sidebar shows the hub's screen for a club (national false) or a national team.
bool tabShownForTeamKind(const std::string& hubKey, const std::string& screen, bool national);
// Whether the tab needs 3D scenes (none does today; the preference is still watched).
bool tabNeedsScenes(const std::string& hubKey, const std::string& screen);

// `tabList` must not be empty.
CurrentTeamHubTabs computeHubTabs(const std::string& hubKey, const std::vector<HubTabSpec>& tabList, bool national,
                                  bool scenesEnabled);

// The default tab press: replaces the top entry with the tab's screen unless it already shows it.
void selectHubTab(NavigationStackController& stack, const std::string& tab);

// The label the hub's tab strip shows for a tab (translated).
std::string hubTabLabel(const HubTabSpec& tab);

}  // namespace hv
