// Every place a record trims a text trims Unicode white space, not only ASCII blanks.

#include <gtest/gtest.h>

#include "src/api/models/competition_shaping.h"
#include "src/api/models/draft.g.h"
#include "src/api/models/match_analysis_view.h"
#include "src/api/models/user.g.h"
#include "src/api/models/viewer_rosters.h"

namespace hv {
namespace {

using ui::Json;

// No-break space, ideographic space, thin space, medium mathematical space, em space.
constexpr const char* nbsp = "\xC2\xA0";
constexpr const char* ideographic = "\xE3\x80\x80";
constexpr const char* thin = "\xE2\x80\x89";

TEST(Trimming, UnicodeWhiteSpaceIsTrimmedEverywhere) {
    const std::string padded = std::string(nbsp) + "Ada" + ideographic;
    const std::string blank = std::string(thin) + nbsp + ideographic;

    const ReleaseNote note =
        ReleaseNote::fromJson(Json::object({{"highlights", Json::array({padded, blank})}}));
    EXPECT_EQ(note.highlights(), (std::vector<std::string>{"Ada"}));

    const ui::JsonObject competition = mapCompetitionJson(
        Json::object({{"type", "Cup"}, {"logo", std::string(thin) + "cup.png" + nbsp}, {"banner", blank}}));
    EXPECT_EQ(competition["logo"].asString(), "cup.png");
    EXPECT_TRUE(competition["banner"].isNull());

    const Json query = NationalProspectQuery({.name = padded, .tag = blank}).toJson("N", 0);
    EXPECT_EQ(query["name"].asString(), "Ada");
    EXPECT_FALSE(query.contains("tag"));

    const ViewerRosters rosters = buildViewerRosters(MatchViewerSetup::fromJson(Json::object(
        {{"teams",
          Json::array({Json::object(
              {{"isHome", true},
               {"players", Json::array({Json::object({{"playerId", "p"},
                                                      {"firstName", ""},
                                                      {"lastName", std::string("Rossi") + nbsp}})})}})})}})));
    EXPECT_EQ(rosters.home().players()[0].fullName(), "Rossi");

    const AnalysisPlayer analysed = analysisPlayerOf(
        MatchPlayerStatsPlayer::fromJson(Json::object({{"firstName", blank}, {"lastName", "Bo"}})));
    EXPECT_EQ(analysed.fullName, "Bo");
}

}  // namespace
}  // namespace hv
