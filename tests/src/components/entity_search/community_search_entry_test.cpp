// Community search index entries: the factory with its folded search text, and the contest's
// country entry.

#include "src/components/entity_search/community_search_entry.h"

#include <gtest/gtest.h>

#include "src/i18n/translate.h"

namespace hv {
namespace {

TEST(CommunitySearchEntry, TheContestCountryEntry) {
    const CommunitySearchEntry entry = contestCountryEntry("IT", "Italy", 1842, 1);
    EXPECT_EQ(entry.result.kind, GlobalSearchKind::hvBest);
    EXPECT_EQ(entry.result.id, "hvbest-country-IT");
    EXPECT_EQ(entry.result.countryId, "IT");
    EXPECT_EQ(entry.result.scheduledAt, std::nullopt);
    EXPECT_EQ(entry.result.title, "Italy");  // the country's name in the interface language
    EXPECT_EQ(entry.result.subtitle,
              translate("plurals.hvBestCountryRankingPoints", {{"count", "1842"}, {"rank", "1"}}));
    EXPECT_EQ(entry.searchText, "italy italy it 1 1842");
}

TEST(CommunitySearchEntry, TheFactoryJoinsAndFoldsTerms) {
    const CommunitySearchEntry plain =
        makeCommunitySearchEntry(GlobalSearchKind::hvBest, {"Staff", "ADMIN"}, "s1", "Staff", "Game staff");
    EXPECT_EQ(plain.searchText, "staff admin");
    EXPECT_EQ(plain.result.countryId, std::nullopt);
    EXPECT_EQ(plain.result.scheduledAt, std::nullopt);
    const CommunitySearchEntry scheduled = makeCommunitySearchEntry(
        GlobalSearchKind::hvBest, {}, "m", "Final", "", std::nullopt, "2026-07-01T18:00:00Z");
    EXPECT_EQ(scheduled.result.scheduledAt, "2026-07-01T18:00:00Z");
    EXPECT_EQ(scheduled.searchText, "");
}

TEST(CommunitySearchEntry, TermsAreFoldedWithAccentsKeptAndAFinalSigma) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"PLAIN Ascii", "plain ascii"},
        {"\xC3\x89QUIPE", "\xC3\xA9quipe"},  // ÉQUIPE -> équipe
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",
         "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},          // ΟΔΟΣ -> οδος (final sigma)
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},      // ΣΑ -> σα
        {"\xCE\xA3", "\xCF\x83"},                      // a lone Σ -> σ
        {"\xCE\x91\xCE\xA3 X", "\xCE\xB1\xCF\x82 x"},  // ΑΣ X -> ας x
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},       // İ -> i + combining dot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(makeCommunitySearchEntry(GlobalSearchKind::hvBest, {c.text}, "id", "", "").searchText,
                  c.folded);
    }
}

}  // namespace
}  // namespace hv
