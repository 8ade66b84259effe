#include "src/api/draft_api.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "src/api/api_client.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/draft_support.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "src/i18n/translate.h"
#include "src/utils/height_format.h"
#include "toolkit/core/hashing.h"

namespace hv {

namespace {

constexpr std::string_view draftReads = "/draft/GetTeamDraft";  // also "/draft/GetTeamDraftPlayers"

struct Drill {
    std::string_view key;
    std::string_view operation;
};
constexpr std::array<Drill, 7> drills{{{"combine", "ScoutCombine"},
                                       {"group", "GroupDemonstration"},
                                       {"gather", "GatherAndShoot"},
                                       {"extra", "ExtraPass"},
                                       {"postup", "PostUpDribble"},
                                       {"onball", "OnBallDefense"},
                                       {"cut", "CutInside"}}};

struct Budget {
    std::string_view name;
    double points;
};
constexpr std::array<Budget, 5> budgets{{{"None", 0}, {"Two", 2}, {"Three", 3}, {"Four", 4}, {"Six", 6}}};

std::string statusOf(const ui::Json& state) {
    const std::string text = state.isString() ? state.asString() : std::string();
    if (text == "Scouted" || text == "ScoutedAndObserved") return "scouted";
    if (text == "Interviewed") return "interviewed";
    return "unscouted";
}

ui::Json positionLabel(const ui::Json& bestPosition) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> labels{
        {{"PointGuard", "PG"},
         {"ShootingGuard", "SG"},
         {"SmallForward", "SF"},
         {"PowerForward", "PF"},
         {"Center", "C"}}};
    if (!bestPosition.isString()) return nullptr;
    for (const auto& [wire, label] : labels) {
        if (bestPosition.asString() == wire) return label;
    }
    return nullptr;
}

ui::Json copiedOrZero(const ui::Json& value) {
    return value.isNull() ? ui::Json(0) : value;
}

// A count as the script runtime prints a number; a missing count reads as 0.
std::string countText(const ui::JsonObject& line, std::string_view key) {
    return ui::jsNumberToString(jsonNum(line[key]).toDouble());
}
std::string madeOfAttempted(const ui::JsonObject& line, std::string_view made, std::string_view attempted) {
    return countText(line, made) + "-" + countText(line, attempted);
}

ui::Json boxscoreOf(const ui::Json& boxScore) {
    if (!boxScore.isObject()) return nullptr;
    const ui::JsonObject& line = boxScore.asObject();
    return ui::JsonObject{
        {"min", copiedOrZero(line["minutes"])},
        {"fg", madeOfAttempted(line, "fieldGoals", "fieldGoalsAttempts")},
        {"threeFg", madeOfAttempted(line, "threePointFieldGoals", "threePointFieldGoalsAttempts")},
        {"ft", madeOfAttempted(line, "freeThrows", "freeThrowsAttempts")},
        {"or", copiedOrZero(line["offensiveRebounds"])},
        {"tr", copiedOrZero(line["totalRebounds"])},
        {"ast", copiedOrZero(line["assists"])},
        {"to", copiedOrZero(line["turnovers"])},
        {"stl", copiedOrZero(line["steals"])},
        {"blk", copiedOrZero(line["blocks"])},
        {"pf", copiedOrZero(line["fouls"])},
        {"pts", copiedOrZero(line["points"])}};
}

ui::Json revealedSkills(const ui::Json& skills) {
    ui::JsonObject out;
    if (!skills.isObject()) return out;
    for (const auto& [name, value] : skills.asObject()) {
        if (!value.isNull()) out.set(name, value);
    }
    return out;
}

std::string lowerCase(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

// NaN orders after every number, which keeps the order strict and weak.
bool viewOrderBefore(const Prospect& a, const Prospect& b) {
    const double x = a.viewOrder().toDouble();
    const double y = b.viewOrder().toDouble();
    if (std::isnan(x)) return false;
    if (std::isnan(y)) return true;
    return x < y;
}

DraftInfo readDraft(const ui::Json& reply) {
    return DraftInfo::fromJson(reply);
}

Prospect readProspect(const ui::Json& reply) {
    return Prospect::fromJson(mapDraftPlayer(reply));
}

ui::Future<Prospect> spendOnProspect(std::string path, std::string teamId, std::string draftPlayerId) {
    ui::Future<ui::Json> post = apiPost(
        std::move(path),
        {.body = bodyOf({{"teamId", std::move(teamId)}, {"draftPlayerId", std::move(draftPlayerId)}})});
    // The draft reads go as soon as the server has spent the points, before the reply is read.
    return dropAfter(post, {std::string(draftReads)}).then(&readProspect);
}

}  // namespace

ui::JsonObject mapDraftPlayer(const ui::Json& serverProspect) {
    const ui::JsonObject& p = jsonMap(serverProspect);
    const std::string status = statusOf(p["state"]);
    const std::optional<JsNum> height = jsonNumOrNull(p["height"]);
    ui::JsonObject out;
    out.set("id", p["id"]);
    out.set("prospectId", p["id"]);
    out.set("seasonId", p["seasonId"]);
    out.set("viewOrder", p["viewOrder"]);
    out.set("prospectNumber", 0);
    out.set("status", status);
    out.set("avatar", status == "unscouted" ? ui::Json() : p["avatar"]);
    out.set("starRating", copiedOrZero(p["starRating"]));
    out.set("potential", copiedOrZero(p["potential"]));
    out.set("position", positionLabel(p["bestPosition"]));
    out.set("grade", p["grade"]);
    out.set("age", p["age"]);
    out.set("heightCm", height ? height->toJson() : ui::Json());
    out.set("height", height ? ui::Json(formatHeightFeetInches(height->toDouble())) : ui::Json());
    out.set("boxscore", boxscoreOf(p["boxScore"]));
    out.set("skills", revealedSkills(p["skills"]));
    return out;
}

std::vector<Prospect> numberedProspects(const ui::Json& reply) {
    std::vector<ui::JsonObject> maps = readJsonListOf(reply, "players", &mapDraftPlayer);
    std::vector<std::string> digests;
    digests.reserve(maps.size());
    for (const auto& map : maps) digests.push_back(ui::sha256Hex(lowerCase(jsonString(map["id"]))));
    std::vector<std::size_t> byDigest(maps.size());
    std::iota(byDigest.begin(), byDigest.end(), 0);
    std::stable_sort(byDigest.begin(), byDigest.end(),
                     [&](std::size_t a, std::size_t b) { return digests[a] < digests[b]; });
    for (std::size_t rank = 0; rank < byDigest.size(); ++rank) {
        maps[byDigest[rank]].set("prospectNumber", static_cast<std::int64_t>(rank + 1));
    }
    std::vector<Prospect> prospects;
    prospects.reserve(maps.size());
    for (const auto& map : maps) prospects.push_back(Prospect::fromJson(map));
    std::stable_sort(prospects.begin(), prospects.end(), &viewOrderBefore);
    return prospects;
}

bool DraftApi::isDrillKey(std::string_view drill) {
    return std::any_of(drills.begin(), drills.end(), [&](const Drill& d) { return d.key == drill; });
}

ui::Future<DraftInfo> DraftApi::getTeamDraft(std::string teamId) const {
    return readPost<DraftInfo>("/draft/GetTeamDraft", bodyOf({{"teamId", std::move(teamId)}}),
                               {.decode = &readDraft});
}

ui::Future<std::vector<Prospect>> DraftApi::getTeamDraftPlayers(std::string teamId) const {
    return readPost<std::vector<Prospect>>("/draft/GetTeamDraftPlayers",
                                           bodyOf({{"teamId", std::move(teamId)}}),
                                           {.decode = &numberedProspects});
}

ui::Future<Prospect> DraftApi::scoutPlayer(std::string teamId, std::string draftPlayerId) const {
    return spendOnProspect("/draft/ScoutPlayer", std::move(teamId), std::move(draftPlayerId));
}

ui::Future<Prospect> DraftApi::interviewPlayer(std::string teamId, std::string draftPlayerId) const {
    return spendOnProspect("/draft/InterviewPlayer", std::move(teamId), std::move(draftPlayerId));
}

ui::Future<void> DraftApi::runDraftDrill(std::string teamId, std::string drill) const {
    const auto found =
        std::find_if(drills.begin(), drills.end(), [&](const Drill& d) { return d.key == drill; });
    if (found == drills.end())
        return ui::Future<void>::error(DraftInputError("Unknown draft drill: " + drill));
    return dropAfter(apiPost<void>("/draft/" + std::string(found->operation),
                                   {.body = bodyOf({{"id", std::move(teamId)}})}),
                     {std::string(draftReads)});
}

ui::Future<void> DraftApi::updateDraftWeeklyPoints(std::string teamId, double points) const {
    const auto found =
        std::find_if(budgets.begin(), budgets.end(), [&](const Budget& b) { return b.points == points; });
    if (found == budgets.end()) {
        return ui::Future<void>::error(DraftInputError(translate("other.weeklyScoutingPointsMustBeANumber")));
    }
    return afterWrite(
        apiPost<void>("/draft/UpdateDraft", {.body = bodyOf({{"teamId", std::move(teamId)},
                                                             {"scoutingWeeklyPoints", found->name}})}),
        [] {
            invalidateReads(draftReads);
            notifyEconomyChanged();
        });
}

ui::Future<void> DraftApi::updateDraftOrder(
    std::string teamId, std::vector<std::pair<std::string, std::int64_t>> draftPlayers) const {
    if (draftPlayers.empty()) return ui::Future<void>::value();
    ui::JsonObject ranks;
    for (auto& [prospectId, rank] : draftPlayers) ranks.set(prospectId, rank);
    return dropAfter(
        apiPost<void>("/draft/UpdateDraftPlayers",
                      {.body = bodyOf({{"teamId", std::move(teamId)}, {"draftPlayers", std::move(ranks)}})}),
        {std::string(draftReads)});
}

}  // namespace hv
