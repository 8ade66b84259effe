// Press releases, comments, fan surveys, proposals and chat rooms.

#include "edge_case_table.h"
#include "src/api/models/press_helpers.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(PressRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"PressPost", R"({"author": null})", R"({"author": null})"},
        {"PressPost", R"({"author": "ann"})", R"({"author": null})"},
        {"FanSurvey", R"({"surveyDate": "D"})",
         R"({"overallRating": null, "fanBoycott": 0, "manager": null})"},
        {"ProposalBoardEntry", R"({"totalVotes": "12", "myOptionId": 3})",
         R"({"totalVotes": 12, "myOptionId": "3"})"},
    };
    model_testing::expectFieldCases(cases);
    expectWritten("PressPost", R"({"title": "News", "author": 4})",
                  R"({"teamName": "", "title": "News", "text": "", "publishedAt": "", "editedAt": null,
                      "deletedAt": null, "author": null})");
    expectWritten("FanSurveyRival", R"({"id": 1})", R"({"id": "1", "name": ""})");
}

TEST(ChatRoom, NamedConstructorsGiveTheChatType) {
    EXPECT_EQ(ChatRoom::match("m").toJson().dump(), R"({"chatType":"Match","conversationId":"m"})");
    EXPECT_EQ(ChatRoom::direct("d").chatType(), "Direct");
    EXPECT_EQ(ChatRoom::competition("c").chatType(), "Competition");
    EXPECT_EQ(ChatRoom::nationalTeam("n"), ChatRoom({.chatType = "NationalTeam", .conversationId = "n"}));
}

TEST(ProposalBoardEntry, HomeProposalsAreOpenUnvotedAndNotDismissed) {
    struct Case {
        const char* entry;
        bool home;
    };
    const Case cases[] = {
        {R"({"isOpen": true})", true},
        {R"({"isOpen": true, "myOptionId": "O1"})", false},
        {R"({"isOpen": true, "isDismissed": true})", false},
        {R"({"isOpen": false})", false},
        {R"({"isOpen": "true"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(isHomeProposal(ProposalBoardEntry::fromJson(ui::Json::parse(c.entry))), c.home);
    }
}

}  // namespace
}  // namespace hv
