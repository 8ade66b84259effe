#pragma once
// Reading calendar replies into days of events: the event pre-shaping, the day grouping used by both
// calendar reads, the older team calendar format, and the subscriptions.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/calendar.g.h"

namespace hv {

// One event of a calendar reply: competitions normalised (the event's and its match's), the request's
// team as perspective, null sources read as none; then the TeamCalendarEvent reader.
TeamCalendarEvent readCalendarEvent(const ui::Json& element, const std::optional<std::string>& teamId);

// The reply's "events" grouped into days: events sorted by instant (stable; an event whose time does
// not read is compared by its text), filed under the local date of their display time (an all-day
// custom event under the first 10 characters of its time), days in ascending key order, all-day
// custom events first within a day.
std::vector<TeamCalendarDay> groupCalendarEvents(const ui::Json& reply,
                                                 const std::optional<std::string>& teamId);

// The team calendar in its older form: a list of days {"date", "events"}, kept in the order sent.
std::vector<TeamCalendarDay> readLegacyCalendarDays(const ui::Json& reply,
                                                    const std::optional<std::string>& teamId);

// The reply of "/calendar/GetCalendar": the grouped days and the truncated sources.
PersonalCalendar readPersonalCalendar(const ui::Json& reply, const std::optional<std::string>& teamId);

// One element of "subscriptions" of "/calendar/GetSubscriptions"; its display name comes from
// `label` (the calendar's subscription label, which needs the translations).
using CalendarSubscriptionLabel = std::function<std::string(const ui::JsonObject& element)>;
CalendarSubscription calendarSubscriptionFrom(const ui::Json& element,
                                              const CalendarSubscriptionLabel& label);

}  // namespace hv
