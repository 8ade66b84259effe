#pragma once
// The recovery programme offered to a club in debt.

#include <string>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class RecoveryApi {
public:
    // Always asks the server afresh; the answer is kept whole.
    ui::Future<RecoveryProgramme> getRecovery(std::string teamId) const;
};

}  // namespace hv
