#include "src/nav/public_pages/public_pages.h"

#include "src/design_system/controls/button.h"
#include "src/i18n/i18n.h"
#include "src/nav/app_navigation.h"
#include "src/nav/incoming_links.h"
#include "src/nav/navigation_handle.h"
#include "src/nav/placeholder_screen.h"
#include "src/nav/route_scope.h"
#include "src/nav/route_table.h"
#include "src/nav/router_delegate.h"
#include "src/nav/screen_registry.h"
#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"

namespace hv {

namespace {

// The focused application route of an address, when it is the given screen.
std::optional<HvRoute> focusedRouteOf(const HvRouteTable& table, std::string_view address, std::string_view screen) {
    const auto state = resolveIncomingLink(table, address);
    if (!state) return std::nullopt;
    const auto main = mainStateOf(*state);
    if (!main) return std::nullopt;
    const HvRoute* focused = main->focused();
    if (!focused || focused->name != screen) return std::nullopt;
    return *focused;
}

std::optional<std::string> textParam(const HvRoute& route, std::string_view name) {
    const ui::Json* value = route.params.find(name);
    if (!value || value->isNull()) return std::nullopt;
    if (value->isString()) return value->asString();
    return value->dump();
}

// Public pages are offered only to a settled session without a team to show (or signed out).
bool offersPublicPage(const RootGateState& gate, const GateAuthState& auth, const GateTeamState& team) {
    if (gate.chatEmbed || auth.loading || !team.resolved || auth.restricted || auth.sessionError) return false;
    if (auth.signedIn && (team.hasCurrentTeam || gate.shellShownBefore || gate.teamSelectionAfterShell)) return false;
    return true;
}

void enterPublicPage(RootGateState& gate, const std::string& rootRoute) {
    gate.shellShownBefore = false;
    gate.teamSelectionAfterShell = false;
    scheduleAfterFrame(gate);
    if (gate.scheduleRootRoute) gate.scheduleRootRoute(rootRoute, std::nullopt);
}

}  // namespace

std::optional<WhatsNewLink> readWhatsNewLink(const HvRouteTable& table, std::string_view address) {
    const auto route = focusedRouteOf(table, address, "WhatsNew");
    if (!route) return std::nullopt;
    return WhatsNewLink{.version = textParam(*route, "version")};
}

std::optional<AnnouncementLink> readAnnouncementLink(const HvRouteTable& table, std::string_view address) {
    const auto route = focusedRouteOf(table, address, "Announcements");
    if (!route) return std::nullopt;
    return AnnouncementLink{.identifier = textParam(*route, "slug")};
}

void scheduleAfterFrame(RootGateState& gate) {
    if (gate.followUpPending) return;
    gate.followUpPending = true;
    ui::Scheduler& scheduler = ui::Scheduler::instance();
    // The gate outlives its frames; its follow-up is copied so the callback does not reach into it.
    scheduler.addPostFrameCallback([followUp = gate.followUp](ui::Duration) {
        if (followUp) followUp();
    });
    scheduler.scheduleFrame();
}

// The release-notes and announcements pages belong to their own area; until it is here the
// placeholder of the screen stands in for them.
ui::ViewPtr publicWhatsNewPage(RootGateState& gate, const GateAuthState& auth, const GateTeamState& team,
                               const HvAppNavigation& navigation) {
    if (!offersPublicPage(gate, auth, team)) return nullptr;
    const auto link = readWhatsNewLink(navigation.routeTable(), navigation.currentPath());
    if (!link) return nullptr;
    enterPublicPage(gate, "WhatsNew");
    return ui::make<PlaceholderScreen>({.screen = "WhatsNew", .key = ui::ValueKey<std::string>("public-whats-new")});
}

ui::ViewPtr publicAnnouncementsPage(RootGateState& gate, const GateAuthState& auth, const GateTeamState& team,
                                    const HvAppNavigation& navigation) {
    if (!offersPublicPage(gate, auth, team)) return nullptr;
    const auto link = readAnnouncementLink(navigation.routeTable(), navigation.currentPath());
    if (!link) return nullptr;
    enterPublicPage(gate, "Announcements");
    return ui::make<PlaceholderScreen>(
        {.screen = "Announcements", .key = ui::ValueKey<std::string>("public-announcements")});
}

ui::ViewPtr PublicManualGate::build(ui::BuildContext& /*context*/) const {
    return ui::make<ui::ListenableBuilder>(
        {.listenable = props_.navigation,
         .builder = [navigation = props_.navigation, onLogIn = props_.onLogIn](ui::BuildContext& context,
                                                                              const ui::ViewPtr&) -> ui::ViewPtr {
             const std::shared_ptr<StackEntry> entry = navigation->deepestEntry();
             if (entry->screen() != "Manual") return ui::SizedBox::shrink();
             auto handle = std::make_shared<HvNavigation>(entry, entry->owner());
             ui::ViewPtr page;
             if (const HvScreenBuilder builder = HvScreenRegistry::lookup("Manual")) {
                 page = builder(context, HvScreenContext{.route = HvRoute{.name = entry->screen(),
                                                                          .params = entry->params(),
                                                                          .path = entry->path()},
                                                         .navigation = handle});
             } else {
                 page = ui::make<PlaceholderScreen>({.screen = entry->screen(), .explicitTitle = entry->title()});
             }
             ui::ViewPtr logIn = ui::make<ui::Padding>(
                 {.padding = ui::EdgeInsets{16, 12, 16, 0},
                  .child = ui::make<ui::Align>(
                      {.alignment = ui::AlignmentDirectional::centerEnd(),
                       .child = ui::make<HvButton>({.onPressed = onLogIn,
                                                    .label = ui::make<ui::Text>({.data = translate("auth.logIn")}),
                                                    .iconPosition = HvIconPosition::leading,
                                                    .axis = ui::Axis::horizontal,
                                                    .variant = HvButtonVariant::primary,
                                                    .size = HvButtonSize::small,
                                                    .key = ui::ValueKey<std::string>("public-manual-log-in")})})});
             ui::ViewPtr column = ui::make<ui::Column>(
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                  .children = {logIn, ui::make<ui::Expanded>({.child = page})}});
             return ui::make<ui::Semantics>(
                 {.container = true,
                  .identifier = "public-manual-gate",
                  .child = ui::make<HvRouteScope>({.entry = entry, .navigation = handle, .child = column})});
         }});
}

}  // namespace hv
