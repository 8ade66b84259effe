// Reading the identity server's answers into the client's own texts: message and error-id tables,
// field and form messages, identifier hints, and form actions.

#include <gtest/gtest.h>

#include "src/auth/identity/kratos_flow_reading.h"
#include "src/auth/identity/kratos_texts.h"
#include "src/i18n/translate.h"

namespace hv {
namespace {

using ui::Json;

Json msg(std::int64_t id, Json context = Json::object(), const char* type = "error") {
    return Json::object(
        {{"id", id}, {"text", "server text"}, {"type", type}, {"context", std::move(context)}});
}

Json node(const char* name, Json value, Json messages = Json::array()) {
    return Json::object({{"type", "input"},
                         {"group", "default"},
                         {"attributes", Json::object({{"name", name}, {"value", std::move(value)}})},
                         {"messages", std::move(messages)}});
}

Json flowBody(Json nodes, Json messages = Json::array()) {
    return Json::object(
        {{"id", "f1"},
         {"ui",
          Json::object({{"action", "x"}, {"nodes", std::move(nodes)}, {"messages", std::move(messages)}})}});
}

TEST(KratosTexts, MessageTextsByIdFieldAndContext) {
    struct Case {
        const char* name;
        KratosUiMessage message;
        std::optional<std::string> field;
        std::optional<std::string> text;
    };
    auto m = [](std::int64_t id, Json context = Json::object()) {
        return KratosUiMessage::fromJson(msg(id, context));
    };
    const Case cases[] = {
        {"required", m(4000002), std::nullopt, translate("auth.thisFieldIsRequired")},
        {"min length", m(4000003, Json::object({{"min_length", 6}})), "password",
         translate("auth.useAtLeastMinCharacters", {{"min", 6}})},
        {"min length without context", m(4000003), "password", std::nullopt},
        {"invalid e-mail format", m(4000004), "traits.email", translate("auth.enterAValidEmailAddress")},
        {"invalid user name format", m(4000004), "traits.username",
         translate("auth.usernameAllowedCharacters")},
        {"invalid format elsewhere", m(4000004), std::nullopt,
         translate("auth.thisValueIsNotInAValidFormat")},
        {"wrong credentials", m(4000006), std::nullopt,
         translate("auth.theEmailUsernameOrPasswordIsIncorrect")},
        {"duplicate on the user name", m(4000007), "traits.username",
         translate("shared.thatUsernameIsAlreadyInUsePleaseChooseAnotherOne")},
        {"duplicate on the e-mail", m(4000028), "traits.email", translate("auth.emailAlreadyInUse")},
        {"duplicate on the form", m(4000007), std::nullopt, translate("auth.emailOrUsernameAlreadyInUse")},
        {"terms on their field", m(4000029), "traits.tosAccepted",
         translate("auth.acceptTheTermsOfServiceToContinue")},
        {"terms elsewhere", m(4000030), "password", std::nullopt},
        {"too short with 8.0", m(4000032, Json::object({{"min_length", 8.0}})), "password",
         translate("auth.thePasswordMustBeAtLeastMinCharactersLong", {{"min", 8}})},
        {"too short with 0", m(4000032, Json::object({{"min_length", 0}})), "password",
         translate("auth.thePasswordIsTooShort")},
        {"too short with 7.5", m(4000032, Json::object({{"min_length", 7.5}})), "password",
         translate("auth.thePasswordIsTooShort")},
        {"too long", m(4000033, Json::object({{"max_length", 72}})), "password",
         translate("auth.thePasswordMustBeAtMostMaxCharactersLong", {{"max", 72}})},
        {"breached without count", m(4000034), "password",
         translate("auth.thisPasswordAppearedInDataBreaches")},
        {"hook code", m(1000001, Json::object({{"code", "UsernameNotEditable"}})), std::nullopt,
         translate("shared.thisUsernameCanNoLongerBeChanged")},
        {"unknown hook code", m(1000001, Json::object({{"code", "Other"}})), std::nullopt, std::nullopt},
        {"recovery code", m(4060006), "code", translate("auth.recoveryCodeInvalid")},
        {"verification expired", m(4070005), std::nullopt, translate("auth.verifyEmailExpired")},
        {"unknown id", m(4999999), std::nullopt, std::nullopt},
        {"no id", KratosUiMessage{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageText(c.message, c.field ? std::optional<std::string_view>(*c.field) : std::nullopt),
                  c.text)
            << c.name;
    }
}

TEST(KratosTexts, BreachCountIsAPluralWithTheFormattedNumber) {
    const std::string text = breachedPasswordText(ui::JsonObject{{"breaches", 1234}});
    EXPECT_EQ(text,
              translate("plurals.passwordAppearedInDataBreaches", {{"count", 1234}, {"formatted", "1,234"}}));
    EXPECT_NE(text.find("1,234 times"), std::string::npos) << text;
    EXPECT_NE(breachedPasswordText(ui::JsonObject{{"breaches", 1}}).find("1 time."), std::string::npos);
}

TEST(KratosUiMessage, ReadsOnlyWhatHasTheRightKind) {
    const KratosUiMessage read = KratosUiMessage::fromJson(
        Json::object({{"id", 4000006.0}, {"text", 5}, {"type", "info"}, {"context", "x"}}));
    EXPECT_EQ(read.id, 4000006);
    EXPECT_FALSE(read.text);
    EXPECT_EQ(read.type, "info");
    EXPECT_FALSE(read.context);
    EXPECT_EQ(read.toJson(), Json::object({{"id", 4000006}, {"type", "info"}}));
    EXPECT_EQ(KratosUiMessage::fromJson("text"), KratosUiMessage{});
    EXPECT_TRUE(parseMessages(Json::object()).empty());
}

TEST(FlowErrorFromBody, FormAndFieldMessages) {
    // Info messages, unknown ids, repeats and the form/field split.
    const Json body = flowBody(
        Json::array(
            {node("password", nullptr, Json::array({msg(4999999), msg(1010001, Json::object(), "info")})),
             node("traits.username", "Rookie", Json::array({msg(4000002), msg(4000002)})),
             Json("not a node")}),
        Json::array({msg(4000006), msg(4000006), msg(1040001, Json::object(), "info")}));
    const KratosFlowError error = flowErrorFromBody(body);
    EXPECT_EQ(error.message(), translate("auth.theEmailUsernameOrPasswordIsIncorrect"));
    EXPECT_EQ(error.fieldErrors().size(), 2u);
    EXPECT_EQ(*error.fieldErrors().find("password"), translate("auth.checkYourPasswordAndTryAgain"));
    EXPECT_EQ(*error.fieldErrors().find("traits.username"), translate("auth.thisFieldIsRequired"));
    EXPECT_EQ(error.messages().size(), 2u);  // info dropped
    EXPECT_EQ(firstMessageId(error), 4000006);
    EXPECT_FALSE(error.errorId());
}

TEST(FlowErrorFromBody, ADuplicateIdentifierGoesToTheFieldItsHintNames) {
    const Json dup = msg(4000007, Json::object({{"credential_identifier_hint", "  Manager@Example.COM "}}));
    const KratosFlowError onEmail = flowErrorFromBody(
        flowBody(Json::array({node("traits.email", "manager@example.com"), node("traits.username", "coach")}),
                 Json::array({dup})));
    EXPECT_EQ(*onEmail.fieldErrors().find("traits.email"), translate("auth.emailAlreadyInUse"));
    EXPECT_EQ(onEmail.message(), translate("auth.emailAlreadyInUse"));
    EXPECT_TRUE(onEmail.messages().empty());

    // The hint names both fields: it stays on the form.
    const KratosFlowError onBoth =
        flowErrorFromBody(flowBody(Json::array({node("traits.email", "manager@example.com"),
                                                node("traits.username", "MANAGER@example.com")}),
                                   Json::array({dup})));
    EXPECT_TRUE(onBoth.fieldErrors().empty());
    EXPECT_EQ(onBoth.message(), translate("auth.emailOrUsernameAlreadyInUse"));
}

TEST(FlowErrorFromBody, GenericErrorsAndFallbacks) {
    const Json expired =
        Json::object({{"error", Json::object({{"id", "self_service_flow_expired"}, {"code", 410}})}});
    const KratosFlowError fromId = flowErrorFromBody(expired);
    EXPECT_EQ(fromId.message(), translate("auth.thisFormExpiredPleaseTryAgain"));
    EXPECT_EQ(fromId.errorId(), "self_service_flow_expired");

    const KratosFlowError unknownId =
        flowErrorFromBody(Json::object({{"error", Json::object({{"id", "odd"}})}}), "fallback");
    EXPECT_EQ(unknownId.message(), "fallback");
    EXPECT_EQ(unknownId.errorId(), "odd");

    // A form wins over the error id.
    Json both = flowBody(Json::array(), Json::array({msg(4000006)}));
    both.mutableObject().set("error", Json::object({{"id", "session_inactive"}}));
    const KratosFlowError fromForm = flowErrorFromBody(both);
    EXPECT_EQ(fromForm.message(), translate("auth.theEmailUsernameOrPasswordIsIncorrect"));
    EXPECT_FALSE(fromForm.errorId());

    EXPECT_EQ(flowErrorFromBody(Json::object()).message(),
              translate("other.authenticationCouldNotBeCompleted"));
    EXPECT_EQ(recoveryErrorFromBody(flowBody(Json::array())).message(),
              translate("auth.recoveryCouldNotBeCompletedPleaseTryAgain"));
    EXPECT_EQ(verificationErrorFromBody(Json::object()).message(), translate("auth.verifyEmailFailed"));

    const Json exhausted = Json::object(
        {{"error", Json::object({{"details", Json::object({{"continue_with",
                                                            Json::array({Json::object(
                                                                {{"action", "show_recovery_ui"}})})}})}})}});
    const KratosFlowError used = recoveryErrorFromBody(exhausted);
    EXPECT_EQ(used.errorId(), "recovery_attempts_exhausted");
    EXPECT_EQ(used.message(), translate("auth.recoveryTooManyAttempts"));
}

TEST(KratosForms, NodeValuesFlowIdsAndActionPaths) {
    const Json flow = flowBody(
        Json::array({Json(3), node("csrf_token", ""), node("identifier", "coach"), node("email", 7)}));
    EXPECT_EQ(nodeValue(flow, "identifier"), "coach");
    EXPECT_EQ(nodeValue(flow, "email"), "");
    EXPECT_EQ(nodeValue(flow, "missing"), "");
    EXPECT_EQ(nodeValue(Json::object(), "identifier"), "");
    EXPECT_TRUE(hasFlowId(flow));
    EXPECT_FALSE(hasFlowId(Json::object({{"id", ""}})));
    EXPECT_FALSE(hasFlowId(Json::object({{"id", 5}})));

    struct Case {
        const char* action;
        const char* basePath;
        const char* path;
    };
    const Case cases[] = {
        {"https://id.example.com/kratos/self-service/login?flow=1", "/kratos", "/self-service/login?flow=1"},
        {"HTTPS://id.example.com/kratos/self-service/login", "/kratos/", "/self-service/login"},
        {"https://elsewhere.example/kratos/self-service/login?flow=1", "/kratos",
         "/self-service/login?flow=1"},
        {"/kratos/self-service/login", "/kratos", "/self-service/login"},
        {"/kratosx/self-service/login", "/kratos", "/kratosx/self-service/login"},
        {"https://id.example.com/self-service/login", "", "/self-service/login"},
        {"", "/kratos", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(actionPathFor(c.action, c.basePath), c.path) << c.action;
}

}  // namespace
}  // namespace hv
