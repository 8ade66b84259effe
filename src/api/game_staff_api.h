#pragma once
// The game's staff list.

#include "src/api/models/community.g.h"
#include "toolkit/core/future.h"

namespace hv {

class GameStaffApi {
public:
    ui::Future<GameStaff> getStaff() const;
};

}  // namespace hv
