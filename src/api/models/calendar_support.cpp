#include "src/api/models/calendar_support.h"

#include <regex>
#include <stdexcept>

#include "src/api/models/competition_shaping.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

// The first ten characters (code points) of a text, never a part of one.
std::string firstTen(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters == 10) return text.substr(0, i);
        ++characters;
    }
    return text;
}

// A stable merge sort that needs no strict weak order: the calendar's comparison mixes instants and
// texts, which is not transitive, and must still never misbehave.
template <class T, class Less>
void stableSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t left = 0; left < items.size(); left += 2 * width) {
            const std::size_t mid = std::min(left + width, items.size());
            const std::size_t right = std::min(left + 2 * width, items.size());
            std::size_t i = left, j = mid, k = left;
            while (i < mid && j < right) buffer[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
            while (i < mid) buffer[k++] = items[i++];
            while (j < right) buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

struct Placed {
    TeamCalendarEvent event;
    std::optional<std::int64_t> instant;
    bool allDay = false;
};

bool beforeByTime(const Placed& a, const Placed& b) {
    if (a.instant && b.instant) return *a.instant < *b.instant;
    return a.event.at() < b.event.at();
}

bool isAllDayCustom(const TeamCalendarEvent& e) {
    return e.type() == "Custom" && e.custom() && e.custom()->isAllDay();
}

}  // namespace

std::string TeamCalendarEvent::displayAt() const {
    if (f_.type != "SeasonEnded") return f_.at;
    const std::optional<std::int64_t> instant = parseJsDate(f_.at);
    if (!instant) return f_.at;
    const DateTimeParts p = utcParts(*instant);
    if (p.hour != 23 || p.minute != 59 || p.second != 59) return f_.at;
    return formatIsoUtc(utcMsFromParts(p.year, p.month, p.day + 1));
}

TeamCalendarEvent readCalendarEvent(const ui::Json& element, const std::optional<std::string>& teamId) {
    ui::JsonObject shaped = readCompetitionField(element);
    const ui::Json& match = shaped["match"];
    shaped.set("match", match.isObject() ? ui::Json(readCompetitionField(match)) : ui::Json());
    shaped.set("perspectiveTeamId", teamId ? ui::Json(*teamId) : ui::Json());
    if (shaped["sources"].isNull()) shaped.set("sources", ui::Json::array());
    return TeamCalendarEvent::fromJson(ui::Json(std::move(shaped)));
}

std::vector<TeamCalendarDay> groupCalendarEvents(const ui::Json& reply,
                                                 const std::optional<std::string>& teamId) {
    std::vector<Placed> events = jsonList(reply["events"], [&](const ui::Json& element) {
        TeamCalendarEvent event = readCalendarEvent(element, teamId);
        std::optional<std::int64_t> instant = parseJsDate(event.at());
        const bool allDay = isAllDayCustom(event);
        return Placed{std::move(event), instant, allDay};
    });
    stableSort(events, beforeByTime);

    std::vector<std::string> keys;
    std::map<std::string, std::vector<Placed>> byKey;
    for (Placed& placed : events) {
        std::string key;
        if (placed.allDay) {
            key = firstTen(placed.event.at());
        } else {
            const std::string shown = placed.event.displayAt();
            const std::optional<std::int64_t> instant = parseJsDate(shown);
            key = instant ? localDateKey(*instant) : firstTen(shown);
        }
        auto [slot, added] = byKey.try_emplace(key);
        slot->second.push_back(std::move(placed));
    }

    std::vector<TeamCalendarDay> days;
    days.reserve(byKey.size());
    for (auto& [key, dayEvents] : byKey) {  // std::map: keys ascending as texts
        stableSort(dayEvents, [](const Placed& a, const Placed& b) {
            if (a.allDay != b.allDay) return a.allDay;
            return beforeByTime(a, b);
        });
        std::vector<TeamCalendarEvent> list;
        list.reserve(dayEvents.size());
        for (Placed& p : dayEvents) list.push_back(std::move(p.event));
        days.emplace_back(TeamCalendarDay::Fields{.date = key, .events = std::move(list)});
    }
    return days;
}

std::vector<TeamCalendarDay> readLegacyCalendarDays(const ui::Json& reply,
                                                    const std::optional<std::string>& teamId) {
    static const std::regex timeOfDay("^[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?$");
    return jsonList(reply, [&](const ui::Json& dayValue) {
        const ui::JsonObject& day = jsonMap(dayValue);
        const std::string date = jsonString(day["date"]);
        std::vector<TeamCalendarEvent> events = jsonList(day["events"], [&](const ui::Json& elementValue) {
            const ui::JsonObject& element = jsonMap(elementValue);
            std::string type = jsonString(element["calendarEvent"]);
            if (type == "Match") {
                const ui::Json& matchType = element["matchType"];
                const bool national = matchType.isString() && (matchType.asString() == "World" ||
                                                               matchType.asString() == "Continental");
                type = national ? "NationalTeamMatch" : "ClubMatch";
            } else if (type == "NationalTeamUpdate") {
                type = "NationalTeamRankings";
            } else if (type == "Offseason") {
                type = "SeasonEnded";
            }
            const ui::Json& time = element["time"];
            const bool hasTime = time.isString() && std::regex_match(time.asString(), timeOfDay);
            const ui::Json& match = element["match"];
            const ui::Json& competition = element["competition"];
            ui::JsonObject event{
                {"type", type},
                {"at", date + "T" + (hasTime ? time.asString() : std::string("00:00:00")) + "Z"},
                {"match", match.isObject() ? ui::Json(readCompetitionField(match)) : ui::Json()},
                {"competition",
                 competition.isObject() ? ui::Json(mapCompetitionJson(competition)) : ui::Json()},
                {"season", ui::Json()},
                {"perspectiveTeamId", teamId ? ui::Json(*teamId) : ui::Json()},
                {"sources", ui::Json()},
                {"custom", ui::Json()},
            };
            return TeamCalendarEvent::fromJson(ui::Json(std::move(event)));
        });
        return TeamCalendarDay(TeamCalendarDay::Fields{.date = date, .events = std::move(events)});
    });
}

PersonalCalendar readPersonalCalendar(const ui::Json& reply, const std::optional<std::string>& teamId) {
    return PersonalCalendar(
        {.days = groupCalendarEvents(reply, teamId),
         .truncatedSources = jsonList(reply["truncatedSources"], &TruncatedCalendarSource::fromJson)});
}

CalendarSubscription calendarSubscriptionFrom(const ui::Json& element,
                                              const CalendarSubscriptionLabel& label) {
    const ui::JsonObject& m = jsonMap(element);
    return CalendarSubscription({.type = jsonStringOrNull(m["type"]).value_or(""),
                                 .entityId = jsonStringOrNull(m["entityId"]).value_or(""),
                                 .name = label ? label(m) : std::string(),
                                 .teamId = jsonStringOrNull(m["teamId"]),
                                 .isNational = jsonBoolOrNull(m["isNational"])});
}

// The season calendar's strict reader.
namespace {

[[noreturn]] void invalidSeasonCalendar(std::string_view key, std::string_view problem) {
    throw std::invalid_argument("Invalid season calendar: \"" + std::string(key) + "\" " +
                                std::string(problem));
}

const ui::Json& required(const ui::JsonObject& m, std::string_view key) {
    const ui::Json* v = m.find(key);
    if (!v || v->isNull()) invalidSeasonCalendar(key, "is missing");
    return *v;
}

std::int64_t requiredInt(const ui::JsonObject& m, std::string_view key) {
    const ui::Json& v = required(m, key);
    if (!v.isNumber()) invalidSeasonCalendar(key, "is not a number");
    const std::optional<std::int64_t> i = jsonIntOrNull(v);
    if (!i) invalidSeasonCalendar(key, "is not a finite number");
    return *i;
}

std::int64_t instantOf(const ui::Json& v, std::string_view key, bool dateOnly) {
    if (!v.isString()) invalidSeasonCalendar(key, "is not a text");
    const std::optional<std::int64_t> ms = parseJsDate(dateOnly ? v.asString() + "T00:00:00Z" : v.asString());
    if (!ms) invalidSeasonCalendar(key, "is not a date");
    return *ms;
}

std::vector<std::int64_t> instantsOf(const ui::Json& v, std::string_view key, bool dateOnly) {
    if (!v.isArray()) invalidSeasonCalendar(key, "is not a list");
    std::vector<std::int64_t> out;
    for (const ui::Json& item : v.asArray()) out.push_back(instantOf(item, key, dateOnly));
    return out;
}

std::optional<std::int64_t> optionalInstant(const ui::JsonObject& m, std::string_view key, bool dateOnly) {
    const ui::Json& v = m[key];
    if (v.isNull()) return std::nullopt;
    return instantOf(v, key, dateOnly);
}

const ui::JsonArray& requiredRows(const ui::JsonObject& m, std::string_view key) {
    const ui::Json& v = required(m, key);
    if (!v.isArray()) invalidSeasonCalendar(key, "is not a list");
    for (const ui::Json& row : v.asArray()) {
        if (!row.isObject()) invalidSeasonCalendar(key, "holds a row that is not an object");
        if (!row["type"].isString()) invalidSeasonCalendar(key, "holds a row without a type");
    }
    return v.asArray();
}

}  // namespace

SeasonCalendar SeasonCalendar::fromJson(const ui::Json& value) {
    if (!value.isObject()) throw std::invalid_argument("Invalid season calendar: the reply is not an object");
    const ui::JsonObject& m = value.asObject();
    Fields f;
    f.number = requiredInt(m, "number");
    f.lengthDays = requiredInt(m, "lengthDays");
    f.weekLengthDays = requiredInt(m, "weekLengthDays");
    f.startDate = instantOf(required(m, "startDate"), "startDate", true);
    f.regularSeasonDates = instantsOf(required(m, "regularSeasonDates"), "regularSeasonDates", true);
    f.leagueFinalGames = requiredInt(m, "leagueFinalGames");
    f.playoffRoundDates = instantsOf(required(m, "playoffRoundDates"), "playoffRoundDates", true);
    f.leagueFinalDates = instantsOf(required(m, "leagueFinalDates"), "leagueFinalDates", true);
    f.playoutDates = instantsOf(required(m, "playoutDates"), "playoutDates", true);
    f.cupDates = instantsOf(required(m, "cupDates"), "cupDates", true);
    f.allStarDate = instantOf(required(m, "allStarDate"), "allStarDate", true);
    f.allStarBreakStart = optionalInstant(m, "allStarBreakStart", true);
    f.allStarBreakEnd = optionalInstant(m, "allStarBreakEnd", true);
    f.offseasonAt = optionalInstant(m, "offseasonAt", false);
    for (const ui::Json& row : requiredRows(m, "updates"))
        f.updates.set(row["type"].asString(), instantsOf(row["dates"], "updates", false));
    for (const ui::Json& row : requiredRows(m, "tradeDeadlines"))
        f.tradeDeadlines.set(row["type"].asString(), instantOf(row["deadline"], "tradeDeadlines", false));
    return SeasonCalendar(std::move(f));
}

}  // namespace hv
