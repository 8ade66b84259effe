#include "src/api/onboarding_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"

namespace hv {

namespace {
ui::Future<Onboarding> postOnboarding(std::string path, ApiBody body = {}) {
    return apiPost<Onboarding>(std::move(path), {.body = std::move(body), .decode = &Onboarding::fromJson});
}
}  // namespace

ui::Future<Onboarding> OnboardingApi::getOnboarding() const {
    return postOnboarding("/onboarding/GetOnboarding");
}

ui::Future<Onboarding> OnboardingApi::closeFirstSteps() const {
    return postOnboarding("/onboarding/CloseFirstSteps");
}

ui::Future<Onboarding> OnboardingApi::saveCoachTourStep(std::int64_t step) const {
    return postOnboarding("/onboarding/SaveCoachTourStep", bodyOf({{"step", step}}));
}

ui::Future<Onboarding> OnboardingApi::completeFirstPractice(std::string teamId, std::string playerId) const {
    return postOnboarding("/onboarding/CompleteFirstPractice",
                          bodyOf({{"teamId", std::move(teamId)}, {"playerId", std::move(playerId)}}));
}

ui::Future<Onboarding> OnboardingApi::claimScoutOffer(std::string teamId) const {
    return postOnboarding("/onboarding/ClaimScoutOffer", bodyOf({{"teamId", std::move(teamId)}}));
}

}  // namespace hv
