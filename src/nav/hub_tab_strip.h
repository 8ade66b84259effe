#pragma once
// HubTabStrip: the tab strip of a hub navigator: one pressable label per tab, in order, the selected
// one marked; pressing a tab asks the navigator to show it. Each tab is keyed "hub-tab-" + its key.
//
//   ui::make<HubTabStrip>({.tabs = {{"Overview", "Overview"}, {"Roster", "Roster"}},
//                          .selected = "Overview", .onSelect = [&](const std::string& key) { go(key); }});

#include <functional>
#include <string>
#include <vector>

#include "toolkit/views/view.h"

namespace hv {

struct HubTabItem {
    std::string key;
    std::string label;
};

struct HubTabStripProps {
    std::vector<HubTabItem> tabs{};
    std::string selected;
    std::function<void(const std::string&)> onSelect = nullptr;
    ui::Key key = {};
};

class HubTabStrip final : public ui::StatelessView {
public:
    using Props = HubTabStripProps;
    explicit HubTabStrip(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    static std::string tabKey(const std::string& key) { return "hub-tab-" + key; }

private:
    Props props_;
};

}  // namespace hv
