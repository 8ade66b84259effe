// The draft: its endpoints, the prospect reshaping and numbering, and the shortlist document.

#include "src/api/draft_api.h"

#include <gtest/gtest.h>

#include "src/api/draft_shortlist_api.h"
#include "src/api/user_preferences_api.h"
#include "src/i18n/translate.h"
#include "tests/src/api/endpoint_fixture.h"
#include "toolkit/core/hashing.h"

namespace hv::testing {
namespace {

using ui::Json;

class DraftApiTest : public EndpointFixture {};

TEST_F(DraftApiTest, PathsBodiesAndDroppedReads) {
    const DraftApi draft;
    const UserPreferencesApi preferences;
    const std::vector<std::string> draftReads{"/draft/GetTeamDraft", "/draft/GetTeamDraftPlayers"};
    runCases({
        {"team draft", [&] { return done(draft.getTeamDraft("t")); }, "/draft/GetTeamDraft",
         R"({"teamId":"t","id":"t"})"},
        {"prospects", [&] { return done(draft.getTeamDraftPlayers("t")); }, "/draft/GetTeamDraftPlayers",
         R"({"teamId":"t","id":"t"})"},
        {"scout", [&] { return done(draft.scoutPlayer("t", "d1")); }, "/draft/ScoutPlayer",
         R"({"teamId":"t","draftPlayerId":"d1"})", draftReads},
        {"interview", [&] { return done(draft.interviewPlayer("t", "d1")); }, "/draft/InterviewPlayer",
         R"({"teamId":"t","draftPlayerId":"d1"})", draftReads},
        // the drills name the team "id"; the client adds the "teamId" alias of these paths
        {"combine", [&] { return done(draft.runDraftDrill("t", "combine")); }, "/draft/ScoutCombine",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"group", [&] { return done(draft.runDraftDrill("t", "group")); }, "/draft/GroupDemonstration",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"gather", [&] { return done(draft.runDraftDrill("t", "gather")); }, "/draft/GatherAndShoot",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"extra", [&] { return done(draft.runDraftDrill("t", "extra")); }, "/draft/ExtraPass",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"postup", [&] { return done(draft.runDraftDrill("t", "postup")); }, "/draft/PostUpDribble",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"onball", [&] { return done(draft.runDraftDrill("t", "onball")); }, "/draft/OnBallDefense",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"cut", [&] { return done(draft.runDraftDrill("t", "cut")); }, "/draft/CutInside",
         R"({"id":"t","teamId":"t"})", draftReads},
        {"weekly points",
         [&] { return done(draft.updateDraftWeeklyPoints("t", 2.0)); },
         "/draft/UpdateDraft",
         R"({"teamId":"t","scoutingWeeklyPoints":"Two"})",
         {"/draft/GetTeamDraft", "/draft/GetTeamDraftPlayers", "/economy/GetSummary"},
         {"economy"}},
        {"no weekly points",
         [&] { return done(draft.updateDraftWeeklyPoints("t", 0)); },
         "/draft/UpdateDraft",
         R"({"teamId":"t","scoutingWeeklyPoints":"None"})",
         {"/draft/GetTeamDraft", "/draft/GetTeamDraftPlayers", "/economy/GetSummary"},
         {"economy"}},
        {"order",
         [&] {
             return done(draft.updateDraftOrder("t", {{"p2", 1}, {"p1", 2}}));
         },
         "/draft/UpdateDraftPlayers", R"({"teamId":"t","draftPlayers":{"p2":1,"p1":2}})", draftReads},
        {"all preferences", [&] { return done(preferences.getAllPreferences()); },
         "/userpreferences/GetAllPreferences", nullptr},
        {"set preference",
         [&] { return done(preferences.setPreference(SetPreferenceRequest({.key = "K"}))); },
         "/userpreferences/SetPreference", R"({"key":"K","value":null,"additionalText":null})"},
    });
}

TEST_F(DraftApiTest, InputsTheServerWouldRefuseSendNothing) {
    const DraftApi draft;
    answer(200, R"({"response":{}})");
    seedProbes();
    const auto before = http->requestCount();
    const auto error = failureOf(draft.updateDraftWeeklyPoints("t", 5));
    ASSERT_NE(errorAs<DraftInputError>(error), nullptr);
    EXPECT_EQ(errorAs<DraftInputError>(error)->message(),
              translate("other.weeklyScoutingPointsMustBeANumber"));
    EXPECT_NE(errorAs<DraftInputError>(failureOf(draft.runDraftDrill("t", "dunk"))), nullptr);
    await(draft.updateDraftOrder("t", {}));
    EXPECT_EQ(http->requestCount(), before);
    EXPECT_TRUE(droppedProbes().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(DraftApiTest, ProspectReshaping) {
    struct Case {
        const char* name;
        const char* server;
        const char* expected;  // the members of the reshaped map that the case is about
    };
    const Case cases[] = {
        {"an unknown prospect shows no face even when sent",
         R"({"id":"a","state":"Unknown","avatar":{"skinColor":2}})",
         R"({"status":"unscouted","avatar":null})"},
        {"observed counts as its base state", R"({"state":"ScoutedAndObserved","avatar":{"skinColor":2}})",
         R"({"status":"scouted","avatar":{"skinColor":2}})"},
        {"interviewed", R"({"state":"Interviewed"})", R"({"status":"interviewed"})"},
        {"any other state", R"({"state":"Drafted","avatar":{}})", R"({"status":"unscouted","avatar":null})"},
        {"positions", R"({"bestPosition":"SmallForward"})", R"({"position":"SF"})"},
        {"unknown position", R"({"bestPosition":"Wing"})", R"({"position":null})"},
        {"missing ratings are 0", R"({"starRating":null})", R"({"starRating":0,"potential":0})"},
        {"height", R"({"height":198})", R"({"heightCm":198,"height":"6'6\""})"},
        {"height as text", R"({"height":"180.5"})", R"({"heightCm":180.5,"height":"5'11\""})"},
        {"no height", R"({"height":"tall"})", R"({"heightCm":null,"height":null})"},
        {"no line", R"({"boxScore":[1]})", R"({"boxscore":null})"},
        {"watched game",
         R"({"boxScore":{"minutes":31,"fieldGoals":5,"fieldGoalsAttempts":11.0,"threePointFieldGoals":1,
             "threePointFieldGoalsAttempts":4,"freeThrows":2,"offensiveRebounds":3,"totalRebounds":8,
             "assists":4,"turnovers":2,"steals":1,"blocks":0,"fouls":3,"points":13}})",
         R"({"boxscore":{"min":31,"fg":"5-11","threeFg":"1-4","ft":"2-0","or":3,"tr":8,"ast":4,"to":2,
             "stl":1,"blk":0,"pf":3,"pts":13}})"},
        {"revealed skills only", R"({"skills":{"passing":12,"driving":null}})",
         R"({"skills":{"passing":12}})"},
        {"no skills", R"({"skills":"x"})", R"({"skills":{}})"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const ui::JsonObject mapped = mapDraftPlayer(Json::parse(row.server));
        const Json expected = Json::parse(row.expected);
        for (const auto& [key, value] : expected.asObject()) {
            EXPECT_EQ(mapped[key].dump(), value.dump()) << key;
        }
        EXPECT_EQ(mapped["prospectNumber"], Json(0));
    }
}

TEST_F(DraftApiTest, ProspectsAreNumberedByTheirIdAndOrderedByViewOrder) {
    const auto numbers = [](const std::vector<Prospect>& list) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& p : list) out.emplace_back(p.id(), p.prospectNumber().toInt());
        return out;
    };
    const Json reply = Json::parse(R"({"players":[
        {"id":"p-c","viewOrder":2},{"id":"p-a","viewOrder":1},{"id":"p-b","viewOrder":2},{"id":"p-d","viewOrder":0}]})");
    const auto first = numberedProspects(reply);
    // by view order, equal orders keeping the reply's order
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].id(), "p-d");
    EXPECT_EQ(first[1].id(), "p-a");
    EXPECT_EQ(first[2].id(), "p-c");
    EXPECT_EQ(first[3].id(), "p-b");
    // numbers follow the digests of the ids
    std::vector<std::pair<std::string, std::string>> digests;
    for (const char* id : {"p-a", "p-b", "p-c", "p-d"}) digests.emplace_back(ui::sha256Hex(id), id);
    std::sort(digests.begin(), digests.end());
    for (const auto& [id, number] : numbers(first)) {
        const auto at =
            std::find_if(digests.begin(), digests.end(), [&](const auto& d) { return d.second == id; });
        EXPECT_EQ(number, at - digests.begin() + 1) << id;
    }
    EXPECT_EQ(numbers(numberedProspects(reply)), numbers(first));  // the same reply, the same numbers
    // the digest is of the lower-cased id; a bare list is the list
    const auto cased = numberedProspects(Json::parse(R"([{"id":"A1"},{"id":"a1"}])"));
    ASSERT_EQ(cased.size(), 2u);
    EXPECT_NE(cased[0].prospectNumber(), cased[1].prospectNumber());
    const auto lower = numberedProspects(Json::parse(R"([{"id":"a1"},{"id":"A1"}])"));
    EXPECT_EQ(lower[0].prospectNumber(), cased[0].prospectNumber());  // equal digests keep the reply's order
    EXPECT_TRUE(numberedProspects(Json::parse(R"({"items":[{"id":"x"}]})")).empty());
}

