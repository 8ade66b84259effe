// The pre-shaper of the server's player, key by key.

#include "src/api/models/player_shaping.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

using ui::Json;

std::string shaped(const char* server) {
    return Json(mapPlayerJson(Json::parse(server))).dump();
}

TEST(MapPlayerJson, FlattensTheServerPlayer) {
    struct Case {
        const char* server;
        const char* flat;
    };
    const Case cases[] = {
        // The avatar's keys overwrite top-level ones in place; "avatar" and "hoopValeRating" go; "quote"
        // stays the top-level one; a national team that is null names none.
        {R"({"id": "p", "skinColor": 9, "avatar": {"skinColor": 2, "quote": "avatar's", "hairType": 5},
             "hoopValeRating": 71.5, "overall": 3, "quote": "Play hard", "nationalTeam": null})",
         R"({"id":"p","skinColor":2,"overall":71.5,"quote":"Play hard","nationalTeam":null,"hairType":5,)"
         R"("nationalTeamName":null,)"
         R"("nationalTeamId":null,"skills":null,"skillChanges":null,"totalSkillPoints":null,"positionRatings":null,)"
         R"("styles":null})"},
        // No quote, no rating: both null; a national team object gives its name and id.
        {R"({"nationalTeam": {"id": "nt", "name": "Italy U21"}, "avatar": "x"})",
         R"({"nationalTeam":{"id":"nt","name":"Italy U21"},"quote":null,"overall":null,"nationalTeamName":"Italy U21",)"
         R"("nationalTeamId":"nt","skills":null,"skillChanges":null,"totalSkillPoints":null,"positionRatings":null,)"
         R"("styles":null})"},
        {"[1]", R"({"quote":null,"overall":null,"nationalTeamName":null,"nationalTeamId":null,"skills":null,)"
                R"("skillChanges":null,"totalSkillPoints":null,"positionRatings":null,"styles":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(shaped(c.server), c.flat) << c.server;
}

TEST(MapPlayerJson, SplitsTheSkillsIntoValuesAndChanges) {
    const ui::JsonObject flat = mapPlayerJson(Json::parse(
        R"({"totalSkillPoints": 1, "skills": {"driving": {"value": 12, "change": "Up"}, "passing": 4,
            "stamina": {"value": 7.0}, "totalSkillPoints": 300, "positionRatings": [{"position": "Center"}],
            "styles": []}})"));
    const Json& values = flat["skills"];
    const Json& changes = flat["skillChanges"];
    ASSERT_EQ(values.size(), playerSkillKeys.size());
    EXPECT_EQ(values.asObject().members().front().first, "driving");
    EXPECT_EQ(values.asObject().members().back().first, "stamina");
    EXPECT_EQ(values["driving"].dump(), "12");
    EXPECT_TRUE(values["passing"].isNull());
    EXPECT_EQ(values["stamina"].dump(), "7.0");
    EXPECT_EQ(changes["driving"].asString(), "Up");
    EXPECT_TRUE(changes["stamina"].isNull());
    EXPECT_EQ(flat["totalSkillPoints"].dump(), "300");
    EXPECT_EQ(flat["positionRatings"].dump(), R"([{"position":"Center"}])");
    EXPECT_EQ(flat["styles"].dump(), "[]");
}

}  // namespace
}  // namespace hv
