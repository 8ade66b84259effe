#pragma once
// What is going on at a club's headquarters: its booked scrimmage.

#include <optional>
#include <string>

#include "src/api/models/scrimmage.g.h"
#include "toolkit/core/future.h"

namespace hv {

class HqActivityApi {
public:
    // None when the club has no scrimmage booked.
    ui::Future<std::optional<BookedScrimmage>> getOverview(std::string teamId) const;
};

}  // namespace hv
