#include "src/api/player_api.h"

#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/models/json_readers.h"
#include "src/api/models/player_shaping.h"

namespace hv {

namespace {

ui::Json textList(const std::vector<std::string>& texts) {
    ui::JsonArray list;
    list.reserve(texts.size());
    for (const std::string& text : texts) list.emplace_back(text);
    return ui::Json(std::move(list));
}

ApiPlayer readPlayer(const ui::Json& value) {
    return ApiPlayer::fromJson(value);
}

std::vector<ApiPlayer> readPlayers(const ui::Json& value) {
    return jsonList(jsonMap(value)["players"], &readPlayer);
}

// Runs the write, then drops the player's reads (and for a dismissal the club's too), then tells the
// economy (dismissal) and the player listeners.
ui::Future<void> writePlayer(ApiClient& client, std::string path, ui::Json body, std::string playerId,
                             std::optional<std::int64_t> number, bool fired) {
    ui::Future<void> reply = client.post<void>(std::move(path), {.body = std::move(body)});
    return reply.then([client = &client, playerId = std::move(playerId), number, fired] {
        std::vector<std::string> prefixes = {"/player/GetPlayer", "/player/GetNumberOptions", "/team/",
                                             "/market/", "/auction/"};
        if (fired) prefixes.insert(prefixes.end(), {"/player/", "/tactic/", "/training/", "/staff/"});
        client->invalidate(std::move(prefixes));
        if (fired) {
            client->invalidate(std::vector<std::string>{"/economy/"});
            notifyEconomyChanged();
        }
        notifyPlayerChange(playerId, fired ? "fired" : "updated", number);
    });
}

}  // namespace

std::vector<std::string> defaultCareerCategories() {
    return {"League", "LeaguePlayoff", "LeagueRelegation", "Cup", "HoopvaleBest", "Madness", "PrivateLeague"};
}

ui::Future<ApiPlayer> PlayerApi::getPlayer(std::string playerId) const {
    return read<ApiPlayer>("/player/GetPlayer", jsonBody({{"playerId", playerId}}), {.decode = &readPlayer});
}

ui::Future<std::vector<ApiPlayer>> PlayerApi::getPlayers(PlayerFilter filter) const {
    ui::JsonObject body;
    body.set("teamId", filter.teamId());
    if (filter.sort()) body.set("sort", *filter.sort());
    if (filter.offset()) body.set("offset", *filter.offset());
    body.set("size", 30);
    return read<std::vector<ApiPlayer>>("/player/GetPlayers", ui::Json(std::move(body)),
                                        {.decode = &readPlayers});
}

ui::Future<PlayerCareer> PlayerApi::getCareer(std::string playerId,
                                              std::vector<std::string> categories) const {
    return read<PlayerCareer>("/player/GetCareer",
                              jsonBody({{"playerId", playerId}, {"categories", textList(categories)}}),
                              {.decode = &PlayerCareer::fromJson});
}

ui::Future<PlayerRecords> PlayerApi::getRecords(std::string playerId,
                                                std::vector<std::string> categories) const {
    return read<PlayerRecords>("/player/GetRecords",
                               jsonBody({{"playerId", playerId}, {"categories", textList(categories)}}),
                               {.decode = &PlayerRecords::fromJson});
}

ui::Future<PlayerRankings> PlayerApi::getPlayerRankings(std::string playerId, std::string seasonId) const {
    return read<PlayerRankings>("/player/GetPlayerRankings",
                                jsonBody({{"playerId", playerId}, {"seasonId", seasonId}}),
                                {.decode = &PlayerRankings::fromJson});
}

ui::Future<PlayerBestPerformances> PlayerApi::getBestPerformances(std::string playerId) const {
    return read<PlayerBestPerformances>("/player/GetBestPerformances", jsonBody({{"playerId", playerId}}),
                                        {.decode = &PlayerBestPerformances::fromJson});
}

ui::Future<SalaryProjection> PlayerApi::getSalaryProjection(std::string playerId) const {
    return read<SalaryProjection>("/player/GetSalaryProjection", jsonBody({{"playerId", playerId}}),
                                  {.decode = &SalaryProjection::fromJson});
}

ui::Future<TransferEstimate> PlayerApi::getTransferEstimate(std::string playerId) const {
    return read<TransferEstimate>("/player/GetTransferEstimate", jsonBody({{"playerId", playerId}}),
                                  {.decode = &TransferEstimate::fromJson, .force = true});
}

ui::Future<std::vector<PlayerNumberOption>> PlayerApi::getNumberOptions(std::string playerId) const {
    client().invalidate(std::vector<std::string>{"/player/GetNumberOptions"});
    return read<std::vector<PlayerNumberOption>>(
        "/player/GetNumberOptions", jsonBody({{"playerId", playerId}}),
        {.decode = [](const ui::Json& value) { return jsonList(value, &PlayerNumberOption::fromJson); }});
}

ui::Future<std::vector<NationalTeamAd>> PlayerApi::getPlayerNationalTeamAd(std::string playerId) const {
    return read<std::vector<NationalTeamAd>>("/player/GetNationalTeamAd", jsonBody({{"playerId", playerId}}),
                                             {.decode = [](const ui::Json& value) {
                                                 return jsonList(jsonMap(value)["ads"],
                                                                 &NationalTeamAd::fromJson);
                                             }});
}

ui::Future<PlayerGameLog> PlayerApi::getGameLog(std::string playerId, std::string seasonId) const {
    static const std::vector<std::string> categories = {"League",        "LeaguePlayoff", "LeagueRelegation",
                                                        "Cup",           "HoopvaleBest",  "Madness",
                                                        "PrivateLeague", "NationalTeam",  "Scrimmage"};
    return read<PlayerGameLog>(
        "/player/GetGameLog",
        jsonBody({{"playerId", playerId}, {"seasonId", seasonId}, {"categories", textList(categories)}}),
        {.decode = &PlayerGameLog::fromJson});
}

ui::Future<PlayerSplitStats> PlayerApi::getSplitStats(std::string playerId) const {
    return read<PlayerSplitStats>("/player/GetSplitStats",
                                  jsonBody({{"playerId", playerId}, {"seasonId", nullptr}}),
                                  {.decode = &PlayerSplitStats::fromJson});
}

ui::Future<std::vector<PlayerHistoryEntry>> PlayerApi::getPlayerHistory(std::string playerId) const {
    return read<std::vector<PlayerHistoryEntry>>(
        "/player/GetPlayerHistory", jsonBody({{"playerId", playerId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "entries", &PlayerHistoryEntry::fromJson);
        }});
}

ui::Future<std::vector<PlayerSeasonSalary>> PlayerApi::getSalaryHistory(std::string playerId) const {
    return read<std::vector<PlayerSeasonSalary>>(
        "/player/GetSalaryHistory", jsonBody({{"playerId", playerId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "seasons", &PlayerSeasonSalary::fromJson);
        }});
}

ui::Future<std::vector<PlayerInjuryHistoryEntry>> PlayerApi::getInjuryHistory(std::string playerId) const {
    return read<std::vector<PlayerInjuryHistoryEntry>>(
        "/player/GetInjuryHistory", jsonBody({{"playerId", playerId}}), {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "injuries", &PlayerInjuryHistoryEntry::fromJson);
        }});
}

