#include "src/i18n/plural_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace hv {
namespace {

using L = AppLanguage;

struct Sample {
    double count;
    const char* category;
};
struct LanguageRule {
    std::vector<AppLanguage> languages;
    std::vector<Sample> samples;
};

// Counts past 2^63 whose last digits still decide the category: 9200000000000001024 and 2^64.
constexpr double kEndsIn24 = 9200000000000001024.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Sample numbers per category, from CLDR's published samples where the rule follows CLDR (integers
// and fractions), plus the points where the client's rule departs from it.
const std::vector<LanguageRule>& rules() {
    static const std::vector<LanguageRule> table = {
        {{L::es, L::de, L::tr, L::el, L::et, L::bg, L::hu, L::nl, L::fi, L::sv, L::sq, L::ca, L::deAt,
          L::enGb, L::eu, L::gl, L::nlBe, L::enBoston, L::az},
         {{1, "one"},
          {0, "other"},
          {2, "other"},
          {16, "other"},
          {100, "other"},
          {1000000, "other"},
          {0.5, "other"},
          {1.5, "other"}}},
        {{L::zh, L::zhHant, L::ja, L::id, L::ms, L::ko},
         {{0, "other"}, {1, "other"}, {2, "other"}, {1.5, "other"}}},
        {{L::fr, L::pt},
         {{0, "one"},
          {1, "one"},
          {1.5, "one"},
          {2, "other"},
          {17, "other"},
          {1000000, "other"},
          {2.5, "other"}}},
        {{L::da}, {{1, "one"}, {0, "other"}, {2, "other"}, {0.1, "one"}, {1.6, "one"}, {2.1, "other"}}},
        {{L::esLatam, L::ptPt},
         {{1, "one"},
          {0, "other"},
          {2, "other"},
          {1000000, "many"},
          {2000000, "many"},
          {1000001, "other"},
          {1.5, "other"}}},
        {{L::fa, L::hi}, {{0, "one"}, {1, "one"}, {0.5, "one"}, {1.5, "other"}, {2, "other"}, {10, "other"}}},
        {{L::ru, L::uk},
         {{1, "one"},
          {21, "one"},
          {101, "one"},
          {2, "few"},
          {3, "few"},
          {22, "few"},
          {0, "many"},
          {5, "many"},
          {11, "many"},
          {12, "many"},
          {111, "many"},
          {kEndsIn24, "few"},
          {kTwoTo64, "many"},
          {1.5, "other"}}},
        {{L::sr, L::hr, L::bs},
         {{1, "one"},
          {21, "one"},
          {2, "few"},
          {24, "few"},
          {0, "other"},
          {5, "other"},
          {11, "other"},
          {12, "other"},
          {1.5, "other"}}},
        {{L::cnr},
         {{1, "one"},
          {21, "one"},
          {2, "few"},
          {22, "few"},
          {kEndsIn24, "few"},
          {5, "other"},
          {11, "other"},
          {1.1, "one"},
          {2.2, "few"},
          {1.5, "other"}}},
        {{L::mk}, {{1, "one"}, {21, "one"}, {11, "other"}, {2, "other"}, {0, "other"}, {1.1, "other"}}},
        {{L::isIcelandic},
         {{1, "one"},
          {21, "one"},
          {31, "one"},
          {11, "other"},
          {2, "other"},
          {0, "other"},
          {1.1, "one"},
          {0.1, "one"},
          {1.11, "other"},
          {1.5, "other"}}},
        {{L::fil},
         {{0, "one"},
          {1, "one"},
          {2, "one"},
          {3, "one"},
          {5, "one"},
          {10, "one"},
          {4, "other"},
          {6, "other"},
          {9, "other"},
          {14, "other"},
          {1.5, "other"}}},
        {{L::sl},
         {{1, "one"},
          {101, "one"},
          {2, "two"},
          {102, "two"},
          {3, "few"},
          {4, "few"},
          {104, "few"},
          {0, "other"},
          {5, "other"},
          {11, "other"},
          {1.5, "few"}}},
        {{L::lt},
         {{1, "one"},
          {21, "one"},
          {2, "few"},
          {9, "few"},
          {22, "few"},
          {0, "other"},
          {10, "other"},
          {11, "other"},
          {19, "other"},
          {kEndsIn24, "few"},
          {1.5, "many"}}},
        {{L::lv},
         {{0, "zero"},
          {10, "zero"},
          {11, "zero"},
          {19, "zero"},
          {1, "one"},
          {21, "one"},
          {2, "other"},
          {22, "other"},
          {kEndsIn24, "other"},
          {kTwoTo64, "zero"},
          {1.5, "other"}}},
        {{L::pl},
         {{1, "one"},
          {2, "few"},
          {4, "few"},
          {22, "few"},
          {0, "many"},
          {5, "many"},
          {12, "many"},
          {21, "many"},
          {kEndsIn24, "few"},
          {0.5, "other"}}},
        {{L::he}, {{1, "one"}, {2, "two"}, {0, "other"}, {3, "other"}, {20, "other"}, {1.5, "other"}}},
        {{L::ro},
         {{1, "one"},
          {0, "few"},
          {2, "few"},
          {19, "few"},
          {101, "few"},
          {20, "other"},
          {100, "other"},
          {kEndsIn24, "other"},
          {kTwoTo64, "few"},
          {1.5, "few"}}},
        {{L::cs, L::sk}, {{1, "one"}, {2, "few"}, {4, "few"}, {0, "other"}, {5, "other"}, {1.5, "many"}}},
        {{L::ar},
         {{0, "zero"},
          {1, "one"},
          {2, "two"},
          {3, "few"},
          {10, "few"},
          {103, "few"},
          {11, "many"},
          {99, "many"},
          {111, "many"},
          {100, "other"},
          {102, "other"},
          {2.5, "other"}}},
        {{L::mt},
         {{1, "one"},
          {2, "two"},
          {0, "few"},
          {3, "few"},
          {10, "few"},
          {103, "few"},
          {11, "many"},
          {19, "many"},
          {20, "other"},
          {100, "other"},
          {1.5, "other"}}},
    };
    return table;
}

TEST(PluralRules, EveryLanguageFollowsItsRule) {
    std::set<AppLanguage> covered = {L::en, L::it};  // the client's own rule, below
    for (const auto& rule : rules()) {
        for (const AppLanguage language : rule.languages) {
            covered.insert(language);
            for (const Sample& sample : rule.samples) {
                EXPECT_EQ(pluralCategory(language, sample.count), sample.category)
                    << languageCode(language) << " " << sample.count;
                EXPECT_EQ(pluralCategory(language, -sample.count), sample.category)
                    << languageCode(language) << " negative " << sample.count;
                const auto list = pluralCategoriesFor(language, sample.count);
                ASSERT_EQ(list.size(), 2u);
                EXPECT_EQ(list[0], sample.category);
                EXPECT_EQ(list[1], "other");
            }
            for (const double odd : {std::nan(""), std::numeric_limits<double>::infinity()}) {
                EXPECT_EQ(pluralCategory(language, odd), "other") << languageCode(language);
            }
        }
    }
    EXPECT_EQ(covered.size(), kAppLanguageCount);
}

TEST(PluralRules, EnglishAndItalianTryZeroAndHaveNoFallbackForOne) {
    using List = std::vector<std::string_view>;
    for (const AppLanguage language : {L::en, L::it}) {
        EXPECT_EQ(pluralCategoriesFor(language, 0), (List{"zero", "other"}));
        EXPECT_EQ(pluralCategoriesFor(language, 1), (List{"one"}));
        EXPECT_EQ(pluralCategoriesFor(language, 1.0), (List{"one"}));
        EXPECT_EQ(pluralCategoriesFor(language, 2), (List{"other"}));
        EXPECT_EQ(pluralCategoriesFor(language, -1), (List{"other"}));
    }
    EXPECT_EQ(pluralCategoriesFor(L::enGb, 0), (List{"other", "other"}));
    EXPECT_EQ(pluralCategoriesFor(L::de, -1), (List{"one", "other"}));
}

TEST(PluralRules, CountsOfAnyKindBecomeNumbers) {
    struct Case {
        const char* name;
        ui::Json value;
        double expected;  // NaN compares through isnan
        bool falsy;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"null", nullptr, 0, true},
        {"false", false, 0, true},
        {"empty text", "", 0, true},
        {"zero", 0, 0, true},
        {"negative zero", -0.0, 0, true},
        {"NaN", nan, 0, true},
        {"text zero is truthy", "0", 0, false},
        {"true", true, 1, false},
        {"integer", 7, 7, false},
        {"double", 2.5, 2.5, false},
        {"padded text", " 3 ", 3, false},
        {"hexadecimal text", "0x1F", 31, false},
        {"decimal text", "1.5e1", 15, false},
        {"unreadable text", "abc", nan, false},
        {"blank text", "  ", nan, false},
        {"list", ui::Json::array({1}), nan, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isFalsyValue(c.value), c.falsy) << c.name;
        const double got = toNumberValue(c.value);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.name;
        } else {
            EXPECT_EQ(got, c.expected) << c.name;
        }
    }
    EXPECT_EQ(pluralCategory(L::de, toNumberValue(" 3 ")), "other");
    EXPECT_EQ(pluralCategory(L::de, toNumberValue(true)), "one");
    EXPECT_EQ(pluralCategory(L::ru, toNumberValue("abc")), "other");
}

}  // namespace
}  // namespace hv
