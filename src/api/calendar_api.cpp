#include "src/api/calendar_api.h"

#include "src/api/calendar_dates.h"
#include "src/api/models/json_readers.h"
#include "src/i18n/translate.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

std::string nonEmptyText(const ui::Json& value) {
    return value.isString() ? value.asString() : std::string();
}

std::string defaultSubscriptionLabel(const ui::JsonObject& element) {
    if (std::string name = nonEmptyText(element["name"]); !name.empty()) return name;
    if (const ui::Json& match = element["match"]; match.isObject()) {
        std::string home;
        std::string away;
        for (const ui::Json& side :
             jsonList(match["matchTeams"], [](const ui::Json& item) { return item; })) {
            std::string name = nonEmptyText(side["teamName"]);
            if (name.empty()) name = translate("team.calendarSourceTbd");
            (jsonBool(side["isHome"]) ? home : away) = name;
        }
        if (home.empty()) home = translate("team.calendarSourceTbd");
        if (away.empty()) away = translate("team.calendarSourceTbd");
        return away + " · " + home;
    }
    if (std::string type = nonEmptyText(element["competitionType"]); !type.empty()) return type;
    const std::string type = nonEmptyText(element["type"]);
    if (type == "Team") return translate("shared.team");
    if (type == "User") return translate("shared.manager");
    if (type == "Competition") return translate("shared.competition");
    if (type == "Match") return translate("shared.match");
    return "";
}

CalendarSubscriptionLabel& installedLabel() {
    static CalendarSubscriptionLabel label = &defaultSubscriptionLabel;
    return label;
}

ui::Json textList(const std::vector<std::string>& texts) {
    ui::JsonArray list;
    for (const std::string& text : texts) list.emplace_back(text);
    return ui::Json(std::move(list));
}

ui::Json subscriptionBody(const std::string& type, const std::string& entityId,
                          const std::optional<std::string>& teamId) {
    ui::JsonObject body;
    body.set("type", type);
    body.set("entityId", entityId);
    if (teamId && !teamId->empty() && type != "Match") body.set("teamId", *teamId);
    return ui::Json(std::move(body));
}

ui::Future<void> postThenDrop(ApiClient& client, std::string path, ui::Json body, std::string prefix) {
    ui::Future<void> reply = client.post<void>(std::move(path), {.body = std::move(body)});
    return reply.then([client = &client, prefix = std::move(prefix)] {
        client->invalidate(std::vector<std::string>{prefix});
    });
}

ui::Future<CustomCalendarEvent> postCustomEvent(ApiClient& client, std::string path, ui::Json body) {
    ui::Future<CustomCalendarEvent> reply = client.post<CustomCalendarEvent>(
        std::move(path), {.body = std::move(body), .decode = &CustomCalendarEvent::fromJson});
    return reply.then([client = &client](const CustomCalendarEvent& event) {
        client->invalidate(std::vector<std::string>{"/calendar/GetCalendar"});
        return event;
    });
}

}  // namespace

void setCalendarSubscriptionLabel(CalendarSubscriptionLabel label) {
    installedLabel() = label ? std::move(label) : CalendarSubscriptionLabel(&defaultSubscriptionLabel);
}

std::string personalCalendarDefaultEnd(std::string_view start) {
    const std::string begin(start);
    const auto noon = parseJsDate(dateKeyPrefix(start) + "T12:00:00");
    if (!noon) return begin;
    const DateTimeParts day = localParts(*noon);
    return localDateKey(localMsFromParts(day.year, day.month, day.day + 6, 12));
}

ui::Future<PersonalCalendar> CalendarApi::getCalendar(std::string teamId, PersonalCalendarQuery query) const {
    const std::string start = query.startDate() ? *query.startDate() : todayDateKey();
    const std::string end = query.endDate() ? *query.endDate() : personalCalendarDefaultEnd(start);
    ui::Json body;
    try {
        body = jsonBody({{"teamId", teamId},
                         {"startDate", calendarDateParam(start, false)},
                         {"endDate", calendarDateParam(end, true)},
                         {"types", textList(query.types())},
                         {"matchTypes", textList(query.matchTypes())}});
    } catch (...) {
        return ui::Future<PersonalCalendar>::error(std::current_exception());
    }
    return read<PersonalCalendar>(
        "/calendar/GetCalendar", std::move(body),
        {.decode = [teamId, firstKey = dateKeyPrefix(start),
                    lastKey = dateKeyPrefix(end)](const ui::Json& value) {
            const PersonalCalendar calendar = readPersonalCalendar(value, teamId);
            std::vector<TeamCalendarDay> days;
            for (const TeamCalendarDay& day : calendar.days()) {
                if (day.date() >= firstKey && day.date() <= lastKey) days.push_back(day);
            }
            return PersonalCalendar(
                {.days = std::move(days), .truncatedSources = calendar.truncatedSources()});
        }});
}

ui::Future<std::vector<CalendarSubscription>> CalendarApi::getCalendarSubscriptions() const {
    return read<std::vector<CalendarSubscription>>(
        "/calendar/GetSubscriptions", nullptr, {.decode = [](const ui::Json& value) {
            const CalendarSubscriptionLabel label = installedLabel();
            return jsonList(jsonMap(value)["subscriptions"],
                            [&](const ui::Json& item) { return calendarSubscriptionFrom(item, label); });
        }});
}

ui::Future<void> CalendarApi::createCalendarSubscription(std::string type, std::string entityId,
                                                         std::optional<std::string> teamId) const {
    return postThenDrop(client(), "/calendar/CreateSubscription", subscriptionBody(type, entityId, teamId),
                        "/calendar/");
}

ui::Future<void> CalendarApi::deleteCalendarSubscription(std::string type, std::string entityId,
                                                         std::optional<std::string> teamId) const {
    return postThenDrop(client(), "/calendar/DeleteSubscription", subscriptionBody(type, entityId, teamId),
                        "/calendar/");
}

ui::Future<CustomCalendarEvent> CalendarApi::createCustomEvent(CustomCalendarEventInput input) const {
    return postCustomEvent(client(), "/calendar/CreateCustomEvent", input.toJson());
}

ui::Future<CustomCalendarEvent> CalendarApi::updateCustomEvent(std::string eventId,
                                                               CustomCalendarEventInput input) const {
    ui::JsonObject body;
    body.set("eventId", eventId);
    const ui::Json fields = input.toJson();
    for (const auto& [key, value] : jsonMap(fields)) body.set(key, value);
    return postCustomEvent(client(), "/calendar/UpdateCustomEvent", ui::Json(std::move(body)));
}

ui::Future<void> CalendarApi::deleteCustomEvent(std::string eventId) const {
    return postThenDrop(client(), "/calendar/DeleteCustomEvent", jsonBody({{"eventId", eventId}}),
                        "/calendar/GetCalendar");
}

}  // namespace hv
