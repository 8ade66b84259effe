#pragma once
// One option of a select: the text shown, the value chosen and whether it can be chosen.
//
//   std::vector<SelectOption<std::string>> hours = {{.label = "18:00 CET", .value = "18:00"}};

#include <string>

namespace hv {

template <class T>
struct SelectOption {
    std::string label;
    T value;
    bool disabled = false;
    friend bool operator==(const SelectOption&, const SelectOption&) = default;
};

}  // namespace hv
