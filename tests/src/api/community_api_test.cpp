// Scrimmages, the press room, fan surveys, chat, proposals, private leagues, cheat reports and the
// game's staff.

#include <gtest/gtest.h>

#include "src/api/chat_api.h"
#include "src/api/cheat_report_api.h"
#include "src/api/fan_survey_api.h"
#include "src/api/game_staff_api.h"
#include "src/api/hq_activity_api.h"
#include "src/api/press_api.h"
#include "src/api/private_leagues_api.h"
#include "src/api/proposal_api.h"
#include "src/api/read_failures.h"
#include "src/api/retry_on_server_busy.h"
#include "src/api/scrimmage_api.h"
#include "src/i18n/translate.h"
#include "tests/src/api/endpoint_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

using ui::Json;

class CommunityApiTest : public EndpointFixture {
protected:
    CommunityApiTest() {
        record(onPrivateLeaguesChanged([this] { events.push_back("private-leagues"); }));
    }
};

TEST_F(CommunityApiTest, PathsBodiesDroppedReadsAndNotices) {
    const ScrimmageApi scrimmages;
    const HqActivityApi hq;
    const PressApi press;
    const FanSurveyApi fans;
    const ChatApi chat;
    const ChatRoomApi rooms;
    const ProposalApi proposals;
    const PrivateLeaguesApi leagues;
    const CheatReportApi cheats;
    const GameStaffApi gameStaff;
    const auto search =
        FindScrimmageInput({.teamId = "t", .rank = FindScrimmageInputRank({.min = JsNum(1)})});
    const auto dated =
        FindScrimmageInput({.teamId = "t", .arena = "Home", .gameDate = "2026-01-02", .countries = {{"FR"}}});
    const std::vector<std::string> schedule{"/team/GetCalendar", "/team/GetSchedule"};
    const std::vector<std::string> posts{"/press/GetPost", "/press/GetTeamPosts"};
    const ChatRoom room = ChatRoom::direct("c1");
    const ui::JsonObject settings{{"name", "L"}, {"teamCount", 8}};
    const std::vector<std::string> myLeagues{"/competition/GetMyPrivateLeagues"};
    runCases({
        {"quick scrimmage", [&] { return done(scrimmages.quickScrimmage(search)); },
         "/scrimmage/QuickScrimmage",
         R"({"teamId":"t","arena":"Either","rank":{"min":1,"max":null},"countries":null})", schedule},
        {"bulk scrimmage", [&] { return done(scrimmages.bulkScrimmage(dated)); }, "/scrimmage/BulkScrimmage",
         R"({"teamId":"t","arena":"Home","rank":{"min":null,"max":null},"countries":["FR"],"gameDate":"2026-01-02"})",
         schedule},
        {"booking weeks", [&] { return done(scrimmages.getBookingWeeks("t")); }, "/scrimmage/GetBookingWeeks",
         R"({"teamId":"t"})"},
        {"offers", [&] { return done(scrimmages.getOffers("t")); }, "/scrimmage/GetOffers",
         R"({"teamId":"t","id":"t"})"},
        {"play time", [&] { return done(scrimmages.getScrimmagePlayTime()); },
         "/scrimmage/GetScrimmagePlayTime", nullptr},
        {"pickup tokens", [&] { return done(scrimmages.getPickupTokens()); }, "/scrimmage/GetPickupTokens",
         nullptr},
        {"bot pickup",
         [&] {
             return done(scrimmages.scheduleBotPickup(
                 ScheduleBotPickupInput({.teamId = "t", .scheduledAt = "2026-01-02T18:00:00.000Z"})));
         },
         "/scrimmage/ScheduleBotPickup",
         R"({"teamId":"t","difficulty":"Easy","arenaType":"Neutral","scheduledAt":"2026-01-02T18:00:00.000Z"})",
         schedule},
        {"pickup at home is away for the opponent",
         [&] {
             return done(scrimmages.sendPickup(SendPickupInput(
                 {.teamId = "t", .opponentId = "o", .arenaType = "Home", .scheduledAt = "s"})));
         },
         "/scrimmage/SendPickup", R"({"teamId":"t","opponentId":"o","arenaType":"Away","scheduledAt":"s"})"},
        {"pickup elsewhere is neutral",
         [&] {
             return done(scrimmages.sendPickup(SendPickupInput(
                 {.teamId = "t", .opponentId = "o", .arenaType = "Mars", .scheduledAt = "s"})));
         },
         "/scrimmage/SendPickup",
         R"({"teamId":"t","opponentId":"o","arenaType":"Neutral","scheduledAt":"s"})"},
        {"scrimmage offer",
         [&] {
             return done(scrimmages.sendScrimmage(SendScrimmageInput(
                 {.teamId = "t", .opponentTeamId = "o", .isHome = true, .arenaTeamId = "t"})));
         },
         "/scrimmage/SendScrimmage",
         R"({"teamId":"t","opponentTeamId":"o","isHome":true,"arenaTeamId":"t"})"},
        {"accept scrimmage", [&] { return done(scrimmages.acceptScrimmage("t", "f")); },
         "/scrimmage/AcceptScrimmage", R"({"teamId":"t","offerId":"f"})", schedule},
        {"accept pickup", [&] { return done(scrimmages.acceptPickup("t", "f")); }, "/scrimmage/AcceptPickup",
         R"({"teamId":"t","offerId":"f"})", schedule},
        {"delete offer", [&] { return done(scrimmages.deleteOffer("t", "f")); }, "/scrimmage/DeleteOffer",
         R"({"teamId":"t","offerId":"f"})", schedule},
        {"friendly",
         [&] {
             return done(scrimmages.getFriendlyEligibility(
                 FriendlyEligibilityInput({.teamId = "t", .opponentTeamId = "o"})));
         },
         "/scrimmage/GetFriendlyEligibility", R"({"teamId":"t","opponentTeamId":"o","arenaTeamId":null})"},
        {"hq overview", [&] { return done(hq.getOverview("t")); }, "/scrimmage/GetOverview",
         R"({"teamId":"t","id":"t"})"},
        {"team posts", [&] { return done(press.getTeamPosts("t")); }, "/press/GetTeamPosts",
         R"({"teamId":"t","lastPostId":null})"},
        {"post", [&] { return done(press.getPost("p")); }, "/press/GetPost", R"({"postId":"p"})"},
        {"comments", [&] { return done(press.getComments("p", std::nullopt)); }, "/press/GetComments",
         R"({"postId":"p","afterId":null})"},
        {"create post", [&] { return done(press.createPost("t", "T", "x")); }, "/press/CreatePost",
         R"({"teamId":"t","title":"T","text":"x"})", posts},
        {"edit post", [&] { return done(press.editPost("p", "T", "x")); }, "/press/EditPost",
         R"({"postId":"p","title":"T","text":"x"})", posts},
        {"delete post", [&] { return done(press.deletePost("p")); }, "/press/DeletePost", R"({"postId":"p"})",
         posts},
        {"comment",
         [&] { return done(press.sendComment("p", " hi ")); },
         "/press/SendComment",
         R"({"replyTo":"p","text":" hi "})",
         {"/press/GetComments"}},
        {"edit comment",
         [&] { return done(press.editComment("c", "x")); },
         "/press/EditComment",
         R"({"commentId":"c","text":"x"})",
         {"/press/GetComments"}},
        {"delete comment",
         [&] { return done(press.deleteComment("c")); },
         "/press/DeleteComment",
         R"({"commentId":"c"})",
         {"/press/GetComments"}},
        {"fan survey", [&] { return done(fans.getFanSurvey("t")); }, "/fansurvey/GetFanSurvey",
         R"({"teamId":"t"})"},
        {"unread", [&] { return done(chat.hasUnreadMessages()); }, "/chat/HasUnreadMessages", nullptr},
        {"mark read", [&] { return done(chat.markRead(room, "m")); }, "/chat/MarkRead",
         R"({"chatType":"Direct","conversationId":"c1","messageId":"m"})"},
        {"directs", [&] { return done(chat.getDirects()); }, "/chat/GetDirects", nullptr},
        {"messages", [&] { return done(rooms.getMessages(room)); }, "/chat/GetMessages",
         R"({"chatType":"Direct","conversationId":"c1","before":null,"limit":null})"},
        {"older messages", [&] { return done(rooms.getMessages(room, "m9", 50)); }, "/chat/GetMessages",
         R"({"chatType":"Direct","conversationId":"c1","before":"m9","limit":50})"},
        {"message", [&] { return done(rooms.getMessage(room, "m")); }, "/chat/GetMessage",
         R"({"chatType":"Direct","conversationId":"c1","messageId":"m"})"},
        {"references",
         [&] {
             return done(rooms.getReferences({{"Player", "p"}}));
         },
         "/chat/GetReferences", R"({"references":[{"type":"Player","id":"p"}]})"},
        {"report message", [&] { return done(rooms.reportMessage(room, "m", "Abuse", std::nullopt)); },
         "/chat/ReportMessage",
         R"({"chatType":"Direct","conversationId":"c1","messageId":"m","reason":"Abuse","note":null})"},
        {"direct", [&] { return done(rooms.createDirect("u")); }, "/chat/CreateDirect", R"({"userId":"u"})"},
        {"proposals", [&] { return done(proposals.getProposals()); }, "/proposal/GetProposals", "{}"},
        {"proposal", [&] { return done(proposals.getProposal("p")); }, "/proposal/GetProposal",
         R"({"proposalId":"p"})"},
        {"vote",
         [&] { return done(proposals.castProposalVote("p", "o")); },
         "/proposal/CastProposalVote",
         R"({"proposalId":"p","proposalOptionId":"o"})",
         {"/proposal/GetProposal", "/proposal/GetProposals"}},
        {"dismiss",
         [&] { return done(proposals.dismissProposal("p")); },
         "/proposal/DismissProposal",
         R"({"proposalId":"p"})",
         {"/proposal/GetProposals"}},
        {"league", [&] { return done(leagues.getPrivateLeague("c")); }, "/privateleague/GetPrivateLeague",
         R"({"competitionId":"c"})"},
        {"league by code", [&] { return done(leagues.getPrivateLeagueByCode("JOIN")); },
         "/privateleague/GetPrivateLeagueByCode", R"({"joinCode":"JOIN"})"},
        {"invites", [&] { return done(leagues.getMyPrivateLeagueInvites()); },
         "/privateleague/GetMyPrivateLeagueInvites", nullptr},
        {"create league",
         [&] { return done(leagues.createPrivateLeague("t", settings)); },
         "/privateleague/CreatePrivateLeague",
         R"({"teamId":"t","name":"L","teamCount":8})",
         myLeagues,
         {"private-leagues"}},
        {"clone league",
         [&] { return done(leagues.clonePrivateLeague("c")); },
         "/privateleague/ClonePrivateLeague",
         R"({"competitionId":"c"})",
         myLeagues,
         {"private-leagues"}},
        {"update league",
         [&] { return done(leagues.updatePrivateLeague("c", settings)); },
         "/privateleague/UpdatePrivateLeague",
         R"({"competitionId":"c","name":"L","teamCount":8})",
         myLeagues,
         {"private-leagues"}},
        {"invite",
         [&] { return done(leagues.inviteToPrivateLeague("c", "t2", std::nullopt)); },
         "/privateleague/InviteToPrivateLeague",
         R"({"competitionId":"c","invitedTeamId":"t2","invitedUserId":null})",
         myLeagues,
         {"private-leagues"}},
        {"remove member",
         [&] { return done(leagues.removePrivateLeagueMember("c", "t2")); },
         "/privateleague/RemovePrivateLeagueMember",
         R"({"competitionId":"c","teamId":"t2"})",
         myLeagues,
         {"private-leagues"}},
        {"revoke invite",
         [&] { return done(leagues.revokePrivateLeagueInvite("c", "t2")); },
         "/privateleague/RevokePrivateLeagueInvite",
         R"({"competitionId":"c","teamId":"t2"})",
         myLeagues,
         {"private-leagues"}},
        {"answer invite",
         [&] { return done(leagues.answerPrivateLeagueInvite("c", "t", true)); },
         "/privateleague/AnswerPrivateLeagueInvite",
         R"({"competitionId":"c","teamId":"t","accept":true})",
         myLeagues,
         {"private-leagues"}},
        {"join",
         [&] { return done(leagues.joinPrivateLeague("JOIN", "t")); },
         "/privateleague/JoinPrivateLeague",
         R"({"joinCode":"JOIN","teamId":"t"})",
         myLeagues,
         {"private-leagues"}},
        {"start",
         [&] { return done(leagues.startPrivateLeague("c")); },
         "/privateleague/StartPrivateLeague",
         R"({"competitionId":"c"})",
         myLeagues,
         {"private-leagues"}},
        {"leave",
         [&] { return done(leagues.leavePrivateLeague("c", "t")); },
         "/privateleague/LeavePrivateLeague",
         R"({"competitionId":"c","teamId":"t"})",
         myLeagues,
         {"private-leagues"}},
        {"disband",
         [&] { return done(leagues.disbandPrivateLeague("c")); },
         "/privateleague/DisbandPrivateLeague",
         R"({"competitionId":"c"})",
         myLeagues,
         {"private-leagues"}},
        {"cheat summary", [&] { return done(cheats.getSummary()); }, "/cheatreport/GetSummary", "{}"},
        {"cheat report", [&] { return done(cheats.submit("Multi", "two accounts")); }, "/cheatreport/Submit",
         R"({"userId":null,"teamId":null,"category":"Multi","text":"two accounts","evidenceLinks":[]})"},
        {"game staff", [&] { return done(gameStaff.getStaff()); }, "/gamestaff/GetStaff", "{}"},
    });
}

