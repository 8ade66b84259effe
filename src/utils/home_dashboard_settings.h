#pragma once
// The layout of the home dashboard as the manager arranged it: the order of its cards (every known
// card exactly once), the hidden cards, extra shortcut buttons, the backdrop switch and whether the club
// header shows. Stored as a JSON text in the site preferences ("homeDashboard") and saved as the user
// preference "HomeDashboard"; a missing or unusable text gives the defaults of the desktop or mobile
// layout, and entries that are not known ids are dropped.
//
//   auto settings = HomeDashboardSettings::parse(sitePreferences.homeDashboard, /*mobile*/ false);
//   settings = settings.moveCard("economy", -1, shownIds);
//   save("HomeDashboard", settings.encode());

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

struct HomeDashboardSettings {
    std::vector<std::string> order;           // each known card id once
    std::vector<std::string> hidden;          // a set, in the order ids were hidden
    std::vector<std::string> shortcutExtras;  // allowed extras, each once
    bool backdrop = false;
    bool showClubHeader = true;

    // The known card ids in default order, and the allowed shortcut extras.
    static const std::vector<std::string>& knownCards();
    static const std::vector<std::string>& allowedShortcutExtras();

    static HomeDashboardSettings defaults(bool mobile);
    // An absent text is the empty text.
    static HomeDashboardSettings parse(std::string_view text, bool mobile = false);

    // {"order", "shortcutExtras", "hidden", "backdrop", "showClubHeader"}.
    std::string encode() const;
    std::string toJson() const { return encode(); }

    struct Changes {
        std::optional<bool> backdrop;
        std::optional<std::vector<std::string>> hidden;
        std::optional<std::vector<std::string>> order;
        std::optional<std::vector<std::string>> shortcutExtras;
        std::optional<bool> showClubHeader;
    };
    HomeDashboardSettings copyWith(const Changes& changes) const;

    // The card moved by `offset` places among the shown cards (`shownIds`): just after its new
    // neighbour when moving forward, just before it when moving back; hidden cards keep their places.
    // Unchanged when the card is not shown, the offset is 0 or the move leaves the shown cards.
    HomeDashboardSettings moveCard(std::string_view cardId, int offset,
                                   const std::vector<std::string>& shownIds) const;
    HomeDashboardSettings setCardShown(std::string_view cardId, bool shown) const;
    bool isHidden(std::string_view cardId) const;

    friend bool operator==(const HomeDashboardSettings&, const HomeDashboardSettings&) = default;
};

}  // namespace hv
