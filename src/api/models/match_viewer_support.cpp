#include "src/api/models/match_viewer.g.h"

namespace hv {

MatchReadyNotice MatchReadyNotice::fromHubArguments(const ui::JsonArray& arguments) {
    return arguments.empty() ? MatchReadyNotice() : fromJson(arguments.front());
}

}  // namespace hv
