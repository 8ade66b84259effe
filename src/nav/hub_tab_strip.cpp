#include "src/nav/hub_tab_strip.h"

#include "toolkit/views/flex.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"

namespace hv {

ui::ViewPtr HubTabStrip::build(ui::BuildContext&) const {
    std::vector<ui::ViewPtr> children;
    for (const HubTabItem& tab : props_.tabs) {
        const bool selected = tab.key == props_.selected;
        const auto onSelect = props_.onSelect;
        const std::string key = tab.key;
        children.push_back(ui::make<ui::Semantics>(
            {.identifier = tabKey(tab.key),
             .label = tab.label,
             .selected = selected,
             .button = true,
             .child = ui::make<ui::GestureDetector>(
                 {.onTap = [onSelect, key] {
                      if (onSelect) onSelect(key);
                  },
                  .behavior = ui::HitTestBehavior::opaque,
                  .child = ui::make<ui::Padding>(
                      {.padding = ui::EdgeInsets::symmetric(16, 12),
                       .child = ui::make<ui::Text>({.data = tab.label, .maxLines = 1})})}),
             .key = ui::ValueKey(tabKey(tab.key))}));
    }
    return ui::make<ui::Row>({.children = std::move(children)});
}

}  // namespace hv
