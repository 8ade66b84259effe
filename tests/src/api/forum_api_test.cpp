// The forum and the federations.

#include "src/api/forum_api.h"

#include <gtest/gtest.h>

#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class ForumApiTest : public EndpointFixture {
protected:
    const std::vector<std::string> forumWrite{"/forum/GetBoard",
                                              "/forum/GetBoardModerators",
                                              "/forum/GetHome",
                                              "/forum/GetHomeActivity",
                                              "/forum/GetHomeBoards",
                                              "/forum/GetThread",
                                              "/forum/GetThreadReferences",
                                              "/forum/ListBoards"};
    const std::vector<std::string> federationWrite{
        "/federation/GetFederation",   "/federation/GetMembers", "/federation/GetMyFederations",
        "/federation/ListFederations", "/forum/GetHome",         "/forum/GetHomeActivity",
        "/forum/GetHomeBoards"};
    const std::vector<std::string> guideWrite{"/forum/GetGuide", "/forum/GetGuideQueue",
                                              "/forum/GetRelatedGuides", "/forum/ListGuides"};
};

TEST_F(ForumApiTest, PathsBodiesAndDroppedReads) {
    const ForumApi forum;
    // "/forum/GetBoard" is a prefix of "/forum/GetBoardModerators": a forum write drops both
    std::vector<std::string> reportWrite = forumWrite;
    reportWrite.push_back("/forum/GetReports");
    std::vector<std::string> boardWrite = federationWrite;
    boardWrite.insert(boardWrite.end(), {"/forum/GetBoard", "/forum/GetBoardModerators", "/forum/GetThread",
                                         "/forum/GetThreadReferences", "/forum/ListBoards"});
    std::vector<std::string> guideAndHome = guideWrite;
    guideAndHome.insert(guideAndHome.end(),
                        {"/forum/GetHome", "/forum/GetHomeActivity", "/forum/GetHomeBoards"});
    runCases({
        {"home", [&] { return done(forum.getHome()); }, "/forum/GetHome", "{}"},
        {"home boards", [&] { return done(forum.getHomeBoards()); }, "/forum/GetHomeBoards", "{}"},
        {"home activity", [&] { return done(forum.getHomeActivity()); }, "/forum/GetHomeActivity", "{}"},
        {"boards", [&] { return done(forum.listBoards()); }, "/forum/ListBoards",
         R"({"kind":"Country","countryId":null,"offset":0,"size":200})"},
        {"board", [&] { return done(forum.getBoard("b")); }, "/forum/GetBoard",
         R"({"boardId":"b","page":1,"archived":false,"filter":"All"})"},
        {"moderators", [&] { return done(forum.getBoardModerators("b")); }, "/forum/GetBoardModerators",
         R"({"boardId":"b"})"},
        {"moderation log", [&] { return done(forum.getModerationLog(std::nullopt)); },
         "/forum/GetModerationLog", R"({"boardId":null,"offset":0})"},
        {"reports", [&] { return done(forum.getReports()); }, "/forum/GetReports",
         R"({"status":"Open","offset":0})"},
        {"guide", [&] { return done(forum.getGuide("g")); }, "/forum/GetGuide", R"({"guideId":"g"})"},
        {"guide queue", [&] { return done(forum.getGuideQueue("Pending")); }, "/forum/GetGuideQueue",
         R"({"state":"Pending","offset":0})"},
        {"guides", [&] { return done(forum.listGuides("Tactics")); }, "/forum/ListGuides",
         R"({"topic":"Tactics","validity":null,"level":null,"language":null,"preferredLanguage":null,"featuredOnly":false,"query":null,"offset":0})"},
        {"guides in a language",
         [&] { return done(forum.listGuides("Arena", {.language = "it", .query = "seats"})); },
         "/forum/ListGuides",
         R"({"topic":"Arena","validity":null,"level":null,"language":"it","preferredLanguage":null,"featuredOnly":false,"query":"seats","offset":0})"},
        {"federations", [&] { return done(forum.listFederations("x")); }, "/federation/ListFederations",
         R"({"query":"x","countryId":null,"offset":0})"},
        {"my federations", [&] { return done(forum.getMyFederations()); }, "/federation/GetMyFederations",
         "{}"},
        {"federation", [&] { return done(forum.getFederation("f")); }, "/federation/GetFederation",
         R"({"federationId":"f"})"},
        {"members", [&] { return done(forum.getFederationMembers("f", "Active")); }, "/federation/GetMembers",
         R"({"federationId":"f","status":"Active","offset":0})"},
        {"references", [&] { return done(forum.getThreadReferences("th", 2)); }, "/forum/GetThreadReferences",
         R"({"threadId":"th","page":2})"},
        {"attachment image", [&] { return done(forum.getAttachmentImage("a")); }, "/forum/GetAttachmentImage",
         R"({"attachmentId":"a"})"},
        {"thread",
         [&] { return done(forum.getThread("th", false, 3, std::nullopt)); },
         "/forum/GetThread",
         R"({"threadId":"th","page":3,"postNumber":null,"firstUnread":false,"includeReferences":false})",
         {"/forum/GetBoard", "/forum/GetBoardModerators", "/forum/GetHome", "/forum/GetHomeActivity",
          "/forum/GetHomeBoards"}},
        {"search", [&] { return done(forum.search("q", "b", std::nullopt, 20)); }, "/forum/Search",
         R"({"query":"q","boardId":"b","threadId":null,"offset":20})"},
        {"saved posts", [&] { return done(forum.getSavedPosts(0)); }, "/forum/GetSavedPosts",
         R"({"offset":0})"},
        {"post context", [&] { return done(forum.getPostContext("th", "p")); }, "/forum/GetPostContext",
         R"({"threadId":"th","replyToPostId":"p","postNumber":null,"offset":0})"},
        {"react", [&] { return done(forum.react("p", "Like")); }, "/forum/React",
         R"({"postId":"p","kind":"Like"})"},
        {"mentions", [&] { return done(forum.suggestMentions("an", std::nullopt)); },
         "/forum/SuggestMentions", R"({"prefix":"an","threadId":null})"},
        {"typing", [&] { return done(forum.sendTyping("th")); }, "/forum/SendTyping", R"({"threadId":"th"})"},
        {"report", [&] { return done(forum.reportPost("p", "Spam", std::nullopt)); }, "/forum/ReportPost",
         R"({"postId":"p","reason":"Spam","note":null})"},
        {"match thread", [&] { return done(forum.openMatchThread("m")); }, "/forum/OpenMatchThread",
         R"({"matchId":"m"})"},
        {"scope board", [&] { return done(forum.openScopeBoard("Team", std::nullopt, std::nullopt, "t")); },
         "/forum/OpenScopeBoard", R"({"kind":"Team","countryId":null,"competitionId":null,"teamId":"t"})"},
        {"save guide",
         [&] { return done(forum.saveGuide("th", "T", "S", "en", {"Arena"}, "Basic", "Current", false)); },
         "/forum/SaveGuide",
         R"({"threadId":"th","title":"T","summary":"S","language":"en","topics":["Arena"],"level":"Basic","validity":"Current","isFeatured":false,"submit":true})",
         // "/forum/GetGuide" also covers "/forum/GetGuideQueue"
         {"/forum/GetGuide", "/forum/GetGuideQueue", "/forum/GetRelatedGuides", "/forum/GetThread",
          "/forum/GetThreadReferences", "/forum/ListGuides"}},
        {"guide edits",
         [&] {
             return done(forum.saveGuideEdits(Json::object({{"guideId", "g"}, {"submit", false}})));
         },
         "/forum/SaveGuide", R"({"guideId":"g","submit":false})", guideAndHome},
        {"guide credit", [&] { return done(forum.setGuideCredit("g", true, false)); },
         "/forum/SetGuideCredit", R"({"guideId":"g","hideName":true,"withdraw":false})", guideWrite},
        {"guide state", [&] { return done(forum.setGuideState("g", "Archived")); }, "/forum/SetGuideState",
         R"({"guideId":"g","state":"Archived"})", guideWrite},
        {"approve guide", [&] { return done(forum.approveGuide("g")); }, "/forum/ApproveGuide",
         R"({"guideId":"g"})", guideWrite},
        {"board moderator",
         [&] { return done(forum.setBoardModerator("b", "ann", true)); },
         "/forum/SetBoardModerator",
         R"({"boardId":"b","username":"ann","moderator":true})",
         {"/forum/GetBoard", "/forum/GetBoardModerators", "/forum/GetThread", "/forum/GetThreadReferences"}},
        {"new thread", [&] { return done(forum.createThread("b", "T", "x", nullptr)); },
         "/forum/CreateThread", R"({"boardId":"b","title":"T","text":"x","poll":null})", forumWrite},
        {"reply", [&] { return done(forum.reply("th", "x", std::nullopt)); }, "/forum/Reply",
         R"({"threadId":"th","text":"x","replyToPostId":null})", forumWrite},
        {"edit", [&] { return done(forum.editPost("p", "y")); }, "/forum/EditPost",
         R"({"postId":"p","text":"y","title":null})", forumWrite},
        {"delete post", [&] { return done(forum.deletePost("p", "r")); }, "/forum/DeletePost",
         R"({"postId":"p","reason":"r"})", forumWrite},
        {"restore post", [&] { return done(forum.restorePost("p")); }, "/forum/RestorePost",
         R"({"postId":"p"})", forumWrite},
        {"save post", [&] { return done(forum.setPostBookmark("p", true)); }, "/forum/SetPostBookmark",
         R"({"postId":"p","saved":true})", forumWrite},
        {"answer", [&] { return done(forum.markAnswer("th", "p")); }, "/forum/MarkAnswer",
         R"({"threadId":"th","postId":"p"})", forumWrite},
        {"vote",
         [&] {
             return done(forum.vote("pl", {"o1", "o2"}));
         },
         "/forum/Vote", R"({"pollId":"pl","optionIds":["o1","o2"]})", forumWrite},
        {"rename", [&] { return done(forum.renameThread("th", "N")); }, "/forum/RenameThread",
         R"({"threadId":"th","title":"N"})", forumWrite},
        {"delete thread", [&] { return done(forum.deleteThread("th", "r")); }, "/forum/DeleteThread",
         R"({"threadId":"th","reason":"r"})", forumWrite},
        {"restore thread", [&] { return done(forum.restoreThread("th")); }, "/forum/RestoreThread",
         R"({"threadId":"th"})", forumWrite},
        {"lock only", [&] { return done(forum.setThreadState("th", {.isLocked = true})); },
         "/forum/SetThreadState",
         R"({"threadId":"th","isPinned":null,"isLocked":true,"isArchived":null,"feedbackStatus":null})",
         forumWrite},
        {"notifications", [&] { return done(forum.setThreadNotifications("th", "Muted")); },
         "/forum/SetThreadNotifications", R"({"threadId":"th","level":"Muted"})", forumWrite},
        {"follow", [&] { return done(forum.followThread("th", true)); }, "/forum/FollowThread",
         R"({"threadId":"th","follow":true})", forumWrite},
        {"favourite board", [&] { return done(forum.favoriteBoard("b", false)); }, "/forum/FavoriteBoard",
         R"({"boardId":"b","favorite":false})", forumWrite},
        {"board read", [&] { return done(forum.markBoardRead("b")); }, "/forum/MarkBoardRead",
         R"({"boardId":"b"})", forumWrite},
        {"resolve report", [&] { return done(forum.resolveReport("r", "ok", true)); }, "/forum/ResolveReport",
         R"({"reportId":"r","removePost":true,"reason":"ok"})", reportWrite},
        {"create federation", [&] { return done(forum.createFederation("N", "D", "Open", "Public")); },
         "/federation/CreateFederation",
         R"({"name":"N","description":"D","countryId":null,"joinPolicy":"Open","boardVisibility":"Public"})",
         federationWrite},
        {"update federation", [&] { return done(forum.updateFederation("f", "D", "Closed")); },
         "/federation/UpdateFederation", R"({"federationId":"f","description":"D","joinPolicy":"Closed"})",
         federationWrite},
        {"disband", [&] { return done(forum.disbandFederation("f")); }, "/federation/DisbandFederation",
         R"({"federationId":"f"})", federationWrite},
        {"join", [&] { return done(forum.joinFederation("f")); }, "/federation/JoinFederation",
         R"({"federationId":"f","message":null})", federationWrite},
        {"leave", [&] { return done(forum.leaveFederation("f")); }, "/federation/LeaveFederation",
         R"({"federationId":"f"})", federationWrite},
        {"invite", [&] { return done(forum.inviteToFederation("f", "ann")); },
         "/federation/InviteToFederation", R"({"federationId":"f","username":"ann"})", federationWrite},
        {"application", [&] { return done(forum.answerApplication("m", true)); },
         "/federation/AnswerApplication", R"({"memberId":"m","accept":true})", federationWrite},
        {"role", [&] { return done(forum.setFederationRole("m", "Officer")); },
         "/federation/SetFederationRole", R"({"memberId":"m","role":"Officer"})", federationWrite},
        {"remove member", [&] { return done(forum.removeFederationMember("m")); },
         "/federation/RemoveFederationMember", R"({"memberId":"m","ban":false})", federationWrite},
        {"add board", [&] { return done(forum.addFederationBoard("f", "B", "D", "Members")); },
         "/federation/AddFederationBoard",
         R"({"federationId":"f","name":"B","description":"D","visibility":"Members"})", federationWrite},
        {"update board", [&] { return done(forum.updateFederationBoard("b", "B", "D", "Public", true)); },
         "/federation/UpdateFederationBoard",
         R"({"boardId":"b","name":"B","description":"D","visibility":"Public","isArchived":true})",
         boardWrite},
    });
}

