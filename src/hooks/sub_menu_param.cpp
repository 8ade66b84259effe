#include "src/hooks/sub_menu_param.h"

#include <algorithm>
#include <stdexcept>

#include "src/nav/route_scope.h"
#include "src/nav/stack_controller.h"
#include "src/state/page_tab_memory.h"

namespace hv {

SubMenuParam<std::string> useSubMenuParam(ui::BuildContext& context, const std::vector<std::string>& items,
                                          SubMenuParamOptions options) {
    if (items.empty()) throw std::invalid_argument("useSubMenuParam needs at least one item");
    const HvRouteScope& scope = HvRouteScope::of(context);
    const std::shared_ptr<StackEntry> entry = scope.entry();
    const std::shared_ptr<const HvNavigation> navigation = scope.navigation();
    const std::string name = options.param;
    const std::string fallback = options.fallback.value_or(items.front());
    PageTabMemory* memory = options.memory ? options.memory : &PageTabMemory::instance();
    const bool remembered = name == "sub" || name == "view" || name == "subview";
    const std::string screen = entry ? entry->screen() : std::string();

    std::optional<std::string> raw;
    const ui::Json* param = entry ? entry->params().find(name) : nullptr;
    if (param) {
        if (param->isString()) raw = param->asString();
    } else if (remembered) {
        raw = memory->remembered(screen, name, items);
    }
    const auto isItem = [&](const std::string& v) { return std::find(items.begin(), items.end(), v) != items.end(); };
    const std::string value = raw && isItem(*raw) ? *raw : fallback;
    const auto found = std::find(items.begin(), items.end(), value);

    SubMenuParam<std::string> result;
    result.value = value;
    result.index = found == items.end() ? 0 : static_cast<std::size_t>(found - items.begin());
    result.setActive = [entry, navigation, name, screen, memory, remembered, items, value](const std::string& next) {
        if (remembered && std::find(items.begin(), items.end(), next) != items.end()) {
            memory->remember(screen, name, next);
        }
        if (next == value || !entry) return;
        if (navigation && navigation->kind() == HvNavigation::Kind::shellBridge) return;
        if (const auto stack = entry->owner()) stack->setParams(entry->key(), RouteParams{{name, next}});
    };
    result.setActiveIndex = [items, fallback, setActive = result.setActive](std::ptrdiff_t index) {
        const bool inside = index >= 0 && static_cast<std::size_t>(index) < items.size();
        setActive(inside ? items[static_cast<std::size_t>(index)] : fallback);
    };
    return result;
}

}  // namespace hv
