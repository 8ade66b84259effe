#pragma once
// Building the court scenes' rosters from the match viewer set-up.

#include <optional>
#include <string>

#include "src/api/models/match_viewer.g.h"
#include "src/api/models/viewer_rosters.g.h"

namespace hv {

// The kit colours the two-dimensional court scene receives: the same fields and writer.
using KitColors = ViewerKit;

// The colour each side would like to be shown in (a team colour), or null.
struct PreferredSideColors {
    std::optional<std::string> home;
    std::optional<std::string> away;
};

// The home side is the first set-up side whose isHome is true (else the first), the away side the
// first whose isHome is false (else the second). Players are ordered starters first; "start" holds the
// first five; a person without an avatar has all face parts 1; jersey colours missing from the set-up
// take the viewer's defaults (home #1C64E1 / #1B2A4A, away #FF301F / #3A1414, tertiary #FFFFFF);
// staff are ordered Coach, Doctor, Psychologist, Nutritionist, Manager, YouthTrainer (other types
// first). Each side's colours are the preferred colour, then the jersey's main and secondary colours.
// Without home flags, a non-empty `homeSideId` names the home side by its match team id.
ViewerRosters buildViewerRosters(const MatchViewerSetup& setup, const PreferredSideColors& preferred = {},
                                 const std::optional<std::string>& homeSideId = std::nullopt);

// The set-up side that plays as home or away: the first with the matching home flag; else, with a
// non-empty `homeSideId`, the side of that match team id for home and the first other side for away
// (the second side when all match); else the first side for home and the second for away. Null when
// the set-up names no such side.
const MatchViewerSide* setupSideOf(const MatchViewerSetup& setup, ViewerSide side,
                                   const std::optional<std::string>& homeSideId = std::nullopt);

}  // namespace hv
