#pragma once
// Hand-written pieces of the draft and prospect records (draft.g.h): the pre-shaper of the club's
// draft state and the arguments of the prospect query's copy.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

class NationalProspectSkillMinimum;

// The server's team draft ("/draft/GetTeamDraft") as DraftInfo reads it: "rankingDeadline",
// "scoutingPoints" and the seven drill flags copied, and "weeklyPoints" the number of the server's
// "scoutingWeeklyPoints" name ("None" 0, "Two" 2, "Three" 3, "Four" 4, "Six" 6; 0 for any other).
ui::JsonObject mapDraft(const ui::Json& serverDraft);

// NationalProspectQuery::copyWith. A nullable filter is given as the new value, null included, so
// that it can be cleared; an unset member keeps the current value. Giving `sort` without
// `sortDescending` clears sortDescending.
struct NationalProspectQueryChanges {
    std::optional<std::optional<std::string>> name;
    std::optional<std::optional<std::int64_t>> minPotential;
    std::optional<std::optional<std::int64_t>> maxPotential;
    std::optional<std::optional<std::int64_t>> minSalary;
    std::optional<std::optional<std::int64_t>> maxSalary;
    std::optional<std::optional<std::int64_t>> minDmi;
    std::optional<std::optional<std::int64_t>> maxDmi;
    std::optional<std::optional<std::int64_t>> minAge;
    std::optional<std::optional<std::int64_t>> maxAge;
    std::optional<std::optional<std::string>> position;
    std::optional<bool> onlyVisible;
    std::optional<std::optional<std::string>> assignedStaffMemberId;
    std::optional<std::optional<std::string>> tag;
    std::optional<std::string> sort;
    std::optional<bool> sortDescending;
    std::optional<bool> onlyShortlisted;
    std::optional<std::optional<std::int64_t>> minTotalSkillPoints;
    std::optional<std::vector<NationalProspectSkillMinimum>> skills;
};

}  // namespace hv
