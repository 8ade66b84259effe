#pragma once
// The team calendar read ("/team/GetCalendar") with its two fallbacks: the older request form, and,
// when the server refuses the calendar, the calendar built from the schedules of the team's league.

#include <string>
#include <string_view>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/models/calendar.g.h"
#include "src/api/models/competition.g.h"
#include "src/api/models/team_stats.g.h"
#include "toolkit/core/future.h"

namespace hv {

// The default end of a team calendar window: the start plus 6 calendar days, "yyyy-MM-dd" (a date-only
// start read at local noon, any other start as the date-time it names). Throws InvalidCalendarDateError
// ("other.invalidCalendarDateStart") when the start does not read.
std::string teamCalendarDefaultEnd(std::string_view start);

// The calendar event of a competition schedule match, as the team overview shows it: a national-team
// match for world and continental championships, a club match otherwise, seen from `teamId`.
TeamCalendarEvent teamOverviewCalendarEvent(const ScheduleMatch& match, const Competition& competition,
                                            const std::string& teamId);

// Events filed by the local date of their time (the first ten characters of a time that does not
// read), sorted by time (stably; events whose times do not both read compare as texts); days in the
// order their first event was filed.
std::vector<TeamCalendarDay> teamOverviewCalendarDays(std::vector<TeamCalendarEvent> events);

// TeamApi::getTeamCalendar on the given client.
ui::Future<std::vector<TeamCalendarDay>> loadTeamCalendar(ApiClient& client, std::string teamId,
                                                          TeamCalendarQuery query);

}  // namespace hv
