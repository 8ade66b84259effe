#pragma once
// Binds the selected sub-menu (tab) of a screen to a parameter of its route ("sub" by default), with
// the remembered choice per screen (page tab memory) for the parameters "sub", "view" and "subview".
// Choosing a tab merges the parameter into the current route; the route itself stays.
//
//   auto tab = useSubMenuParam(context, {"overview", "stats", "history"});
//   tab.value;                   // "stats"
//   tab.setActive("history");

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class BuildContext;
}

namespace hv {

class PageTabMemory;

template <class T>
struct SubMenuParam {
    T value{};
    std::size_t index = 0;  // position of value among the items, 0 when it is not one of them
    std::function<void(std::ptrdiff_t index)> setActiveIndex{};
    std::function<void(const T& value)> setActive{};
};

struct SubMenuParamOptions {
    std::string param = "sub";
    // The value when the route names none of the items; the first item when not given.
    std::optional<std::string> fallback{};
    // The page tab memory (the process-wide one when not given).
    PageTabMemory* memory = nullptr;
};

// `items` must not be empty. Must be called inside a page (a route scope around `context`).
SubMenuParam<std::string> useSubMenuParam(ui::BuildContext& context, const std::vector<std::string>& items,
                                          SubMenuParamOptions options = {});

}  // namespace hv