TEST_F(CommunityApiTest, ReplyRules) {
    struct Case {
        const char* reply;
        std::int64_t booked;
    };
    const ScrimmageApi scrimmages;
    for (const Case& row : {Case{"3", 3}, Case{R"("3")", 3}, Case{"true", 0}, Case{"null", 0}}) {
        answer(200, std::string(R"({"response":)") + row.reply + "}");
        EXPECT_EQ(await(scrimmages.bulkScrimmage(FindScrimmageInput())).toInt(), row.booked) << row.reply;
    }
    answer(200, R"({"response":[{"weekStart":"x"}]})");
    EXPECT_TRUE(await(scrimmages.getBookingWeeks("t")).empty());  // the weeks must sit under "weeks"
    answer(200, R"({"response":{"weeks":[{},{}]}})");
    EXPECT_EQ(await(scrimmages.getBookingWeeks("t")).size(), 2u);
    answer(200, R"({"response":{"matchId":""}})");
    EXPECT_FALSE(await(HqActivityApi().getOverview("t")).has_value());

    const PressApi press;
    answer(200, R"({"response":null})");
    EXPECT_EQ(await(press.createPost("t", "T", "x")), "");
    answer(200, R"({"response":"p9"})");
    EXPECT_EQ(await(press.createPost("t", "T", "x")), "p9");
    const FanSurveyApi fans;
    for (const char* reply : {"null", "[1]"}) {
        answer(200, std::string(R"({"response":)") + reply + "}");
        EXPECT_FALSE(await(fans.getFanSurvey("t")).has_value()) << reply;
    }
    const ChatApi chat;
    for (const char* reply : {R"("true")", "1", "null"}) {
        answer(200, std::string(R"({"response":)") + reply + "}");
        EXPECT_FALSE(await(chat.hasUnreadMessages())) << reply;
    }
    answer(200, R"({"response":true})");
    EXPECT_TRUE(await(chat.hasUnreadMessages()));
    answer(200, R"({"response":[{"id":"d1"}]})");
    EXPECT_EQ(await(chat.getDirects()).front().direct()["id"], Json("d1"));
    answer(200, R"({"response":42})");
    EXPECT_EQ(await(ChatRoomApi().createDirect("u")), "42");
}

