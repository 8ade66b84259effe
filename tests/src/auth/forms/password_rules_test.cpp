#include "src/auth/forms/password_rules.h"

#include <gtest/gtest.h>

#include "src/i18n/translate.h"

namespace hv {
namespace {

using S = PasswordRuleState;

TEST(PasswordRules, EvaluationTable) {
    // The e-mail address shares nothing with the passwords below.
    const std::string email = "zq@xw.vy";
    const std::string emoji = "\xF0\x9F\x8F\x80";  // U+1F3C0, two UTF-16 units
    struct Case {
        const char* name;
        std::string password;
        std::vector<std::string> identifiers;
        std::optional<RefusedPassword> refused;
        S minLength;
        S notSimilar;
    };
    const Case cases[] = {
        {"empty", "", {email, "rookie"}, std::nullopt, S::pending, S::pending},
        {"empty after a refusal of another text",
         "",
         {email},
         RefusedPassword{"abc", {PasswordRuleKey::minLength}},
         S::pending,
         S::pending},
        {"seven letters", "abcdefg", {email}, std::nullopt, S::unmet, S::met},
        {"seven letters and one emoji are 8 code points",
         "abcdefg" + emoji,
         {email},
         std::nullopt,
         S::met,
         S::met},
        {"seven emoji are 7 code points",
         emoji + emoji + emoji + emoji + emoji + emoji + emoji,
         {email},
         std::nullopt,
         S::unmet,
         S::met},
        {"9 characters holding a 5-letter user name: distance 4",
         "ab" + std::string("spurs") + "cd",
         {email, "spurs"},
         std::nullopt,
         S::met,
         S::unmet},
        {"13 characters holding an 8-letter user name: run 8/13",
         "ab" + std::string("rebounds") + "cde",
         {email, "rebounds"},
         std::nullopt,
         S::met,
         S::unmet},
        {"16 characters holding the 8-letter user name: exactly half",
         "ab" + std::string("rebounds") + "cdefgh",
         {email, "rebounds"},
         std::nullopt,
         S::met,
         S::met},
        {"letter case does not matter",
         "Coach@Example.com",
         {"coach@example.COM"},
         std::nullopt,
         S::met,
         S::unmet},
        {"an empty identifier never fails the rule", "zzzzzzzz", {"", ""}, std::nullopt, S::met, S::met},
        {"the server's verdict holds for the same text",
         "harbour-lights-7",
         {email},
         RefusedPassword{"harbour-lights-7", {PasswordRuleKey::notSimilar}},
         S::met,
         S::unmet},
        {"one more character returns to the local verdict",
         "harbour-lights-77",
         {email},
         RefusedPassword{"harbour-lights-7", {PasswordRuleKey::notSimilar}},
         S::met,
         S::met},
        {"a refused length on a long text",
         "long-enough-password",
         {email},
         RefusedPassword{"long-enough-password", {PasswordRuleKey::minLength}},
         S::unmet,
         S::met},
    };
    for (const Case& c : cases) {
        const PasswordRuleStates states = evaluatePasswordRules(c.password, c.identifiers, c.refused);
        EXPECT_EQ(states.minLength, c.minLength) << c.name;
        EXPECT_EQ(states.notSimilar, c.notSimilar) << c.name;
    }
    EXPECT_EQ(editDistance(U"ab"
                           U"spurs"
                           U"cd",
                           U"spurs"),
              4u);
    EXPECT_EQ(editDistance(U"ab"
                           U"rebounds"
                           U"cde",
                           U"rebounds"),
              5u);
    EXPECT_EQ(longestCommonRun(U"ab"
                               U"rebounds"
                               U"cde",
                               U"rebounds"),
              8u);
    EXPECT_EQ(editDistance(U"kitten", U"sitting"), 3u);
    EXPECT_EQ(editDistance(U"", U"abc"), 3u);
    EXPECT_EQ(longestCommonRun(U"abc", U""), 0u);
}

TEST(PasswordRules, OnlyMetRulesAllowSubmittingAndFailuresShowOnlyAfterAnAttempt) {
    EXPECT_TRUE(allPasswordRulesMet({S::met, S::met}));
    EXPECT_FALSE(allPasswordRulesMet({S::met, S::pending}));
    EXPECT_FALSE(allPasswordRulesMet({S::unmet, S::met}));

    const PasswordRuleStates tooShort = evaluatePasswordRules("abc", {}, std::nullopt);
    EXPECT_EQ(shownPasswordRuleState(tooShort.minLength, false), S::pending);
    EXPECT_EQ(shownPasswordRuleState(tooShort.minLength, true), S::unmet);
    EXPECT_EQ(shownPasswordRuleState(S::met, false), S::met);
    EXPECT_EQ(shownPasswordRuleState(S::pending, true), S::pending);

    EXPECT_EQ(passwordRuleLabel(PasswordRuleKey::minLength),
              translate("auth.passwordRuleMinLength", {{"min", 8}}));
    EXPECT_NE(passwordRuleLabel(PasswordRuleKey::minLength).find('8'), std::string::npos);
    EXPECT_EQ(passwordRuleStateLabel(S::unmet), translate("auth.requirementNotMet"));
}

}  // namespace
}  // namespace hv