ui::Future<std::vector<PlayerInjuryRecoveryDay>> PlayerApi::getInjuryRecovery(std::string injuryId) const {
    return read<std::vector<PlayerInjuryRecoveryDay>>(
        "/player/GetInjuryRecovery", jsonBody({{"injuryId", injuryId}}),
        {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "days", &PlayerInjuryRecoveryDay::fromJson);
        }});
}

ui::Future<std::vector<PlayerTransferHistoryEntry>> PlayerApi::getTransferHistory(std::string playerId,
                                                                                  std::int64_t offset) const {
    return read<std::vector<PlayerTransferHistoryEntry>>(
        "/player/GetTransferHistory", jsonBody({{"playerId", playerId}, {"offset", offset}, {"size", 30}}),
        {.decode = [](const ui::Json& value) {
            return readJsonListOf(value, "transfers", &PlayerTransferHistoryEntry::fromJson);
        }});
}

ui::Future<void> PlayerApi::updatePlayerAvatar(std::string playerId, ApiPlayerAvatar avatar) const {
    ui::JsonObject body;
    body.set("playerId", playerId);
    const ui::Json face = avatar.toJson();
    for (const auto& [key, value] : jsonMap(face)) body.set(key, value);
    return writePlayer(client(), "/player/UpdateAvatar", ui::Json(std::move(body)), playerId, std::nullopt,
                       false);
}

ui::Future<void> PlayerApi::firePlayer(std::string playerId) const {
    return writePlayer(client(), "/player/FirePlayer", jsonBody({{"playerId", playerId}}), playerId,
                       std::nullopt, true);
}

ui::Future<void> PlayerApi::updatePlayerQuote(std::string playerId, std::optional<std::string> quote) const {
    return writePlayer(
        client(), "/player/UpdateQuote",
        jsonBody({{"playerId", playerId}, {"quote", quote ? ui::Json(*quote) : ui::Json(nullptr)}}), playerId,
        std::nullopt, false);
}

ui::Future<void> PlayerApi::updatePlayerNickname(std::string playerId,
                                                 std::optional<std::string> nickname) const {
    return writePlayer(
        client(), "/player/UpdateNickname",
        jsonBody({{"playerId", playerId}, {"nickname", nickname ? ui::Json(*nickname) : ui::Json(nullptr)}}),
        playerId, std::nullopt, false);
}

ui::Future<void> PlayerApi::updatePlayerNumber(std::string playerId, std::int64_t number) const {
    return writePlayer(client(), "/player/UpdateNumber",
                       jsonBody({{"playerId", playerId}, {"number", number}}), playerId, number, false);
}

ui::Future<SkillSharing> PlayerSkillSharingApi::send(std::string operation, ui::Json body) const {
    return post<SkillSharing>("/playerskillsharing/" + operation,
                              {.body = std::move(body),
                               .decode = &SkillSharing::fromJson,
                               .privacy = ApiPrivacy{.redactBodies = true}});
}

ui::Future<SkillSharing> PlayerSkillSharingApi::getSharing(std::string playerId) const {
    return send("GetSharing", jsonBody({{"playerId", playerId}}));
}

ui::Future<SkillSharing> PlayerSkillSharingApi::createLink(std::string playerId) const {
    return send("CreateLink", jsonBody({{"playerId", playerId}}));
}

ui::Future<SkillSharing> PlayerSkillSharingApi::revokeLink(std::string playerId) const {
    return send("RevokeLink", jsonBody({{"playerId", playerId}}));
}

ui::Future<SkillSharing> PlayerSkillSharingApi::updateSharing(std::string playerId, bool isActive) const {
    return send("UpdateSharing", jsonBody({{"playerId", playerId}, {"isActive", isActive}}));
}

}  // namespace hv