TEST_F(CommunityApiTest, PressTextsAreCheckedBeforeAnythingIsSent) {
    const PressApi press;
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
        const char* key;  // nullptr: accepted
        std::size_t max;
    };
    const std::string spaces = " \t\n\u00a0\u3000\ufeff";
    const std::string longest = spaces + std::string(4000, 'a') + spaces;
    const std::string tooLong(4001, 'a');
    std::string astralText;  // 2000 characters outside the basic plane: 4000 UTF-16 units
    for (int i = 0; i < 2000; ++i) astralText += "\U0001F3C0";
    const std::vector<Case> cases{
        {"4000 characters within spaces", [&] { return done(press.sendComment("p", longest)); }, nullptr, 0},
        {"4001 characters", [&] { return done(press.sendComment("p", tooLong)); },
         "team.pressCommentLengthError", 4000},
        {"4000 UTF-16 units", [&] { return done(press.sendComment("p", astralText)); }, nullptr, 0},
        {"4002 UTF-16 units", [&] { return done(press.editComment("c", astralText + "\U0001F3C0")); },
         "team.pressCommentLengthError", 4000},
        {"a title of spaces", [&] { return done(press.createPost("t", spaces, "x")); },
         "team.pressTitleLengthError", 100},
        {"the title is checked first", [&] { return done(press.editPost("p", std::string(101, 't'), "")); },
         "team.pressTitleLengthError", 100},
        {"an empty post", [&] { return done(press.createPost("t", "T", "  ")); }, "team.pressPostLengthError",
         4000},
    };
    answer(200, R"({"response":null})");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto before = http->requestCount();
        auto call = row.call();
        if (row.key == nullptr) {
            await(call);
            EXPECT_EQ(http->requestCount(), before + 1);
            continue;
        }
        const auto* error = errorAs<PressLengthError>(failureOf(call));
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message(), translate(row.key, {{"max", std::to_string(row.max)}}));
        EXPECT_EQ(http->requestCount(), before);
    }
    EXPECT_EQ(Json::parse(lastBody())["text"].asString(), astralText);  // sent as given
}