TEST_F(ForumApiTest, ReplyRules) {
    const ForumApi forum;
    answer(200, R"({"response":[{"kind":"Like","count":2}]})");
    EXPECT_EQ(await(forum.react("p", std::nullopt)).front().count(), 2);
    answer(200, R"({"response":{"other":[]}})");
    EXPECT_TRUE(await(forum.react("p", std::nullopt)).empty());
    answer(200, R"({"response":{"users":[{"username":"ann"}]}})");
    EXPECT_EQ(await(forum.suggestMentions("a", std::nullopt)).front().username(), "ann");
    answer(200, R"({"response":"f1"})");
    EXPECT_EQ(await(forum.createFederation("N", "D", "Open", "Public")), "f1");
    answer(200, R"({"response":{"id":"f1"}})");
    EXPECT_EQ(await(forum.joinFederation("f")), "");
    answer(200, R"({"response":[1]})");
    EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(forum.getAttachmentImage("a"))), nullptr);
    answer(200, R"({"response":{"thread":{},"notificationLevel":null}})");
    EXPECT_EQ(await(forum.getThread("th", true, std::nullopt, std::nullopt)).notificationLevel(), "Replies");

    // identical reads share one request; thread pages are never shared
    hold();
    auto h1 = forum.getHome();
    auto h2 = forum.getHome();
    auto t1 = forum.getThread("th", true, std::nullopt, std::nullopt);
    auto t2 = forum.getThread("th", true, std::nullopt, std::nullopt);
    flush();
    EXPECT_EQ(http->pending().size(), 3u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{}})");
    await(h1);
    await(h2);
    await(t1);
    await(t2);
}

