// The manager's own account: user, e-mail consent, mobile push, live activity, developer apps and
// release notes.

#include <gtest/gtest.h>

#include "src/api/developer_api.h"
#include "src/api/email_consent_api.h"
#include "src/api/live_activity_api.h"
#include "src/api/mobile_push_api.h"
#include "src/api/read_failures.h"
#include "src/api/release_notes_api.h"
#include "src/api/user_api.h"
#include "src/i18n/i18n.h"
#include "tests/src/api/endpoint_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

using ui::Json;

class AccountApiTest : public EndpointFixture {};

OAuthAuthorizeRequest authorizeRequest() {
    return {.clientId = "c1",
            .redirectUri = "http://127.0.0.1:9/cb",
            .responseType = "code",
            .state = "st",
            .codeChallenge = "ch",
            .codeChallengeMethod = "S256"};
}

TEST_F(AccountApiTest, PathsBodiesAndDroppedReads) {
    I18n::instance().selectLanguage("it");
    const UserApi user;
    const EmailConsentApi consent;
    const MobilePushApi push;
    const LiveActivityApi live;
    const DeveloperApi developer;
    const ReleaseNotesApi notes;
    const DeveloperAppDraft draft{.name = "Bot",
                                  .description = "d",
                                  .websiteUrl = "https://x.test",
                                  .kind = ApiClientKind::public_,
                                  .redirectUris = {"http://127.0.0.1/cb"}};
    const std::vector<std::string> account{"/user/GetMe", "/user/GetProfile"};
    runCases({
        {"accept beta terms",
         [&] { return done(user.acceptBetaTerms(3)); },
         "/user/AcceptBetaTerms",
         R"({"version":3})",
         {"/user/GetMe"}},
        {"change user name", [&] { return done(user.changeUsername("Zed")); }, "/user/ChangeUsername",
         R"({"username":"Zed"})", account},
        {"delete picture", [&] { return done(user.deleteProfilePicture()); }, "/user/DeleteProfilePicture",
         nullptr, account},
        {"invite codes", [&] { return done(user.getMyInviteCodes()); }, "/user/GetMyInviteCodes", "{}"},
        {"sidebar pins", [&] { return done(user.getSidebarPins()); }, "/user/GetSidebarPins", nullptr},
        {"update pins",
         [&] {
             return done(user.updateSidebarPins({"page:home", "pin:a"}));
         },
         "/user/UpdateSidebarPins",
         R"({"screenKeys":["page:home","pin:a"]})",
         {"/user/GetSidebarPins"}},
        {"profile", [&] { return done(user.getProfile("u1")); }, "/user/GetProfile", R"({"userId":"u1"})"},
        {"get consent", [&] { return done(consent.getEmailConsent()); }, "/emailconsent/GetEmailConsent",
         nullptr},
        {"set consent: club updates", [&] { return done(consent.setEmailConsent(true, false, 4)); },
         "/emailconsent/SetEmailConsent",
         R"({"allowed":true,"clubUpdatesAllowed":true,"newsletterAllowed":false,"language":"it","noticeVersion":4})"},
        {"set consent: newsletter only", [&] { return done(consent.setEmailConsent(false, true, 4)); },
         "/emailconsent/SetEmailConsent",
         R"({"allowed":true,"clubUpdatesAllowed":false,"newsletterAllowed":true,"language":"it","noticeVersion":4})"},
        {"push settings",
         [&] { return done(push.getSettings()); },
         "/mobilepush/GetSettings",
         "{}",
         {},
         {},
         R"({"response":{"available":true,"preferences":{}}})"},
        {"set push settings",
         [&] {
             return done(push.setSettings(MobilePushSettings::fromPreferences(
                 true, ui::JsonObject{{"enabled", true}, {"unknownKey", 7}})));
         },
         "/mobilepush/SetSettings", R"({"enabled":true,"unknownKey":7})"},
        {"push match", [&] { return done(push.getMatch("m1")); }, "/mobilepush/GetMatch",
         R"({"matchId":"m1"})"},
        {"follow match", [&] { return done(push.setFollowing("m1", true)); }, "/mobilepush/SetFollowing",
         R"({"matchId":"m1","following":true})"},
        {"snapshot", [&] { return done(live.getSnapshot()); }, "/liveActivity/GetSnapshot", nullptr},
        {"country matches", [&] { return done(live.getCountryMatches("FR")); },
         "/liveActivity/GetCountryMatches", R"({"countryId":"FR"})"},
        {"ping", [&] { return done(live.ping()); }, "/liveActivity/Ping", nullptr},
        {"my apps", [&] { return done(developer.getMyApps()); }, "/developer/GetMyApps", nullptr},
        {"tokens", [&] { return done(developer.getPersonalTokens()); }, "/developer/GetPersonalTokens",
         nullptr},
        {"authorised apps", [&] { return done(developer.getAuthorizedApps()); },
         "/developer/GetAuthorizedApps", nullptr},
        {"create app", [&] { return done(developer.createApp(draft)); }, "/developer/CreateApp",
         R"({"name":"Bot","description":"d","websiteUrl":"https://x.test","kind":"Public","redirectUris":["http://127.0.0.1/cb"]})"},
        {"update app", [&] { return done(developer.updateApp("a1", draft)); }, "/developer/UpdateApp",
         R"({"apiClientId":"a1","name":"Bot","description":"d","websiteUrl":"https://x.test","redirectUris":["http://127.0.0.1/cb"]})"},
        {"delete app", [&] { return done(developer.deleteApp("a1")); }, "/developer/DeleteApp",
         R"({"apiClientId":"a1"})"},
        {"rotate secret", [&] { return done(developer.rotateAppSecret("a1")); }, "/developer/RotateAppSecret",
         R"({"apiClientId":"a1"})"},
        {"create token without expiry",
         [&] {
             return done(
                 developer.createPersonalToken("t", {ApiScope::team, ApiScope::public_}, std::nullopt));
         },
         "/developer/CreatePersonalToken", R"({"name":"t","scopes":["Team","Public"]})"},
        {"create token with expiry",
         [&] { return done(developer.createPersonalToken("t", {ApiScope::market}, 30)); },
         "/developer/CreatePersonalToken", R"({"name":"t","scopes":["Market"],"expiresInDays":30})"},
        {"revoke token", [&] { return done(developer.revokePersonalToken("k1")); },
         "/developer/RevokePersonalToken", R"({"tokenId":"k1"})"},
        {"revoke authorised app", [&] { return done(developer.revokeAuthorizedApp("a2")); },
         "/developer/RevokeAuthorizedApp", R"({"apiClientId":"a2"})"},
        {"authorisation prompt", [&] { return done(developer.getAuthorizationPrompt(authorizeRequest())); },
         "/developer/GetAuthorizationPrompt",
         R"({"clientId":"c1","redirectUri":"http://127.0.0.1:9/cb","responseType":"code","state":"st","codeChallenge":"ch","codeChallengeMethod":"S256"})"},
        {"deny authorisation", [&] { return done(developer.denyAuthorization(authorizeRequest())); },
         "/developer/DenyAuthorization",
         R"({"clientId":"c1","redirectUri":"http://127.0.0.1:9/cb","responseType":"code","state":"st","codeChallenge":"ch","codeChallengeMethod":"S256"})"},
        {"unseen note", [&] { return done(notes.getUnseen()); }, "/releasenote/GetUnseen", "{}"},
        {"one note", [&] { return done(notes.getReleaseNote("1.2")); }, "/public/GetReleaseNote",
         R"({"version":"1.2"})"},
        {"notes page", [&] { return done(notes.getReleaseNotes(20)); }, "/public/GetReleaseNotes",
         R"({"offset":0,"size":20})"},
        {"mark note seen", [&] { return done(notes.markSeen("n1")); }, "/releasenote/MarkSeen",
         R"({"releaseNoteId":"n1"})"},
    });
    I18n::instance().selectLanguage("en");
}

TEST_F(AccountApiTest, ListRepliesOfTheWrongShapeGiveEmptyLists) {
    const UserApi user;
    answer(200, R"({"response":{"pins":[{"screenKey":"page:home"},3,{"screenKey":""},{"other":1}]}})");
    EXPECT_EQ(await(user.getSidebarPins()), (std::vector<std::string>{"page:home"}));
    answer(200, R"({"response":{"invites":[]}})");
    EXPECT_TRUE(await(user.getMyInviteCodes()).empty());
    answer(200, R"({"response":[{"code":"A"}]})");  // the codes must sit under "codes"
    EXPECT_TRUE(await(user.getMyInviteCodes()).empty());
    answer(200, R"({"response":{"codes":[{"code":"A","invitee":null},{"code":"B"}]}})");
    const auto codes = await(user.getMyInviteCodes());
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1].code(), "B");

    const DeveloperApi developer;
    answer(200, R"({"response":{"apps":[{"id":"a","scopes":["Market","Bogus","Public","Market"]}]}})");
    const auto authorised = await(developer.getAuthorizedApps());
    ASSERT_EQ(authorised.size(), 1u);
    EXPECT_EQ(authorised[0].scopes(), (std::vector<ApiScope>{ApiScope::public_, ApiScope::market}));
    answer(200, R"({"response":{}})");
    EXPECT_TRUE(await(developer.getPersonalTokens()).empty());
    EXPECT_EQ(await(developer.rotateAppSecret("a1")), "");

    const ReleaseNotesApi notes;
    for (const char* reply :
         {R"({"response":{"note":null}})", R"({"response":[1]})", R"({"response":null})"}) {
        answer(200, reply);
        EXPECT_FALSE(await(notes.getUnseen()).has_value()) << reply;
    }
    answer(200, R"({"response":{"notes":[{"id":"n1"},{"id":"n2"}]}})");
    EXPECT_EQ(await(notes.getReleaseNotes(20)).total(), 2);  // no total: the notes read
}

TEST_F(AccountApiTest, ReadsAreSharedWhileInFlightButNeverHeld) {
    const UserApi user;
    hold();
    auto first = user.getProfile("u1");
    auto second = user.getProfile("u1");
    auto other = user.getProfile("u2");
    flush();
    EXPECT_EQ(http->requestCount(), 2u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{"id":"x"}})");
    EXPECT_EQ(await(first).id(), "x");
    EXPECT_EQ(await(second).id(), "x");
    await(other);
    answer(200, R"({"response":{"id":"y"}})");
    EXPECT_EQ(await(user.getProfile("u1")).id(), "y");
    EXPECT_EQ(http->requestCount(), 3u);

    // The profile read tries once more after a transient failure.
    http->setResponder([n = 0](const ui::HttpRequest&) mutable {
        return std::optional<ui::HttpResponse>(
            ++n == 1 ? ui::HttpResponse{.status = 503, .bytes = ""}
                     : ui::HttpResponse{.status = 200, .bytes = R"({"response":{"id":"z"}})"});
    });
    auto retried = user.getProfile("u3");
    flush();
    clock.advance(ui::milliseconds(750));
    EXPECT_EQ(await(retried).id(), "z");

    // The snapshot is never shared.
    hold();
    const LiveActivityApi live;
    auto a = live.getSnapshot();
    auto b = live.getSnapshot();
    flush();
    EXPECT_EQ(http->pending().size(), 2u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{"onlineCount":3}})");
    EXPECT_EQ(await(a).onlineCount(), JsNum(3));
    await(b);
}