TEST_F(CommunityApiTest, BusyServersAreRetriedWithGrowingWaits) {
    struct Reply {
        int status;
        const char* body;
    };
    const auto serve = [&](std::vector<Reply> replies) {
        auto times = std::make_shared<std::vector<std::int64_t>>();
        http->setResponder([this, replies, times](const ui::HttpRequest&) -> std::optional<ui::HttpResponse> {
            const Reply& reply = replies[std::min(times->size(), replies.size() - 1)];
            times->push_back(clock.nowMs());
            return ui::HttpResponse{.status = reply.status, .bytes = reply.body};
        });
        return times;
    };
    const ScrimmageApi scrimmages;
    seedProbes();
    auto times = serve({{503, R"({"error":{"code":"GameServerUnavailable","retryInMilliseconds":1000}})"},
                        {400, R"({"error":{"code":"Retry"}})"},
                        {200, R"({"response":null})"}});
    auto booked = scrimmages.quickScrimmage(FindScrimmageInput());
    flush();
    clock.advance(ui::milliseconds(999));
    EXPECT_EQ(times->size(), 1u);
    EXPECT_TRUE(droppedProbes().empty());  // nothing dropped before the booking succeeded
    clock.advance(ui::milliseconds(1));
    clock.advance(ui::milliseconds(400));  // the second wait: 2 × the 200 ms fallback
    await(booked);
    ASSERT_EQ(times->size(), 3u);
    EXPECT_EQ((*times)[1] - (*times)[0], 1000);
    EXPECT_EQ((*times)[2] - (*times)[1], 400);
    EXPECT_EQ(droppedProbes(), (std::vector<std::string>{"/team/GetCalendar", "/team/GetSchedule"}));

    // five retries at most; other failures at once; a huge server delay is capped at 30 s a step
    times = serve({{400, R"({"error":{"code":"Retry","retryInMilliseconds":100}})"}});
    auto exhausted = ChatApi().getDirects();
    flush();
    clock.advance(ui::seconds(2));
    EXPECT_TRUE(hasApiErrorCode(failureOf(exhausted), "Retry"));
    EXPECT_EQ(times->size(), 6u);
    times = serve({{400, R"({"error":{"code":"Nope"}})"}});
    EXPECT_TRUE(hasApiErrorCode(failureOf(ChatApi().hasUnreadMessages()), "Nope"));
    EXPECT_EQ(times->size(), 1u);
    EXPECT_EQ(serverBusyDelayMs(std::make_exception_ptr(ApiError("Retry", "", 503, 86'400'000)), 2, 200),
              60'000);
    EXPECT_EQ(serverBusyDelayMs(std::make_exception_ptr(ApiError("Retry", "", 503, -5)), 1, 200), 0);
    EXPECT_FALSE(serverBusyDelayMs(std::make_exception_ptr(ApiNetworkError()), 1, 200).has_value());
}

// Whoever holds a join code can join the league: it never reaches request details or logs.
TEST_F(CommunityApiTest, JoinCodesStayOutOfDetailsAndLogs) {
    ui::DebugLogCapture log;
    const PrivateLeaguesApi leagues;
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
    };
    const std::vector<Case> cases{
        {"join", [&] { return done(leagues.joinPrivateLeague("SECRET-JOIN", "t")); }},
        {"look up", [&] { return done(leagues.getPrivateLeagueByCode("SECRET-JOIN")); }},
        {"create (the reply holds the code)", [&] { return done(leagues.createPrivateLeague("t", {})); }},
        {"clone (the reply holds the code)", [&] { return done(leagues.clonePrivateLeague("c")); }},
        {"read a league (the reply holds the code)", [&] { return done(leagues.getPrivateLeague("c")); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        answer(409, R"({"error":{"code":"LeagueFull","description":"full"},"joinCode":"SECRET-JOIN"})");
        const auto error = failureOf(row.call());
        const auto details = apiErrorDetailsOf(error);
        ASSERT_TRUE(details.has_value());
        EXPECT_FALSE(details->requestBody.has_value());
        EXPECT_FALSE(details->responseBody.has_value());
        reportReadFailure("private league", error);
        EXPECT_FALSE(log.contains("SECRET-JOIN"));
    }
    // the other league calls keep their details
    answer(409, R"({"error":{"code":"LeagueFull"}})");
    const auto details = apiErrorDetailsOf(failureOf(leagues.startPrivateLeague("c")));
    EXPECT_EQ(details->requestBody, R"({"competitionId":"c"})");
}

}  // namespace
}  // namespace hv::testing
