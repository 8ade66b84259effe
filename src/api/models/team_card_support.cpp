#include "src/api/models/team_card_support.h"

#include <string>

#include "src/api/models/json_readers.h"
#include "src/api/models/season_extras.g.h"
#include "src/api/models/team_card.g.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

// A copy of the object without "hoopValeRating", with "overall" set to what that key held.
ui::JsonObject withRatingAsOverall(const ui::Json& value) {
    ui::JsonObject copy = jsonMap(value);
    ui::Json rating = copy["hoopValeRating"];
    copy.erase("hoopValeRating");
    copy.set("overall", std::move(rating));
    return copy;
}

}  // namespace

ui::JsonObject mapTeamCardJson(const ui::Json& reply) {
    ui::JsonObject team = withRatingAsOverall(reply);
    ui::Json players = team["topPlayers"];
    team.erase("topPlayers");
    ui::JsonArray reshaped;
    if (players.isArray()) {
        for (const ui::Json& player : players.asArray())
            reshaped.push_back(ui::Json(withRatingAsOverall(player)));
    }
    team.set("topPlayers", ui::Json(std::move(reshaped)));
    return team;
}

TransferHistoryEntry TransferHistoryEntry::fromTransfer(const ui::Json& entry, std::string_view teamId,
                                                        std::int64_t index) {
    const ui::JsonObject& transfer = jsonMap(entry);
    const ui::JsonObject& player = jsonMap(transfer["player"]);
    const ui::Json& teamTo = transfer["teamTo"];
    const bool isBought = teamTo.isObject() && teamTo["id"].isString() && teamTo["id"].asString() == teamId;
    const ui::Json& other = isBought ? transfer["teamFrom"] : teamTo;
    const bool hasOther = other.isObject();
    const std::string transferredAt = jsonString(transfer["transferredAt"]);

    ui::JsonObject row;
    row.set("key", jsonString(player["id"]) + "-" + transferredAt + "-" + std::to_string(index));
    row.set("playerId", player["id"]);
    row.set("playerName", jsonString(player["firstName"]) + " " + jsonString(player["lastName"]));
    row.set("countryId", player["countryId"]);
    row.set("bestPosition", player["bestPosition"]);
    row.set("reason", transfer["transferReason"]);
    row.set("isBought", isBought);
    row.set("otherTeamName", hasOther ? other["name"] : ui::Json(nullptr));
    row.set("otherTeamId", hasOther ? other["id"] : ui::Json(nullptr));
    row.set("otherTeamLogo", hasOther ? other["logo"] : ui::Json(nullptr));
    row.set("date", transfer["transferredAt"]);
    row.set("price", transfer["sellPrice"]);
    for (const char* face : {"skinColor", "faceType", "eyebrowType", "eyeType", "mouthType", "noseType",
                             "hairColor", "hairType"}) {
        row.set(face, player[face]);
    }
    return fromJson(ui::Json(std::move(row)));
}

bool CustomCalendarEventInput::isLongerThanRecurrence() const {
    if (f_.recurrence == "None" || f_.endsAt.empty()) return false;
    constexpr std::int64_t dayMs = 86'400'000;
    std::int64_t periodDays = 0;
    if (f_.recurrence == "Daily")
        periodDays = 1;
    else if (f_.recurrence == "Weekly")
        periodDays = 7;
    else if (f_.recurrence == "Monthly")
        periodDays = 28;
    else if (f_.recurrence == "Yearly")
        periodDays = 365;
    // Both instants lie within ±8.64e15 ms, so the difference cannot overflow.
    const std::int64_t start = parseJsDate(f_.startsAt).value_or(0);
    const std::int64_t end = parseJsDate(f_.endsAt).value_or(0);
    const std::int64_t length = end - start + (f_.isAllDay ? dayMs : 0);
    return length > periodDays * dayMs;
}

}  // namespace hv
