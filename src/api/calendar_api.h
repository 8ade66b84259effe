#pragma once
// CalendarApi: the manager's personal calendar of a team for a window of days, the calendar
// subscriptions (the teams, managers, competitions and matches whose events the manager follows) and
// the manager's own calendar events ("/calendar/").

#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "src/api/models/calendar.g.h"
#include "src/api/models/calendar_support.h"
#include "src/api/models/season_extras.g.h"

namespace hv {

// The display name of a subscription comes from the calendar screens, which know country and
// competition names; they install it at start-up. Until then a subscription shows its own name, the
// two teams of its match, its competition type or the name of its kind.
void setCalendarSubscriptionLabel(CalendarSubscriptionLabel label);

// The default end of a personal calendar window: the first ten characters of the start at local noon,
// plus 6 calendar days, "yyyy-MM-dd"; the start itself when that does not read.
std::string personalCalendarDefaultEnd(std::string_view start);

class CalendarApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // The days of the window (today to today plus 6 days by default) and the followed sources whose
    // matches the server limited. Throws InvalidCalendarDateError before sending for an unreadable date.
    ui::Future<PersonalCalendar> getCalendar(std::string teamId, PersonalCalendarQuery query = {}) const;
    ui::Future<std::vector<CalendarSubscription>> getCalendarSubscriptions() const;
    // type: "Team", "User", "Competition" or "Match"; the team id (the calendar's own team) is sent
    // only when not empty and never for a match. Both drop every "/calendar/" read.
    ui::Future<void> createCalendarSubscription(std::string type, std::string entityId,
                                                std::optional<std::string> teamId = {}) const;
    ui::Future<void> deleteCalendarSubscription(std::string type, std::string entityId,
                                                std::optional<std::string> teamId = {}) const;
    ui::Future<CustomCalendarEvent> createCustomEvent(CustomCalendarEventInput input) const;
    ui::Future<CustomCalendarEvent> updateCustomEvent(std::string eventId,
                                                      CustomCalendarEventInput input) const;
    ui::Future<void> deleteCustomEvent(std::string eventId) const;
};

}  // namespace hv
