#include "src/design_system/hub/scroll_selection.h"

namespace hv {

ui::ViewPtr HvScrollSelection::build(ui::BuildContext&) const {
    static const HvSelectionWrap unchanged = [](ui::ViewPtr content) { return content; };
    return props_.builder ? props_.builder(unchanged) : nullptr;
}

}  // namespace hv
