// Small shared formats: height units by region, interface levels, text width estimates, emblem paths,
// league divisions, money, sidebar keys, club names and compact numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "src/utils/compact_number.h"
#include "src/utils/competition_artwork.h"
#include "src/utils/display_name.h"
#include "src/utils/economy_format.h"
#include "src/utils/fit_text.h"
#include "src/utils/height_unit.h"
#include "src/utils/league_division.h"
#include "src/utils/sidebar_order.h"
#include "src/utils/team_initials.h"

namespace hv {
namespace {

using Tags = std::vector<std::string>;

TEST(HeightUnit, AutomaticFollowsTheFirstRegion) {
    struct Case {
        Tags tags;
        HeightUnit expected;
    };
    const Case cases[] = {
        {{"en-US"}, HeightUnit::imperial},
        {{"en_GB"}, HeightUnit::imperial},
        {{"es-419", "fr-CA"}, HeightUnit::imperial},
        {{"de-DE"}, HeightUnit::metric},
        {{}, HeightUnit::metric},
        {{"fr", "it-IT", "en-US"}, HeightUnit::metric},
        {{"zh-Hant-TW"}, HeightUnit::metric},
        {{"sr-Latn-ME"}, HeightUnit::metric},
        {{"en-ph"}, HeightUnit::imperial},
        {{"C"}, HeightUnit::metric},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveHeightUnit(HeightUnit::automatic, regionOfLocales(c.tags)), c.expected)
            << (c.tags.empty() ? "" : c.tags.front());
    }
    EXPECT_EQ(regionOfLocales({"zh-Hant-TW"}), "TW");
    EXPECT_EQ(resolveHeightUnit(HeightUnit::metric, "US"), HeightUnit::metric);
    EXPECT_EQ(heightUnitNamed("imperial"), HeightUnit::imperial);
    EXPECT_EQ(heightUnitNamed("Metric"), HeightUnit::automatic);
    EXPECT_EQ(platformRegion(), platformRegion());
}

TEST(FitText, EstimatesAdvances) {
    struct Case {
        const char* text;
        double ems;
    };
    const Case cases[] = {
        {"W", 0.925}, {"é", 0.579}, {"\u0301", 0}, {"中", 1.0}, {"я", 0.56},     {"Я", 0.7},
        {"ß", 0.667}, {" ", 0.205}, {"Ω", 0.7},    {"한", 1.0}, {"\u05D0", 0.6}, {"Åa", 0.715 + 0.543},
    };
    for (const Case& c : cases) EXPECT_NEAR(estimatedTextAdvance(c.text), c.ems, 1e-9) << c.text;
}

TEST(CompetitionArtwork, LightEmblemsOfTheDivisions) {
    EXPECT_EQ(lightEmblemPaths().size(), 12u);
    EXPECT_EQ(lightEmblemPath("assets/rn/images/leagues/division-a.png"),
              "assets/rn/images/leagues/light/division-a.png");
    EXPECT_EQ(lightEmblemPath("assets/rn/images/leagues/division-xii.png"),
              "assets/rn/images/leagues/light/division-xii.png");
    EXPECT_EQ(lightEmblemPath("assets/rn/images/leagues/division-i.png"), std::nullopt);
    EXPECT_EQ(withLightFolder("x/competitions/cup.png"), "x/competitions/light/cup.png");
    EXPECT_EQ(withLightFolder("x/other/cup.png"), "x/other/cup.png");
}

TEST(LeagueDivision, RomanNumeralAndGroupAsAWord) {
    struct Case {
        const char* name;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"III.2", 3},           {"XIII.1", std::nullopt},  {"Serie IV.3 Nord", 4},
        {"Lega xii.10", 12},    {"AIII.2", std::nullopt},  {"III.2b", std::nullopt},
        {"III.", std::nullopt}, {"Liga II.1\u00A0Sur", 2}, {"I.1 and II.2", 1},
        {"", std::nullopt},     {"V.x VI.2", 6},           {"Div\u3000IX.4", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(leagueDivisionOfName(c.name), c.level) << c.name;
}

TEST(Money, RoundsHalfUpAndGroupsByThree) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {999.5, "$ 1 000"}, {0, "$ 0"},        {-1234567.5, "-$ 1 234 567"},
        {-0.4, "$ 0"},      {123, "$ 123"},    {1234, "$ 1 234"},
        {-0.5, "$ 0"},      {-0.6, "-$ 1"},    {1e15, "$ 1 000 000 000 000 000"},
        {NAN, "$ 0"},       {INFINITY, "$ 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatMoney(c.amount), c.text) << c.amount;
}

TEST(SidebarOrder, EntryKeys) {
    for (const char* good : {"page:roster", "page:team-hq-2", "pin:Players.Roster", "pin:a_b-c@team-7"}) {
        EXPECT_TRUE(isSidebarEntryKey(good)) << good;
    }
    for (const char* bad : {"page:Roster", "page:", "pin:", "pin:x@", "pin:x@a.b", "pin:x@a@b", "page:a_b",
                            "Page:roster", "pin:a b"}) {
        EXPECT_FALSE(isSidebarEntryKey(bad)) << bad;
    }
}

TEST(ClubNames, InitialsAndDisplayNames) {
    for (const char* good :
         {"Old Town B.C", "Port-Royal", "L'Aquila", "São Paulo", "東京", "A", "Ñu 7", "Cafe\u0301"}) {
        EXPECT_TRUE(isValidClubDisplayName(good)) << good;
    }
    // The last character must be a letter, digit or mark, so a final full stop is refused.
    for (const char* bad : {" Port", "Port-", "", "Port!", "-A", "A  .", "Team\tOne", "Old Town B.C."}) {
        EXPECT_FALSE(isValidClubDisplayName(bad)) << bad;
    }
    EXPECT_TRUE(isValidClubDisplayName("A.B"));
    EXPECT_TRUE(isValidTeamInitials("BCN"));
    EXPECT_TRUE(isValidTeamInitials("E\u0301A"));
    EXPECT_FALSE(isValidTeamInitials("\u0301EA"));
    EXPECT_FALSE(isValidTeamInitials("B.C"));
    EXPECT_FALSE(isValidTeamInitials(""));
}

TEST(CompactNumber, WholeValuesWithoutAFraction) {
    EXPECT_EQ(compactNumberText(12.0), "12");
    EXPECT_EQ(compactNumberText(12.5), "12.5");
    EXPECT_EQ(compactNumberText(1e21), "1e+21");
    EXPECT_EQ(compactNumberText(-0.0), "0");
    EXPECT_EQ(compactNumberText(-3), "-3");
    EXPECT_EQ(compactNumberText(1e20), "100000000000000000000");
    EXPECT_EQ(compactNumberText(NAN), "NaN");
}

}  // namespace
}  // namespace hv