TEST_F(ForumApiTest, UploadsAreFormsWithOneFilePart) {
    const ForumApi forum;
    const auto form = [&] { return std::get<ui::HttpMultipartBody>(http->last()->request().body); };
    const auto names = [](const ui::HttpMultipartBody& body) {
        std::vector<std::string> out;
        for (const auto& field : body.fields) out.push_back(field.name + "=" + field.value);
        return out;
    };
    const ApiMultipartFile picture{
        .field = "Photo", .bytes = "PNG", .fileName = "a.png", .contentType = "image/png"};

    answer(200, R"({"response":{"id":"at1","url":"https://x.test/a.png"}})");
    EXPECT_EQ(await(forum.uploadAttachment(picture, std::nullopt, std::nullopt))["id"], Json("at1"));
    EXPECT_EQ(pathOf(), "/forum/UploadAttachment");
    EXPECT_TRUE(form().fields.empty());
    ASSERT_TRUE(form().file.has_value());
    EXPECT_EQ(form().file->fieldName, "File");
    EXPECT_EQ(form().file->bytes, "PNG");
    EXPECT_EQ(form().file->fileName, "a.png");
    EXPECT_EQ(form().file->contentType, "image/png");
    EXPECT_EQ(lastHeader("Content-Type"), "<absent>");

    await(forum.uploadAttachment(picture, "b", "th"));
    EXPECT_EQ(names(form()), (std::vector<std::string>{"BoardId=b", "ThreadId=th"}));
    await(forum.uploadAttachment(picture, std::nullopt, "th"));
    EXPECT_EQ(names(form()), (std::vector<std::string>{"ThreadId=th"}));
    answer(200, R"({"response":"done"})");
    EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(forum.uploadAttachment(picture, "b", std::nullopt))),
              nullptr);

    seedProbes();
    struct Case {
        const char* reply;
        const char* url;
    };
    for (const Case& row : {Case{R"({"url":"https://x.test/c.png"})", "https://x.test/c.png"},
                            Case{R"({"url":null})", ""}, Case{R"("https://x.test/c.png")", ""}}) {
        answer(200, std::string(R"({"response":)") + row.reply + "}");
        EXPECT_EQ(await(forum.uploadGuideCover("g", picture)), row.url) << row.reply;
        EXPECT_EQ(names(form()), (std::vector<std::string>{"GuideId=g"}));
        EXPECT_EQ(form().file->fieldName, "File");
    }
    std::vector<std::string> guideAndHome = guideWrite;
    guideAndHome.insert(guideAndHome.end(),
                        {"/forum/GetHome", "/forum/GetHomeActivity", "/forum/GetHomeBoards"});
    std::sort(guideAndHome.begin(), guideAndHome.end());
    EXPECT_EQ(droppedProbes(), guideAndHome);
}

}  // namespace
}  // namespace hv::testing
