#include "src/api/veteran_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"

namespace hv {

ui::Future<VeteranStatus> VeteranApi::getVeteranStatus() const {
    return apiPost<VeteranStatus>("/veteran/GetVeteranStatus", {.decode = &VeteranStatus::fromJson});
}

ui::Future<VeteranStatus> VeteranApi::claimVeteran(std::string login, std::string accessCode) const {
    return apiPost<VeteranStatus>(
        "/veteran/ClaimVeteran",
        {.body = bodyOf({{"login", std::move(login)}, {"accessCode", std::move(accessCode)}}),
         .decode = &VeteranStatus::fromJson,
         .privacy = ApiPrivacy{.redactBodies = true}});
}

ui::Future<VeteranClubChoice> VeteranApi::getClubChoice() const {
    return apiPost<VeteranClubChoice>("/veteran/GetClubChoice", {.decode = &VeteranClubChoice::fromJson});
}

ui::Future<VeteranClubChoice> VeteranApi::chooseClubs(std::vector<std::string> keepClubIds) const {
    return apiPost<VeteranClubChoice>(
        "/veteran/ChooseClubs",
        {.body = bodyOf({{"keepClubIds", ui::JsonArray(keepClubIds.begin(), keepClubIds.end())}}),
         .decode = &VeteranClubChoice::fromJson});
}

}  // namespace hv
