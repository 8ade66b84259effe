#pragma once
// The desktop sidebar's arrangement as stored in the site preferences ("sidebarOrder"): the order of
// the seven sections and, optionally, the pinned entries of each section.
//
// Stored form: a plain list of section ids when no entry is pinned, otherwise
// {"sections": [...], "items": {"home": ["page:roster", "pin:Player@p1"], ...}}.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// "pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community".
const std::array<std::string_view, 7>& sidebarSectionIds();

struct SidebarOrder {
    // All seven section ids, each once.
    std::vector<std::string> sections{};
    // When the stored value pins at least one entry: one list per section, in canonical section order
    // (possibly empty lists); otherwise empty.
    std::vector<std::pair<std::string, std::vector<std::string>>> items{};

    std::size_t pinnedCount() const;
    // The stored form: the plain section list without pinned entries, else the object form.
    ui::Json toJson() const;
    friend bool operator==(const SidebarOrder&, const SidebarOrder&) = default;
};

// Reads any stored value (a list, an object with "sections" and "items", or anything else) into a
// complete, canonical arrangement: "pinned" first when the list lacks it, known ids in their stored
// order without repeats ("chat" reads as "community"), then the missing ids; pinned entries that are
// shorter than 170 characters and name a page or a pinned screen, without repeats across sections
// and at most 100 in all.
SidebarOrder normalizeSidebarOrder(const ui::Json& stored);

// Whether `key` names a page ("page:roster") or a pinned screen with an optional owner
// ("pin:PlayerPage@p1").
bool isSidebarEntryKey(std::string_view key);

}  // namespace hv
