// Hand-written pieces of the staff records (staff.g.h).

#include "src/api/models/staff.g.h"

namespace hv {

std::optional<NationalStaffRef> readNationalStaffMemberClub(const ui::JsonObject& map) {
    const ui::Json& value = map["club"];
    if (value.isNull()) return std::nullopt;
    const ui::JsonObject& club = jsonMap(value);
    return NationalStaffRef(
        {.id = jsonString(club["id"]), .name = jsonString(club["name"]), .isManager = false});
}

}  // namespace hv
