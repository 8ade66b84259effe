#pragma once
// Pages that can be read straight from their path without being signed in or before a team is
// chosen: the release notes, the announcements and the game manual. The root gate asks the deciders
// with its state, the authentication state and the current-team state, and shows the page returned
// instead of the sign-in or team selection.
//
//   if (auto page = publicWhatsNewPage(gate, auth, team, *navigation)) return page;
//   if (auto page = publicAnnouncementsPage(gate, auth, team, *navigation)) return page;
//   if (!auth.signedIn && onManual) return make<PublicManualGate>({.navigation = navigation, .onLogIn = logIn});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/views/view.h"

namespace hv {

class HvAppNavigation;
class HvRouteTable;

// What the gate keeps between its decisions, and what it does for a public page.
struct RootGateState {
    bool chatEmbed = false;
    bool shellShownBefore = false;
    bool teamSelectionAfterShell = false;
    bool followUpPending = false;
    // The gate's follow-up, run once after the frame that scheduleAfterFrame registered; it clears
    // followUpPending.
    std::function<void()> followUp = nullptr;
    // Applies a root route (name, title) after the next frame.
    std::function<void(const std::string& route, const std::optional<std::string>& title)> scheduleRootRoute = nullptr;
    std::function<void()> leavePublicWhatsNew = nullptr;
    std::function<void()> leavePublicAnnouncement = nullptr;
};

struct GateAuthState {
    bool signedIn = false;
    bool loading = false;
    bool sessionError = false;
    bool restricted = false;
};

struct GateTeamState {
    bool hasCurrentTeam = false;
    bool resolved = false;
};

// Links to the public pages read from an address (path and query): present when the address opens
// the page, with the version (release notes) or the announcement's identifier when it names one.
struct WhatsNewLink {
    std::optional<std::string> version;
};
struct AnnouncementLink {
    std::optional<std::string> identifier;
};
std::optional<WhatsNewLink> readWhatsNewLink(const HvRouteTable& table, std::string_view address);
std::optional<AnnouncementLink> readAnnouncementLink(const HvRouteTable& table, std::string_view address);

// The public release-notes page for the navigation's current path, or null.
ui::ViewPtr publicWhatsNewPage(RootGateState& gate, const GateAuthState& auth, const GateTeamState& team,
                               const HvAppNavigation& navigation);
// The announcements page for the navigation's current path, or null.
ui::ViewPtr publicAnnouncementsPage(RootGateState& gate, const GateAuthState& auth, const GateTeamState& team,
                                    const HvAppNavigation& navigation);
// Registers the gate's follow-up for after the next frame, unless one is pending.
void scheduleAfterFrame(RootGateState& gate);

struct PublicManualGateProps {
    std::shared_ptr<HvAppNavigation> navigation = nullptr;
    // Starts the sign-in.
    std::function<void()> onLogIn = nullptr;
    ui::Key key = {};
};

// The manual page for a signed-out reader, with a sign-in button above it; an empty box when the
// focused screen is not the manual.
class PublicManualGate final : public ui::StatelessView {
public:
    using Props = PublicManualGateProps;
    explicit PublicManualGate(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
