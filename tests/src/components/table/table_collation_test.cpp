#include "src/components/table/table_collation.h"

#include <gtest/gtest.h>

#include <set>

namespace hv {
namespace {

TEST(TableCollation, TheTableHasItsGroupsInOrder) {
    const auto& groups = collationGroups();
    ASSERT_EQ(groups.size(), 581u);
    // Every character belongs to one group only.
    std::set<char32_t> seen;
    std::size_t characters = 0;
    for (auto group : groups) {
        EXPECT_FALSE(group.empty());
        for (char32_t c : group) {
            EXPECT_TRUE(seen.insert(c).second) << "U+" << std::hex << std::uint32_t(c) << " is in two groups";
            ++characters;
        }
    }
    EXPECT_EQ(characters, seen.size());
    // The anchors the derived keys are placed around.
    EXPECT_EQ(collationKeyOf(U' '), 7 * kCollationKeyUnit);
    EXPECT_EQ(collationKeyOf(U'0'), 169 * kCollationKeyUnit);
    EXPECT_EQ(collationKeyOf(U'ぁ'), 531 * kCollationKeyUnit);
    EXPECT_EQ(collationKeyOf(U'ン'), 580 * kCollationKeyUnit);
    EXPECT_EQ(collationKeyOf(U'\t'), 0);
    EXPECT_EQ(collationKeyOf(U'A'), collationKeyOf(U'ặ'));
}

struct Case {
    const char* name;
    const char* a;
    const char* b;
    int expected;
};

TEST(TableCollation, ComparesAsTheNaturalOrderSays) {
    const Case cases[] = {
        {"digit runs compare as numbers", "item2", "item10", -1},
        {"leading zeros do not count", "a007", "a7", 0},
        {"a run of zeros is zero", "0", "000", 0},
        {"accents and case are primary-equal", "Résumé", "resume", 0},
        {"upper case is primary-equal", "Résumé", "RESUME", 0},
        {"sharp s expands", "Straße", "strasse", 0},
        {"ligature expands", "Æon", "aeon", 0},
        {"soft hyphen is ignored", "foot\u00ADball", "football", 0},
        {"zero-width space is ignored", "foot\u200Bball", "football", 0},
        {"combining accent is ignored", "e\u0301", "e", 0},
        {"symbol before digit", "- x", "1", -1},
        {"digit before letter", "1", "a", -1},
        {"ideograph after Latin", "zzz", "中", -1},
        {"shorter first", "a", "ab", -1},
        {"empty first", "", "a", -1},
        {"equal texts", "Hoopvale", "hoopvale", 0},
        {"space before punctuation", "a b", "a-b", -1},
        {"Latin before Greek before Cyrillic", "z", "α", -1},
        {"Greek before Cyrillic", "ω", "а", -1},
        {"other letters before Hangul", "ऄ", "가", -1},
        {"Hangul before kana", "가", "あ", -1},
        {"other symbols after table symbols", "⃀", "☃", -1},
        {"other symbols before digits", "☃", "0", -1},
        {"another script's digit equals a run", "٣", "42", 0},
        {"longer run is larger", "99", "100", -1},
        {"equal-length runs by digits", "123", "124", -1},
        {"tab is not ignored", "\ta", "a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collationCompare(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(collationCompare(c.b, c.a), -c.expected) << c.name << " (reversed)";
    }
}

TEST(TableCollation, IdeographKeysNeedSixtyFourBits) {
    const std::int64_t ideograph = collationKeyOf(U'中');
    EXPECT_GT(ideograph, std::int64_t{1} << 32);
    EXPECT_GT(collationKeyOf(U'\U00020000'), ideograph);
    EXPECT_LT(collationKeyOf(U'ン'), ideograph);
}

TEST(TableCollation, TokensSplitDigitRunsAndExpansions) {
    const auto tokens = collationTokensOf("ß007x");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].key, collationKeyOf(U's'));
    EXPECT_EQ(tokens[1].key, collationKeyOf(U's'));
    EXPECT_EQ(tokens[2].digits, "7");
    EXPECT_EQ(tokens[3].key, collationKeyOf(U'x'));
    EXPECT_TRUE(collationTokensOf("\u00AD\u200B\u0301").empty());
    // Malformed UTF-8 never stalls the walk.
    EXPECT_EQ(collationTokensOf("\xFF\xFE").size(), 2u);
}

}  // namespace
}  // namespace hv
