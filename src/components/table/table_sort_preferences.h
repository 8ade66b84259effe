#pragma once
// The table's link to the list preferences: the stored value now, saving one list's sort and hearing
// about every change of the stored preferences.
//
//   ui::Remover stop = listenToListPreferences([] { refresh(); });
//   saveListSort("roster.managed", "desc:ovr");

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "src/utils/list_preferences.h"
#include "toolkit/core/listenable.h"

namespace hv {

ListPreferences currentListPreferences();
// Saves `sort` (none: an explicit "no sort") as the list's sort entry.
void saveListSort(std::string_view listKey, const std::optional<std::string>& sort);
[[nodiscard]] ui::Remover listenToListPreferences(std::function<void()> listener);

}  // namespace hv
