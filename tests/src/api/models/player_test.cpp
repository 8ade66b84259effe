// The player record after the server's shape has been flattened, its list fields and its copies.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/player.g.h"
#include "src/api/models/player_shaping.h"

namespace hv {
namespace {

using model_testing::expectFields;

ApiPlayer readServerPlayer(std::string_view json) {
    return ApiPlayer::fromJson(ui::Json::parse(json));  // the reader shapes it itself
}

// The fields of the flattened player, for comparing with expectations given as JSON.
ui::Json fieldsOf(const ApiPlayer& player) {
    return model_registry::findRecord("ApiPlayer")->read(player.toJson());
}

struct ServerCase {
    const char* name;
    const char* server;
    const char* expected;  // field name to value
};

TEST(ApiPlayerFromServer, FlattensTheServerShape) {
    const ServerCase cases[] = {
        {"no skills object: every skill field is null, even with top-level keys of those names",
         R"({"skills": "x", "skillChanges": {"driving": "Improved"}, "totalSkillPoints": 300,
             "positionRatings": [1, 2], "styles": [{"style": "Sniper"}]})",
         R"({"skills": null, "skillChanges": null, "totalSkillPoints": null, "positionRatings": null,
             "styles": null})"},
        {"a skill missing from the skills object reads 0 and no change",
         R"({"skills": {"driving": {"value": 12, "change": "Improved"}, "totalSkillPoints": 40.5,
                        "positionRatings": [3, "x", 5], "styles": []}})",
         R"({"skills": {"driving": 12, "experience": 0, "freeThrow": 0, "gameShape": 0, "handling": 0,
                        "insideDefense": 0, "insideShot": 0, "jumpRange": 0, "jumpShot": 0,
                        "outsideDefense": 0, "passing": 0, "potential": 0, "rebound": 0,
                        "shotBlock": 0, "stamina": 0},
             "skillChanges": {"driving": "Improved", "experience": "", "freeThrow": "", "gameShape": "",
                              "handling": "", "insideDefense": "", "insideShot": "", "jumpRange": "",
                              "jumpShot": "", "outsideDefense": "", "passing": "", "potential": "",
                              "rebound": "", "shotBlock": "", "stamina": ""},
             "totalSkillPoints": 40.5, "positionRatings": [3, 0, 5], "styles": []})"},
        {"the rating replaces a top-level overall", R"({"hoopValeRating": 71, "overall": 50})",
         R"({"overall": 71})"},
        {"without a rating the overall is null", R"({"overall": 50})", R"({"overall": null})"},
        {"a null national team gives no team, name or id",
         R"({"nationalTeam": null, "nationalTeamName": "Old", "nationalTeamId": "N0"})",
         R"({"nationalTeam": null, "nationalTeamName": null, "nationalTeamId": null})"},
        {"a national team gives its name and id",
         R"({"nationalTeam": {"id": "N1", "name": "Italy U21", "teamType": "JuniorNationalTeam"}})",
         R"({"nationalTeam": {"id": "N1", "name": "Italy U21", "countryId": null, "teamType": "JuniorNationalTeam"},
             "nationalTeamName": "Italy U21", "nationalTeamId": "N1"})"},
        {"a face key of the avatar wins, the avatar's quote does not",
         R"({"skinColor": 1, "quote": "Top", "avatar": {"skinColor": 4, "hairType": 2.0, "quote": "Avatar"}})",
         R"({"skinColor": 4, "hairType": 2.0, "quote": "Top"})"},
        {"no quote at the top level is a null quote", R"({"avatar": {"quote": "Avatar"}})",
         R"({"quote": null})"},
        {"a jersey number as text", R"({"number": "7"})", R"({"number": 7})"},
        {"a jersey number that is no number", R"({"number": "x"})", R"({"number": null})"},
        {"a draft without a season", R"({"draft": {"pickNumber": 3, "team": {"id": "T"}}})",
         R"({"draft": {"season": {"id": "", "number": 0}, "team": {"id": "T", "name": ""}, "pickNumber": 3,
                       "round": 0}})"},
        {"not an object", R"([1, 2])",
         R"({"id": "", "skills": null, "overall": null, "ineligibilities": []})"},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Json got = fieldsOf(readServerPlayer(c.server));
        const ui::Json expected = ui::Json::parse(c.expected);
        for (const auto& [field, value] : expected.asObject())
            EXPECT_EQ(got[field].dump(), value.dump()) << field;
    }
}

