#pragma once
// The Community page: the messages workspace beside the buddy list and the invite panel. Wide windows
// show both areas (side by side from 1040 px of page width, else one above the other); narrow windows
// show one section, chosen by the page's "section" param or by a conversation to open, read again
// whenever the params change while the page has the focus.
//
//   make<CommunityNavigator>({.screen = screenContext});

#include <memory>
#include <optional>
#include <string>

#include "src/nav/nav_route.h"
#include "src/nav/screen_registry.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

enum class CommunityPhoneSection { messages, buddies };

// The section a narrow window shows for the params; `current` when they name none.
CommunityPhoneSection communitySectionFor(const RouteParams& params, CommunityPhoneSection current);

struct CommunitySectionScopeProps {
    bool isActive = true;
    ui::ViewPtr invitePanel = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Tells a narrow-window section whether it is the one shown, and gives the buddy list the invite panel.
class CommunitySectionScope final : public ui::InheritedView {
public:
    using Props = CommunitySectionScopeProps;
    explicit CommunitySectionScope(Props p)
        : InheritedView(p.key, p.child), isActive_(p.isActive), invitePanel_(std::move(p.invitePanel)) {}
    bool isActive() const { return isActive_; }
    const ui::ViewPtr& invitePanel() const { return invitePanel_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    static const CommunitySectionScope* maybeOf(ui::BuildContext& context);

private:
    bool isActive_;
    ui::ViewPtr invitePanel_;
};

struct CommunityNavigatorProps {
    HvScreenContext screen;
    ui::Key key = {};
};

class CommunityNavigator final : public ui::StatefulView {
public:
    using Props = CommunityNavigatorProps;
    explicit CommunityNavigator(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
