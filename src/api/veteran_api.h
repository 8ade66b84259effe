#pragma once
// A returning manager's claim of a veteran account and the choice of the old clubs to keep. The claim
// carries the old account's access code: its bodies stay out of request details and logs.

#include <string>
#include <vector>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class VeteranApi {
public:
    ui::Future<VeteranStatus> getVeteranStatus() const;
    ui::Future<VeteranStatus> claimVeteran(std::string login, std::string accessCode) const;
    ui::Future<VeteranClubChoice> getClubChoice() const;
    ui::Future<VeteranClubChoice> chooseClubs(std::vector<std::string> keepClubIds) const;
};

}  // namespace hv
