#include "src/api/game_staff_api.h"

#include "src/api/read_cache.h"

namespace hv {

ui::Future<GameStaff> GameStaffApi::getStaff() const {
    return readPost<GameStaff>("/gamestaff/GetStaff", ui::Json::object(), {.decode = &GameStaff::fromJson});
}

}  // namespace hv
