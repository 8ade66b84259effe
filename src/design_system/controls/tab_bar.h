#pragma once
// HvTabBar: the horizontal tab strip. It marks the selected tab, scrolls sideways when the tabs do not
// fit and keeps the selected tab centred in view, stretches one to three tabs across a narrow window,
// and can carry a trailing view beside the strip. Every press calls `onTabSelected`, the selected tab's
// included. Each tab's content reads its state through HvTabScope.
//
//   ui::make<HvTabBar>({.tabs = {{.label = "Roster"}, {.label = "Stats", .trailing = pin}},
//                       .selectedIndex = current,
//                       .onTabSelected = [](int i) { ... }});

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/views/view.h"

namespace hv {

struct HvTabProps {
    std::string label{};
    std::optional<std::string> link = std::nullopt;
    ui::ViewPtr icon = nullptr;
    ui::ViewPtr selectedIcon = nullptr;  // replaces `icon` while selected
    ui::ViewPtr trailing = nullptr;      // as a rule an HvTabPin
    std::optional<std::string> identifier = std::nullopt;
    // The tab's identity inside the bar; the index when absent.
    std::optional<std::string> tabKey = std::nullopt;
    ui::Key key = {};
};

// One tab's content: icon, upper-case label and trailing view, spaced by the tab scope's gaps.
class HvTab final : public ui::StatelessView {
public:
    using Props = HvTabProps;
    explicit HvTab(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvTabBarProps {
    std::vector<HvTabProps> tabs{};
    // Out of range or absent: no tab is selected.
    std::optional<int> selectedIndex = std::nullopt;
    std::function<void(int)> onTabSelected = nullptr;
    ui::ViewPtr trailing = nullptr;
    bool dense = false;
    // Classic interface: no fill behind the bar.
    bool transparent = false;
    ui::Key key = {};
};

class HvTabBar final : public ui::StatefulView {
public:
    using Props = HvTabBarProps;
    explicit HvTabBar(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
