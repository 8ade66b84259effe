#pragma once
// Non-league matches between clubs: scrimmages (against a chosen club or opponents the server finds),
// pickup games and friendlies. Booking a match drops the schedule and calendar reads.

#include <cstdint>
#include <string>
#include <vector>

#include "src/api/models/js_num.h"
#include "src/api/models/scrimmage.g.h"
#include "toolkit/core/future.h"

namespace hv {

class ScrimmageApi {
public:
    // The two searches that book a match retry while the server is busy.
    ui::Future<void> quickScrimmage(const FindScrimmageInput& input) const;
    // How many matches were booked (0 when the reply is not numeric).
    ui::Future<JsNum> bulkScrimmage(const FindScrimmageInput& input) const;
    // The weeks under "weeks" of an object reply; anything else gives none.
    ui::Future<std::vector<ScrimmageBookingWeek>> getBookingWeeks(std::string teamId) const;
    ui::Future<ScrimmageOffers> getOffers(std::string teamId) const;
    ui::Future<ScrimmagePlayWindow> getScrimmagePlayTime() const;
    ui::Future<JsNum> getPickupTokens() const;
    ui::Future<void> scheduleBotPickup(const ScheduleBotPickupInput& input) const;
    // The arena is sent as the opponent sees it: "Home" as "Away", "Away" as "Home", anything else
    // "Neutral".
    ui::Future<void> sendPickup(const SendPickupInput& input) const;
    ui::Future<void> sendScrimmage(const SendScrimmageInput& input) const;
    ui::Future<void> acceptScrimmage(std::string teamId, std::string offerId) const;
    ui::Future<void> acceptPickup(std::string teamId, std::string offerId) const;
    ui::Future<void> deleteOffer(std::string teamId, std::string offerId) const;
    ui::Future<FriendlyEligibility> getFriendlyEligibility(const FriendlyEligibilityInput& input) const;
};

}  // namespace hv
