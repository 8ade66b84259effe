#pragma once
// The desktop sidebar's arrangement as the site preferences keep it: the order of its seven sections
// and, optionally, the entries shown in each section. The parsers accept any stored or received value
// and always give a complete, canonical result.
//
// Stored form ("sidebarOrder" of the preferences, and the server preference "SidebarOrder"): a plain
// list of section ids when no section lists entries, otherwise
// {"sections": [...], "items": {"home": ["page:roster", "pin:Player@p1"], ...}}.
//
//   auto order = parseSidebarOrder(stored);   // all seven ids, "chat" read as "community"
//   auto items = parseSidebarItems(stored);
//   ui::Json json = sidebarOrderToJson(order, items);

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// "pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community".
const std::array<std::string_view, 7>& sidebarSectionIds();

// The entries of the sections the stored value lists, in canonical section order; a listed section
// may hold no entry.
using SidebarItems = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline constexpr std::size_t kMaxSidebarEntryLength = 84;
inline constexpr std::size_t kMaxSidebarEntries = 100;

// The seven section ids from a list, or from the "sections" member of an object: "pinned" first when
// the list lacks it, known ids in their stored order without repeats ("chat" reads as "community"),
// then the missing ids in canonical order.
std::vector<std::string> parseSidebarOrder(const ui::Json& stored);

// The entries of an object's "items" object: for each section whose value is a list, the entry keys
// ("page:" or "pin:" keys of at most 84 characters) not listed before in any section, at most 100 in
// all. Anything else gives no items.
SidebarItems parseSidebarItems(const ui::Json& stored);

// The stored form of an arrangement, both parts normalised by the parsers above.
ui::Json sidebarOrderToJson(const std::vector<std::string>& order, const SidebarItems& items);

}  // namespace hv
