#include "src/auth/forms/auth_refusal.h"

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/auth/identity/kratos_flow_reading.h"
#include "src/i18n/translate.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

using ui::Json;

const std::string kFallback = "Fallback text";

std::exception_ptr flowError(const Json& body) {
    return std::make_exception_ptr(flowErrorFromBody(body));
}

Json msg(std::int64_t id, Json context = Json::object()) {
    return Json::object({{"id", id}, {"type", "error"}, {"context", std::move(context)}});
}

Json form(Json passwordMessages, Json formMessages = Json::array(), Json extraNodes = Json::array()) {
    Json nodes = Json::array({Json::object(
        {{"attributes", Json::object({{"name", "password"}})}, {"messages", passwordMessages}})});
    for (const Json& node : extraNodes.asArray()) nodes.mutableArray().push_back(node);
    return Json::object({{"id", "f"}, {"ui", Json::object({{"nodes", nodes}, {"messages", formMessages}})}});
}

TEST(AuthRefusal, APasswordRefusedOnlyForLengthShowsInTheChecklist) {
    const AuthRefusal refusal = toAuthRefusal(
        flowError(form(Json::array({msg(4000032, Json::object({{"min_length", 8}}))}))), kFallback);
    EXPECT_EQ(refusal.refusedRules, std::vector<PasswordRuleKey>{PasswordRuleKey::minLength});
    EXPECT_FALSE(refusal.fieldErrors.contains("password"));
    // The modal still names the field's text, after the fallback (form messages without text).
    EXPECT_EQ(refusal.message, translate("auth.thePasswordMustBeAtLeastMinCharactersLong", {{"min", 8}}));

    const AuthRefusal withForm =
        toAuthRefusal(flowError(form(Json::array({msg(4000032)}), Json::array({msg(4999999)}))), kFallback);
    EXPECT_EQ(withForm.message, kFallback + "\n" + translate("auth.thePasswordIsTooShort"));
}

TEST(AuthRefusal, OtherPasswordTextsStayOnTheField) {
    const AuthRefusal refusal = toAuthRefusal(
        flowError(form(Json::array({msg(4000032), msg(4000034), msg(4000031), msg(4000032)}))), kFallback);
    EXPECT_EQ(refusal.refusedRules,
              (std::vector<PasswordRuleKey>{PasswordRuleKey::minLength, PasswordRuleKey::notSimilar}));
    EXPECT_EQ(*refusal.fieldErrors.find("password"), translate("auth.thisPasswordAppearedInDataBreaches"));
}

TEST(AuthRefusal, MessageLinesAreDistinct) {
    // The form says "incorrect" and so does a field: once in the modal.
    const Json body = form(Json::array(), Json::array({msg(4000006)}),
                           Json::array({Json::object({{"attributes", Json::object({{"name", "identifier"}})},
                                                      {"messages", Json::array({msg(4000006)})}})}));
    const AuthRefusal refusal = toAuthRefusal(flowError(body), kFallback);
    EXPECT_EQ(refusal.message, translate("auth.theEmailUsernameOrPasswordIsIncorrect"));
    EXPECT_EQ(*refusal.fieldErrors.find("identifier"),
              translate("auth.theEmailUsernameOrPasswordIsIncorrect"));
    EXPECT_TRUE(refusal.refusedRules.empty());
}

TEST(AuthRefusal, ErrorIdsBareFlowErrorsAndOtherFailures) {
    const AuthRefusal limited = toAuthRefusal(
        flowError(Json::object({{"error", Json::object({{"id", "rate_limited"}})}})), kFallback);
    EXPECT_EQ(limited.message, translate("auth.tooManyAttemptsWaitAFewMinutesAndTryAgain"));

    EXPECT_EQ(toAuthRefusal(std::make_exception_ptr(KratosFlowError("bare")), kFallback).message, kFallback);

    const AuthRefusal offline = toAuthRefusal(std::make_exception_ptr(ApiNetworkError()), kFallback);
    EXPECT_EQ(offline.message, translate("shared.weCouldNotReachHoopvaleCheckYourConnectionAndTryAgain"));
    EXPECT_TRUE(offline.fieldErrors.empty());
    EXPECT_TRUE(offline.refusedRules.empty());

    EXPECT_EQ(toAuthRefusal(std::make_exception_ptr(std::runtime_error("odd")), kFallback).message,
              kFallback);
}

}  // namespace
}  // namespace hv
