#pragma once
// Who is online and which matches are live, and the presence ping that keeps the manager online.

#include <string>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class LiveActivityApi {
public:
    // Never cached or shared.
    ui::Future<LiveActivitySnapshotDto> getSnapshot() const;
    // Shared while in flight, never held.
    ui::Future<LiveCountryMatchesDto> getCountryMatches(std::string countryId) const;
    // The presence ping, sent after the client has been quiet for a while.
    ui::Future<void> ping() const;
};

}  // namespace hv