TEST(ApiPlayer, ListFieldsTellMissingFromMalformed) {
    expectFields("ApiPlayer", R"({})", R"({"positionRatings": null, "styles": null})");
    expectFields("ApiPlayer", R"({"positionRatings": null, "styles": null})",
                 R"({"positionRatings": null, "styles": null})");
    expectFields("ApiPlayer", R"({"positionRatings": "x", "styles": {"style": "Sniper"}})",
                 R"({"positionRatings": [], "styles": []})");
    expectFields("ApiPlayer",
                 R"({"positionRatings": [3, "x", 5.5], "styles": [{"style": "Sniper", "elite": 1}, 2]})",
                 R"({"positionRatings": [3, 0, 5.5],
                     "styles": [{"style": "Sniper", "elite": false}, {"style": "", "elite": false}]})");
}

TEST(ApiPlayer, WrittenPlayerReadsBackTheSameValues) {
    const ApiPlayer player = readServerPlayer(R"({
        "id": "P1", "firstName": "Ada", "number": 7, "hoopValeRating": 64.0,
        "avatar": {"skinColor": 2, "faceType": 3},
        "skills": {"jumpShot": {"value": 11.5, "change": "Worsened"}, "totalSkillPoints": 120,
                   "positionRatings": [1.0, 2], "styles": [{"style": "Sniper", "elite": true}]},
        "owner": {"teamId": "T1", "teamName": "Bees"}, "injury": {"minDays": 2, "injuries": [{"id": "I"}]}})");
    EXPECT_EQ(ApiPlayer::fromShapedJson(player.toJson()), player);
    EXPECT_EQ(ApiPlayer::fromShapedJson(player.toJson()).toJson().dump(), player.toJson().dump());
    EXPECT_EQ(player.overall(), JsNum(64.0));
}

TEST(ApiPlayer, CopyReplacesOnlySaleAndNumber) {
    const ApiPlayer player =
        ApiPlayer::fromJson(ui::Json::parse(R"({"id": "P1", "number": 7, "isForSale": false})"));
    const ApiPlayer listed = player.copyWith({.isForSale = true});
    EXPECT_TRUE(listed.isForSale());
    EXPECT_EQ(listed.number(), JsNum(7));
    EXPECT_EQ(listed.id(), "P1");
    const ApiPlayer renumbered = player.copyWith({.number = JsNum(23)});
    EXPECT_FALSE(renumbered.isForSale());
    EXPECT_EQ(renumbered.number(), JsNum(23));
    EXPECT_EQ(player.copyWith({}), player);
}

TEST(ApiPlayerAvatar, CopyKeepsTheFacePartsNotGiven) {
    const ApiPlayerAvatar avatar({.skinColor = 1,
                                  .faceType = 2,
                                  .eyebrowType = 3,
                                  .eyeType = 4,
                                  .mouthType = 5,
                                  .noseType = 6,
                                  .hairColor = 7,
                                  .hairType = 8});
    const ApiPlayerAvatar edited = avatar.copyWith({.eyeType = JsNum(9), .hairType = JsNum(1)});
    EXPECT_EQ(
        edited.toJson().dump(),
        R"({"skinColor":1,"faceType":2,"eyebrowType":3,"eyeType":9,"mouthType":5,"noseType":6,"hairColor":7,"hairType":1})");
}

TEST(ApiPlayerSkillsWire, AMissingOrMalformedSkillReadsAsZeroWithoutChange) {
    const ApiPlayerSkillsWire skills = ApiPlayerSkillsWire::fromJson(ui::Json::parse(
        R"({"driving": {"value": "9", "change": "Improved"}, "passing": 4, "totalSkillPoints": 90})"));
    EXPECT_EQ(skills.driving().value(), JsNum(9));
    EXPECT_EQ(skills.driving().change(), "Improved");
    EXPECT_EQ(skills.passing(), ApiPlayerSkillValue());
    const std::string written = skills.toJson().dump();
    EXPECT_TRUE(written.starts_with(
        R"({"driving":{"value":9,"change":"Improved"},"experience":{"value":0,"change":""})"));
    EXPECT_TRUE(written.ends_with(R"("stamina":{"value":0,"change":""},"totalSkillPoints":90})"));
}

TEST(PlayerFilter, WritesTheQueryOfOnePage) {
    EXPECT_EQ(PlayerFilter({.teamId = "T1", .offset = 30}).toJson().dump(),
              R"({"teamId":"T1","sort":null,"offset":30,"size":30})");
}

}  // namespace
}  // namespace hv
