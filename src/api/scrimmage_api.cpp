#include "src/api/scrimmage_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "src/api/retry_on_server_busy.h"

namespace hv {

namespace {

void dropScheduleReads() {
    invalidateReads("/team/GetSchedule");
    invalidateReads("/team/GetCalendar");
}

const std::vector<std::string> scheduleReads{"/team/GetSchedule", "/team/GetCalendar"};

JsNum readCount(const ui::Json& reply) {
    return jsonNum(reply);
}

std::vector<ScrimmageBookingWeek> readWeeks(const ui::Json& reply) {
    return jsonList(jsonMap(reply)["weeks"], &ScrimmageBookingWeek::fromJson);
}

std::string arenaSeenByOpponent(const std::string& arenaType) {
    if (arenaType == "Home") return "Away";
    if (arenaType == "Away") return "Home";
    return "Neutral";
}

ui::Future<void> offerAnswer(std::string path, std::string teamId, std::string offerId) {
    return dropAfter(
        apiPost<void>(std::move(path),
                      {.body = bodyOf({{"teamId", std::move(teamId)}, {"offerId", std::move(offerId)}})}),
        scheduleReads);
}

}  // namespace

ui::Future<void> ScrimmageApi::quickScrimmage(const FindScrimmageInput& input) const {
    ui::Json body = input.toJson();
    return afterWrite(retryOnServerBusy<void>(
                          [body] { return apiPost<void>("/scrimmage/QuickScrimmage", {.body = body}); }),
                      &dropScheduleReads);
}

ui::Future<JsNum> ScrimmageApi::bulkScrimmage(const FindScrimmageInput& input) const {
    ui::Json body = input.toJson();
    return afterWrite(retryOnServerBusy<JsNum>([body] {
                          return apiPost<JsNum>("/scrimmage/BulkScrimmage",
                                                {.body = body, .decode = &readCount});
                      }),
                      &dropScheduleReads);
}

ui::Future<std::vector<ScrimmageBookingWeek>> ScrimmageApi::getBookingWeeks(std::string teamId) const {
    return readPost<std::vector<ScrimmageBookingWeek>>(
        "/scrimmage/GetBookingWeeks", bodyOf({{"teamId", std::move(teamId)}}), {.decode = &readWeeks});
}

ui::Future<ScrimmageOffers> ScrimmageApi::getOffers(std::string teamId) const {
    return apiPost<ScrimmageOffers>("/scrimmage/GetOffers", {.body = bodyOf({{"teamId", std::move(teamId)}}),
                                                             .decode = &ScrimmageOffers::fromJson});
}

ui::Future<ScrimmagePlayWindow> ScrimmageApi::getScrimmagePlayTime() const {
    return readPost<ScrimmagePlayWindow>("/scrimmage/GetScrimmagePlayTime", nullptr,
                                         {.decode = &ScrimmagePlayWindow::fromJson});
}

ui::Future<JsNum> ScrimmageApi::getPickupTokens() const {
    return apiPost<JsNum>("/scrimmage/GetPickupTokens", {.decode = &readCount});
}

ui::Future<void> ScrimmageApi::scheduleBotPickup(const ScheduleBotPickupInput& input) const {
    return dropAfter(apiPost<void>("/scrimmage/ScheduleBotPickup", {.body = input.toJson()}), scheduleReads);
}

ui::Future<void> ScrimmageApi::sendPickup(const SendPickupInput& input) const {
    return apiPost<void>("/scrimmage/SendPickup",
                         {.body = bodyOf({{"teamId", input.teamId()},
                                          {"opponentId", input.opponentId()},
                                          {"arenaType", arenaSeenByOpponent(input.arenaType())},
                                          {"scheduledAt", input.scheduledAt()}})});
}

ui::Future<void> ScrimmageApi::sendScrimmage(const SendScrimmageInput& input) const {
    return apiPost<void>("/scrimmage/SendScrimmage", {.body = input.toJson()});
}

ui::Future<void> ScrimmageApi::acceptScrimmage(std::string teamId, std::string offerId) const {
    return offerAnswer("/scrimmage/AcceptScrimmage", std::move(teamId), std::move(offerId));
}

ui::Future<void> ScrimmageApi::acceptPickup(std::string teamId, std::string offerId) const {
    return offerAnswer("/scrimmage/AcceptPickup", std::move(teamId), std::move(offerId));
}

ui::Future<void> ScrimmageApi::deleteOffer(std::string teamId, std::string offerId) const {
    return offerAnswer("/scrimmage/DeleteOffer", std::move(teamId), std::move(offerId));
}

ui::Future<FriendlyEligibility> ScrimmageApi::getFriendlyEligibility(
    const FriendlyEligibilityInput& input) const {
    return apiPost<FriendlyEligibility>("/scrimmage/GetFriendlyEligibility",
                                        {.body = input.toJson(), .decode = &FriendlyEligibility::fromJson});
}

}  // namespace hv
