// The club's draft state, its prospects, and the national staff's candidates with their query.

#include "edge_case_table.h"
#include "src/api/models/draft.g.h"
#include "src/api/models/draft_support.h"
#include "src/utils/time_zone_scope.h"

namespace hv {
namespace {

using model_testing::FieldCase;

DraftInfo readTeamDraft(std::string_view server) {
    return DraftInfo::fromJson(ui::Json::parse(server));  // the reader shapes it itself
}

TEST(DraftInfo, DeadlineIsReadAsAnInstantAndWrittenInUtc) {
    struct Case {
        const char* zone;
        const char* deadline;
        const char* written;
    };
    const Case cases[] = {
        {testing::eastZone, "\"2025-03-01T18:30:00+01:00\"", "\"2025-03-01T17:30:00.000Z\""},
        {testing::westZone, "\"2025-03-01T18:30:00+01:00\"", "\"2025-03-01T17:30:00.000Z\""},
        // Without a zone the text is local time.
        {testing::eastZone, "\"2025-03-01T18:30:00\"", "\"2025-03-01T09:30:00.000Z\""},
        {testing::westZone, "\"2025-03-01T18:30:00\"", "\"2025-03-01T23:30:00.000Z\""},
        {testing::westZone, "\"soon\"", "null"},
        {testing::westZone, "\"\"", "null"},
        {testing::westZone, "null", "null"},
        {testing::westZone, "20250301", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.deadline);
        testing::TimeZoneScope zone(c.zone);
        const DraftInfo draft =
            DraftInfo::fromJson(ui::Json::parse(std::string(R"({"rankingDeadline": )") + c.deadline + "}"));
        EXPECT_EQ(draft.toJson()["rankingDeadline"].dump(), c.written);
        EXPECT_EQ(DraftInfo::fromShapedJson(draft.toJson()), draft);
    }
}

TEST(DraftInfo, TheServersWeeklyBudgetBecomesItsNumber) {
    const std::pair<const char*, std::int64_t> budgets[] = {
        {"\"None\"", 0}, {"\"Two\"", 2},  {"\"Three\"", 3}, {"\"Four\"", 4},
        {"\"Six\"", 6},  {"\"Five\"", 0}, {"6", 0},
    };
    for (const auto& [name, points] : budgets) {
        SCOPED_TRACE(name);
        const DraftInfo draft = readTeamDraft(
            std::string(R"({"scoutingPoints": 14, "combineUsed": true, "scoutingWeeklyPoints": )") + name +
            "}");
        EXPECT_EQ(draft.weeklyPoints(), JsNum(points));
        EXPECT_EQ(draft.scoutingPoints(), JsNum(14));
        EXPECT_TRUE(draft.combineUsed());
    }
}

TEST(DraftRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"Prospect", R"({"id": "P"})",
         R"({"skills": {"rebound": null, "jumpShot": null, "passing": null, "jumpRange": null, "handling": null,
                        "insideShot": null, "outsideDefense": null, "shotBlock": null, "driving": null,
                        "insideDefense": null}, "avatar": null, "boxscore": null})"},
        {"ProspectBoxscore", R"({"fg": "4-9", "or": 2, "to": "3"})", R"({"fg": "4-9", "or": 2, "to": 3})"},
        {"NationalProspect", R"({"playerId": "P"})",
         R"({"club": {"id": "", "name": "", "isManager": false}, "clubManager": null, "clubIsBot": null,
             "assignee": null})"},
        {"NationalProspect",
         R"({"club": {"id": "C", "name": "Bees", "isBot": "no", "manager": {"username": "ann"}},
             "assignee": {"staffMemberId": "S1", "username": "bob", "isManager": true}, "age": 21.9})",
         R"({"club": {"id": "C", "name": "Bees", "isManager": false},
             "clubManager": {"username": "ann", "lastActiveAt": null}, "clubIsBot": false,
             "assignee": {"id": "S1", "name": "bob", "isManager": true}, "age": 21})"},
        {"NationalProspect", R"({"club": {"isBot": true}, "assignee": null})",
         R"({"clubIsBot": true, "assignee": null})"},
        {"NationalProspect", R"({"assignee": "S1"})",
         R"({"assignee": {"id": "", "name": "", "isManager": false}})"},
        {"NationalProspectDetail", R"({"notes": "x"})", R"({"trainings": null, "notes": []})"},
        {"NationalProspectDetail",
         R"({"trainings": [], "notes": [{"author": {"id": "A", "username": "ann"}}]})",
         R"({"trainings": [],
             "notes": [{"id": "", "author": {"id": "A", "name": "ann", "isManager": false}, "text": "",
                        "createdAt": "", "canDelete": false}]})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(NationalProspectQuery, WritesTheCandidateListBody) {
    struct Case {
        const char* name;
        NationalProspectQuery::Fields query;
        const char* body;
    };
    const Case cases[] = {
        {"the defaults",
         {},
         R"({"nationalTeamId":"N","offset":60,"size":30,"onlyVisible":false,"sort":"","onlyShortlisted":false})"},
        {"ranges swapped when upside down, ages never",
         {.minPotential = 4,
          .maxPotential = 9,
          .minSalary = 900,
          .maxSalary = 300,
          .maxDmi = 5000,
          .minAge = 30,
          .maxAge = 20},
         R"({"nationalTeamId":"N","offset":60,"size":30,"minPotential":4,"maxPotential":9,"minSalary":300,"maxSalary":900,"maxDmi":5000,"minAge":30,"maxAge":20,"onlyVisible":false,"sort":"","onlyShortlisted":false})"},
        {"blank name and tag are not sent, others trimmed",
         {.name = "   ", .tag = " keep "},
         R"({"nationalTeamId":"N","offset":60,"size":30,"onlyVisible":false,"tag":"keep","sort":"","onlyShortlisted":false})"},
        {"every other filter in its place",
         {.name = " Ada ",
          .position = "Center",
          .onlyVisible = true,
          .assignedStaffMemberId = "S1",
          .sort = "Potential",
          .sortDescending = true,
          .onlyShortlisted = true,
          .minTotalSkillPoints = 200,
          .skills = {NationalProspectSkillMinimum({.skill = "passing", .minLevel = 8})}},
         R"({"nationalTeamId":"N","offset":60,"size":30,"name":"Ada","position":"Center","onlyVisible":true,"assignedStaffMemberId":"S1","sort":"Potential","sortDescending":true,"onlyShortlisted":true,"minTotalSkillPoints":200,"skills":[{"skill":"passing","minLevel":8}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NationalProspectQuery(c.query).toJson("N", 60).dump(), c.body);
    }
}

TEST(NationalProspectQuery, CopyCanClearFiltersAndASortResetsItsDirection) {
    const NationalProspectQuery query({.name = "Ada", .minAge = 18, .sort = "Age", .sortDescending = true});
    const NationalProspectQuery cleared =
        query.copyWith({.name = std::optional<std::string>(), .maxAge = 25});
    EXPECT_EQ(cleared.name(), std::nullopt);
    EXPECT_EQ(cleared.minAge(), 18);
    EXPECT_EQ(cleared.maxAge(), 25);
    EXPECT_EQ(cleared.sortDescending(), true);
    const NationalProspectQuery resorted = query.copyWith({.sort = "Dmi"});
    EXPECT_EQ(resorted.sort(), "Dmi");
    EXPECT_EQ(resorted.sortDescending(), std::nullopt);
    EXPECT_EQ(query.copyWith({.sort = "Dmi", .sortDescending = false}).sortDescending(), false);
    EXPECT_EQ(query.copyWith({.sortDescending = false}).sort(), "Age");
    EXPECT_EQ(query.copyWith({}), query);
}

}  // namespace
}  // namespace hv
