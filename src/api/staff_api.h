#pragma once
// The club's staff, including hiring one of the club's own players as a staff member.

#include <string>

#include "src/api/models/staff.g.h"
#include "toolkit/core/future.h"

namespace hv {

class StaffApi {
public:
    ui::Future<Staff> getStaff(std::string teamId) const;
    // Drops the staff reads ("/staff/Get") and signals an economy change.
    ui::Future<void> fireStaff(std::string teamId, std::string staffId) const;
    // The players who can be hired and the terms of each role, read from one reply.
    ui::Future<StaffHireInternal> getInternalHirePlayers(std::string teamId) const;
    // Drops the staff reads and "/player/GetPlayer" and signals an economy change.
    ui::Future<void> internalHire(std::string playerId, std::string skill, std::string specialty,
                                  std::string teamId, std::string type) const;
};

}  // namespace hv
