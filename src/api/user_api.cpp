#include "src/api/user_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

std::vector<InviteCode> readInviteCodes(const ui::Json& reply) {
    return readListInMember(reply, "codes", &InviteCode::fromJson);
}

std::vector<std::string> readSidebarPins(const ui::Json& reply) {
    std::vector<std::string> keys;
    if (!reply.isObject() || !reply["pins"].isArray()) return keys;
    for (const ui::Json& pin : reply["pins"].asArray()) {
        if (!pin.isObject()) continue;
        std::string key = jsonString(pin["screenKey"]);
        if (!key.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

const std::vector<std::string> accountReads{"/user/GetMe", "/user/GetProfile"};

}  // namespace

ui::Future<void> UserApi::acceptBetaTerms(std::int64_t version) const {
    return dropAfter(apiPost<void>("/user/AcceptBetaTerms", {.body = bodyOf({{"version", version}})}),
                     {"/user/GetMe"});
}

ui::Future<void> UserApi::changeUsername(std::string username) const {
    return dropAfter(
        apiPost<void>("/user/ChangeUsername", {.body = bodyOf({{"username", std::move(username)}})}),
        accountReads);
}

ui::Future<void> UserApi::deleteProfilePicture() const {
    return dropAfter(apiPost<void>("/user/DeleteProfilePicture"), accountReads);
}

ui::Future<std::vector<InviteCode>> UserApi::getMyInviteCodes() const {
    return readPost<std::vector<InviteCode>>("/user/GetMyInviteCodes", ui::Json::object(),
                                             {.decode = &readInviteCodes});
}

ui::Future<std::vector<std::string>> UserApi::getSidebarPins() const {
    return readPost<std::vector<std::string>>("/user/GetSidebarPins", nullptr, {.decode = &readSidebarPins});
}

ui::Future<void> UserApi::updateSidebarPins(std::vector<std::string> screenKeys) const {
    ui::JsonArray keys(screenKeys.begin(), screenKeys.end());
    return dropAfter(
        apiPost<void>("/user/UpdateSidebarPins", {.body = bodyOf({{"screenKeys", std::move(keys)}})}),
        {"/user/GetSidebarPins"});
}

ui::Future<UserProfile> UserApi::getProfile(std::string userId) const {
    return readPost<UserProfile>("/user/GetProfile", bodyOf({{"userId", std::move(userId)}}),
                                 {.decode = &UserProfile::fromJson, .retryTransient = true});
}

}  // namespace hv
