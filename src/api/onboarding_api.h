#pragma once
// The welcome onboarding of a new manager: the coach tour step, the first steps, the scout offer and
// the first practice. Every call returns the whole onboarding state after it; nothing is cached.

#include <cstdint>
#include <string>

#include "src/api/models/onboarding.g.h"
#include "toolkit/core/future.h"

namespace hv {

class OnboardingApi {
public:
    ui::Future<Onboarding> getOnboarding() const;
    ui::Future<Onboarding> closeFirstSteps() const;
    ui::Future<Onboarding> saveCoachTourStep(std::int64_t step) const;
    ui::Future<Onboarding> completeFirstPractice(std::string teamId, std::string playerId) const;
    ui::Future<Onboarding> claimScoutOffer(std::string teamId) const;
};

}  // namespace hv
