#pragma once
// The navigators of the club's hubs, registered by name in the screen registry at start-up: Sport
// City, Public Relations, the manager profile, Friendlies, Transfer Market, Identity, Private Leagues
// (stack hubs over HvHubNavigator) and Community (two sections, no stack).
//
//   registerNavHubs();   // "PrivateLeagues", "Friendlies", "PR", "Identity", "SportCity", "Community",
//                        // "Profile", "TransferMarket"

#include <memory>
#include <string>

#include "src/nav/screen_registry.h"
#include "toolkit/core/liveness.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/view.h"

namespace hv {

class HvNavigation;

void registerNavHubs();

// The hubs without configuration of their own.
struct HubNavigatorViewProps {
    ui::Key key = {};
};

class SportCityNavigator final : public ui::ConsumerView {
public:
    using Props = HubNavigatorViewProps;
    explicit SportCityNavigator(Props props = {}) : ConsumerView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context, ui::ViewRef& ref) const override;
};

class PublicRelationsNavigator final : public ui::ConsumerView {
public:
    using Props = HubNavigatorViewProps;
    explicit PublicRelationsNavigator(Props props = {}) : ConsumerView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context, ui::ViewRef& ref) const override;
};

class TransferMarketNavigator final : public ui::ConsumerView {
public:
    using Props = HubNavigatorViewProps;
    explicit TransferMarketNavigator(Props props = {}) : ConsumerView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context, ui::ViewRef& ref) const override;
};

class IdentityNavigator final : public ui::StatelessView {
public:
    using Props = HubNavigatorViewProps;
    explicit IdentityNavigator(Props props = {}) : StatelessView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

// The International page's hub (registered by the international area with its page).
class InternationalNavigator final : public ui::StatelessView {
public:
    using Props = HubNavigatorViewProps;
    explicit InternationalNavigator(Props props = {}) : StatelessView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

class PrivateLeaguesNavigator final : public ui::StatelessView {
public:
    using Props = HubNavigatorViewProps;
    explicit PrivateLeaguesNavigator(Props props = {}) : StatelessView(props.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

// Keeps the requests of its host entry in its state.
class FriendliesNavigator final : public ui::ConsumerStatefulView {
public:
    using Props = HubNavigatorViewProps;
    explicit FriendliesNavigator(Props props = {}) : ConsumerStatefulView(props.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};

// A manager's profile; the chat tab only on other managers' profiles.
class ProfileNavigator final : public ui::StatelessView {
public:
    struct Props {
        HvScreenContext screen;
        ui::Key key = {};
    };
    explicit ProfileNavigator(Props props) : StatelessView(props.key), screen_(std::move(props.screen)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    HvScreenContext screen_;
};

struct ProfileNavigatorContentProps {
    RouteParams params{};
    ui::Key key = {};
};

class ProfileNavigatorContent final : public ui::ConsumerStatefulView {
public:
    using Props = ProfileNavigatorContentProps;
    explicit ProfileNavigatorContent(Props props) : ConsumerStatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// A building page of Sport City: after its first frame it turns into the overview focused on the
// building (the same page stack).
struct BuildingFocusRedirectProps {
    std::string focus;
    std::shared_ptr<const HvNavigation> navigation = nullptr;
    ui::Key key = {};
};

class BuildingFocusRedirect final : public ui::StatefulView {
public:
    using Props = BuildingFocusRedirectProps;
    explicit BuildingFocusRedirect(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