TEST_F(AccountApiTest, PushCallsFailOnRepliesOfTheWrongShape) {
    const MobilePushApi push;
    answer(200, R"({"response":{"available":"yes","preferences":{}}})");
    const auto settings = await(push.getSettings());
    EXPECT_FALSE(settings.available());
    EXPECT_FALSE(settings.isEnabled());
    answer(200, R"({"response":{"available":true}})");
    EXPECT_NE(failureOf(push.getSettings()), nullptr);
    answer(200, R"({"response":[1]})");
    EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(push.getMatch("m"))), nullptr);
}

// New credentials and the authorisation code travel only to the caller: neither request details nor
// logs hold the bodies, and nothing is cached.
TEST_F(AccountApiTest, CredentialsNeverReachDetailsLogsOrTheCache) {
    ui::DebugLogCapture log;
    const DeveloperApi developer;
    const DeveloperAppDraft draft{.name = "Bot", .kind = ApiClientKind::confidential};
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
        const char* secret;
    };
    const std::vector<Case> cases{
        {"create app", [&] { return done(developer.createApp(draft)); }, "SECRET-APP"},
        {"rotate secret", [&] { return done(developer.rotateAppSecret("a1")); }, "SECRET-ROTATED"},
        {"create token", [&] { return done(developer.createPersonalToken("t", {}, std::nullopt)); },
         "SECRET-TOKEN"},
        {"approve", [&] { return done(developer.approveAuthorization(authorizeRequest())); }, "SECRET-CODE"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string secret = row.secret;
        // A success carries the secret to the caller only.
        answer(200, R"({"response":{"clientSecret":")" + secret + R"(","token":")" + secret +
                        R"(","redirectUrl":"http://127.0.0.1:9/cb?code=)" + secret + R"("}})");
        await(row.call());
        EXPECT_EQ(reads().heldCount(), 0u);
        // A failure whose reply echoes it keeps both bodies out of the details and the log line.
        answer(500, R"({"error":{"code":"Boom","description":"x"},"echo":")" + secret + R"("})");
        const auto error = failureOf(row.call());
        const auto details = apiErrorDetailsOf(error);
        ASSERT_TRUE(details.has_value());
        EXPECT_FALSE(details->requestBody.has_value());
        EXPECT_FALSE(details->responseBody.has_value());
        reportReadFailure("developer", error);
        EXPECT_EQ(describeApiFailure(error).find(secret), std::string::npos);
        EXPECT_FALSE(log.contains(secret));
    }
    EXPECT_TRUE(log.contains("[read] developer failed"));

    // The approval redirect is handed over as it came.
    answer(200, R"({"response":{"redirectUrl":"http://127.0.0.1:9/cb?code=c"}})");
    EXPECT_EQ(await(developer.approveAuthorization(authorizeRequest())), "http://127.0.0.1:9/cb?code=c");
    answer(200, R"({"response":{"clientSecret":""}})");
    EXPECT_FALSE(await(developer.createApp(draft)).clientSecret().has_value());
}

}  // namespace
}  // namespace hv::testing