// A fake preference store on the server side: "/userpreferences/SetPreference" keeps the value that
// "/userpreferences/GetAllPreferences" answers with.
class ShortlistTest : public DraftApiTest {
protected:
    std::optional<std::string> stored;
    int writes = 0;

    void serve() {
        http->setResponder([this](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            if (request.url.ends_with("/SetPreference")) {
                const Json body = Json::parse(std::get<std::string>(request.body));
                EXPECT_EQ(body["key"], Json("DraftShortlist"));
                EXPECT_EQ(body["value"], Json("Text"));
                stored = body["additionalText"].asString();
                ++writes;
                return ui::HttpResponse{.status = 200, .bytes = R"({"response":null})"};
            }
            ui::JsonArray settings{Json::object({{"key", "Other"}, {"value", "x"}})};
            if (stored) {
                settings.push_back(Json::object(
                    {{"key", "DraftShortlist"}, {"value", "Text"}, {"additionalText", *stored}}));
            }
            return ui::HttpResponse{
                .status = 200,
                .bytes = Json::object({{"response", Json::object({{"settings", settings}})}}).dump()};
        });
    }
};

TEST_F(ShortlistTest, ReadsTheDocumentLeniently) {
    const DraftShortlistApi shortlist;
    serve();
    EXPECT_TRUE(await(shortlist.getDraftShortlist("t", "s")).empty());
    stored = R"({"t:s":["p1","p2","p1","p3","p4"],"t:old":["p1",2],"u:s":"p9"})";
    EXPECT_EQ(await(shortlist.getDraftShortlist("t", "s")), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_TRUE(await(shortlist.getDraftShortlist("t", "old")).empty());
    // a save drops the entries that are not lists of texts and keeps the others
    await(shortlist.saveDraftShortlist("u", "s", {"q1", "q1", "q2"}));
    EXPECT_EQ(*stored, R"({"t:s":["p1","p2","p1","p3","p4"],"u:s":["q1","q2"]})");
    await(shortlist.saveDraftShortlist("t", "s", {}));  // no ids removes the entry
    EXPECT_EQ(*stored, R"({"u:s":["q1","q2"]})");
    for (const char* broken : {"not json", "[1,2]", ""}) {
        stored = broken;
        EXPECT_TRUE(await(shortlist.getDraftShortlist("u", "s")).empty()) << broken;
        await(shortlist.saveDraftShortlist("t", "s", {"a", "b", "c", "d"}));
        EXPECT_EQ(*stored, R"({"t:s":["a","b","c"]})") << broken;
    }
}

// Two quick edits, each a read of the whole document followed by its write: run side by side, the
// second write would put back the document read before the first one was written.
TEST_F(ShortlistTest, QuickSavesRunOneAtATimeAndLoseNothing) {
    const DraftShortlistApi shortlist;
    serve();
    auto first = shortlist.saveDraftShortlist("t1", "s", {"a"});
    auto second = shortlist.saveDraftShortlist("t2", "s", {"b"});
    auto third = shortlist.saveDraftShortlist("t1", "s", {"a", "c"});
    await(first);
    await(second);
    await(third);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(Json::parse(*stored), Json::parse(R"({"t1:s":["a","c"],"t2:s":["b"]})"));

    // a failed save does not stop the next one
    hold();
    auto failed = shortlist.saveDraftShortlist("t3", "s", {"x"});
    auto after = shortlist.saveDraftShortlist("t4", "s", {"y"});
    flush();
    ASSERT_EQ(http->pending().size(), 1u);  // the second save waits for the first
    http->pending().front()->reply(500, "");
    serve();
    EXPECT_NE(failureOf(failed), nullptr);
    await(after);
    EXPECT_EQ(Json::parse(*stored)["t4:s"], Json::array({"y"}));
}

}  // namespace
}  // namespace hv::testing
