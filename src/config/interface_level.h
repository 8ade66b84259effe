#pragma once
// How much of the interface the manager sees: rookie, veteran or allstar.

#include <optional>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

enum class InterfaceLevel { rookie, veteran, allstar };

// "rookie", "veteran" or "allstar".
std::string_view interfaceLevelName(InterfaceLevel level);

// The level a stored value names: a text equal to "rookie", "veteran" or "allstar"; none otherwise.
std::optional<InterfaceLevel> interfaceLevelNamed(const ui::Json& value);
std::optional<InterfaceLevel> interfaceLevelNamed(std::string_view name);

}  // namespace hv
