#pragma once
// Keys of sidebar entries that stored sidebar orders may hold: "page:" and a kebab-case page id
// ("page:roster"), or "pin:" and an id with an optional "@" suffix ("pin:Players/Roster@team-7").

#include <string_view>

namespace hv {

bool isSidebarEntryKey(std::string_view key);

}  // namespace hv
