#include "src/api/recovery_api.h"

#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<RecoveryProgramme> RecoveryApi::getRecovery(std::string teamId) const {
    return readPost<RecoveryProgramme>("/recovery/GetRecovery", bodyOf({{"teamId", std::move(teamId)}}),
                                       {.decode = &RecoveryProgramme::fromJson, .force = true});
}

}  // namespace hv
