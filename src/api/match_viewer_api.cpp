#include "src/api/match_viewer_api.h"

#include "src/api/endpoint_support.h"
#include "src/api/models/json_readers.h"

namespace hv {

namespace {

std::optional<std::int64_t> holdUntilInvalidated(const MatchChunk&) {
    return latestInstantMs;
}

std::optional<std::int64_t> holdPageUntilInvalidated(const MatchEventsPage&) {
    return latestInstantMs;
}

ui::Future<MatchChunk> readChunk(ApiClient& client, const std::string& matchId, std::int64_t chunkIndex,
                                 bool force) {
    return client.reads().read<MatchChunk>(
        "/matchviewer/GetChunk", ui::Json::object({{"matchId", matchId}, {"chunkIndex", chunkIndex}}),
        {.decode = &MatchChunk::fromJson,
         .force = force,
         .holdUntil = &holdUntilInvalidated,
         .shelf = HoldShelf{.name = "/matchviewer/GetChunk", .key = matchId, .maxKeys = 3}});
}

ui::Future<MatchChunk> loadChunk(ApiClient& client, std::string matchId, std::int64_t chunkIndex,
                                 bool fresh) {
    std::exception_ptr failure;
    ui::Future<MatchChunk> first = readChunk(client, matchId, chunkIndex, fresh);
    try {
        co_return co_await first;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isTransientFailure(failure) && errorAs<ApiAbortError>(failure) == nullptr)
        std::rethrow_exception(failure);
    ui::Future<MatchChunk> second = readChunk(client, matchId, chunkIndex, false);
    co_return co_await second;
}

}  // namespace

ui::Future<MatchViewerSetup> MatchViewerApi::getSetup(std::string matchId, std::string mode,
                                                      bool force) const {
    return read<MatchViewerSetup>("/matchviewer/GetSetup", jsonBody({{"matchId", matchId}, {"mode", mode}}),
                                  {.decode = &MatchViewerSetup::fromJson, .force = force});
}

ui::Future<MatchViewerStatus> MatchViewerApi::getMatchViewerStatus(std::string matchId) const {
    return post<MatchViewerStatus>("/matchviewer/GetStatus", {.body = jsonBody({{"matchId", matchId}}),
                                                              .decode = &MatchViewerStatus::fromJson});
}

ui::Future<MatchChunk> MatchViewerApi::getMatchViewerChunk(std::string matchId, std::int64_t chunkIndex,
                                                           bool fresh) const {
    return loadChunk(client(), std::move(matchId), chunkIndex, fresh);
}

ui::Future<MatchEventsPage> MatchViewerApi::getEvents(std::string matchId, std::int64_t cursor) const {
    return read<MatchEventsPage>(
        "/matchviewer/GetEvents", jsonBody({{"matchId", matchId}, {"cursor", cursor}}),
        {.decode = &MatchEventsPage::fromJson,
         .holdUntil = &holdPageUntilInvalidated,
         .shelf = HoldShelf{.name = "/matchviewer/GetEvents", .key = matchId, .maxKeys = 3}});
}

ui::Future<std::vector<MatchLiveScore>> MatchViewerApi::getLiveScores(
    std::vector<std::string> matchIds) const {
    ui::JsonArray ids;
    for (const std::string& id : matchIds) ids.emplace_back(id);
    return post<std::vector<MatchLiveScore>>(
        "/matchviewer/GetLiveScores",
        {.body = jsonBody({{"matchIds", ui::Json(std::move(ids))}}), .decode = [](const ui::Json& value) {
             return jsonList(value["matches"], &MatchLiveScore::fromJson);
         }});
}

}  // namespace hv
