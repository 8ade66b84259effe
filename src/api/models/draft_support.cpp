#include "src/api/models/draft_support.h"

#include "src/api/models/draft.g.h"
#include "src/api/models/json_readers.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeSpace(text));
}

// Writes "min<Name>" and "max<Name>", each only when set, the two swapped when the maximum is below
// the minimum.
void putRange(ui::JsonObject& out, std::string_view name, std::optional<std::int64_t> low,
              std::optional<std::int64_t> high) {
    if (low && high && *high < *low) std::swap(low, high);
    if (low) out.set("min" + std::string(name), *low);
    if (high) out.set("max" + std::string(name), *high);
}

template <class T>
void change(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

ui::JsonObject mapDraft(const ui::Json& serverDraft) {
    const ui::JsonObject& server = jsonMap(serverDraft);
    ui::JsonObject out;
    out.set("rankingDeadline", server["rankingDeadline"]);
    out.set("scoutingPoints", server["scoutingPoints"]);
    const std::optional<std::string> budget = jsonStringOrNull(server["scoutingWeeklyPoints"]);
    std::int64_t weekly = 0;
    if (budget == "Two") weekly = 2;
    if (budget == "Three") weekly = 3;
    if (budget == "Four") weekly = 4;
    if (budget == "Six") weekly = 6;
    out.set("weeklyPoints", weekly);
    for (const char* flag : {"combineUsed", "groupDemonstrationUsed", "gatherAndShootUsed", "extraPassUsed",
                             "cutInsideUsed", "postUpDribbleUsed", "onBallDefenseUsed"})
        out.set(flag, server[flag]);
    return out;
}

// The deadline as epoch milliseconds; null when missing, empty or not a date-time. Written back in UTC.
std::optional<std::int64_t> readDraftRankingDeadline(const ui::JsonObject& map) {
    const std::optional<std::string> text = jsonStringOrNull(map["rankingDeadline"]);
    if (!text || text->empty()) return std::nullopt;
    return parseJsDate(*text);
}

ui::Json writeDraftRankingDeadline(const std::optional<std::int64_t>& deadline) {
    return deadline ? ui::Json(formatIsoUtc(*deadline)) : ui::Json();
}

// A candidate's club and a note's author are never managers; the assignee is null only when
// "assignee" is missing or null.
NationalStaffRef readProspectClub(const ui::JsonObject& map) {
    const ui::JsonObject& club = jsonMap(map["club"]);
    return NationalStaffRef(
        {.id = jsonString(club["id"]), .name = jsonString(club["name"]), .isManager = false});
}

std::optional<bool> readProspectClubIsBot(const ui::JsonObject& map) {
    const ui::JsonObject& club = jsonMap(map["club"]);
    if (!club.contains("isBot")) return std::nullopt;
    return jsonBool(club["isBot"]);
}

std::optional<NationalStaffRef> readProspectAssignee(const ui::JsonObject& map) {
    const ui::Json& value = map["assignee"];
    if (value.isNull()) return std::nullopt;
    const ui::JsonObject& assignee = jsonMap(value);
    return NationalStaffRef({.id = jsonString(assignee["staffMemberId"]),
                             .name = jsonString(assignee["username"]),
                             .isManager = jsonBool(assignee["isManager"])});
}

NationalStaffRef readProspectNoteAuthor(const ui::JsonObject& map) {
    const ui::JsonObject& author = jsonMap(map["author"]);
    return NationalStaffRef(
        {.id = jsonString(author["id"]), .name = jsonString(author["username"]), .isManager = false});
}

ui::Json NationalProspectQuery::toJson(std::string_view nationalTeamId, std::int64_t offset,
                                       std::int64_t size) const {
    ui::JsonObject out;
    out.set("nationalTeamId", std::string(nationalTeamId));
    out.set("offset", offset);
    out.set("size", size);
    if (f_.name) {
        std::string name = trimmed(*f_.name);
        if (!name.empty()) out.set("name", std::move(name));
    }
    putRange(out, "Potential", f_.minPotential, f_.maxPotential);
    putRange(out, "Salary", f_.minSalary, f_.maxSalary);
    putRange(out, "Dmi", f_.minDmi, f_.maxDmi);
    // Ages are sent as given, never swapped.
    if (f_.minAge) out.set("minAge", *f_.minAge);
    if (f_.maxAge) out.set("maxAge", *f_.maxAge);
    if (f_.position) out.set("position", *f_.position);
    out.set("onlyVisible", f_.onlyVisible);
    if (f_.assignedStaffMemberId) out.set("assignedStaffMemberId", *f_.assignedStaffMemberId);
    if (f_.tag) {
        std::string tag = trimmed(*f_.tag);
        if (!tag.empty()) out.set("tag", std::move(tag));
    }
    out.set("sort", f_.sort);
    if (f_.sortDescending) out.set("sortDescending", *f_.sortDescending);
    out.set("onlyShortlisted", f_.onlyShortlisted);
    if (f_.minTotalSkillPoints) out.set("minTotalSkillPoints", *f_.minTotalSkillPoints);
    if (!f_.skills.empty()) out.set("skills", modelToJson(f_.skills));
    return ui::Json(std::move(out));
}

NationalProspectQuery NationalProspectQuery::copyWith(const NationalProspectQueryChanges& changes) const {
    Fields f = f_;
    change(f.name, changes.name);
    change(f.minPotential, changes.minPotential);
    change(f.maxPotential, changes.maxPotential);
    change(f.minSalary, changes.minSalary);
    change(f.maxSalary, changes.maxSalary);
    change(f.minDmi, changes.minDmi);
    change(f.maxDmi, changes.maxDmi);
    change(f.minAge, changes.minAge);
    change(f.maxAge, changes.maxAge);
    change(f.position, changes.position);
    change(f.onlyVisible, changes.onlyVisible);
    change(f.assignedStaffMemberId, changes.assignedStaffMemberId);
    change(f.tag, changes.tag);
    if (changes.sort) {
        f.sort = *changes.sort;
        f.sortDescending = changes.sortDescending;
    } else if (changes.sortDescending) {
        f.sortDescending = *changes.sortDescending;
    }
    change(f.onlyShortlisted, changes.onlyShortlisted);
    change(f.minTotalSkillPoints, changes.minTotalSkillPoints);
    change(f.skills, changes.skills);
    return NationalProspectQuery(std::move(f));
}

}  // namespace hv
