#pragma once
// The two rules a new password must meet, checked while the user types: long enough (8 code points)
// and not too close to the e-mail address or user name typed in the same form. When the identity
// server refused a password for one of them, that verdict holds for exactly that password text.
//
//   PasswordRuleStates states = evaluatePasswordRules(password, {email, username}, refused);
//   bool canSubmit = allPasswordRulesMet(states);
//   PasswordRuleState shown = shownPasswordRuleState(states.at(PasswordRuleKey::minLength), attempted);

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

enum class PasswordRuleKey { minLength, notSimilar };
enum class PasswordRuleState { pending, met, unmet };

inline constexpr std::array<PasswordRuleKey, 2> kPasswordRuleKeys = {PasswordRuleKey::minLength,
                                                                     PasswordRuleKey::notSimilar};
inline constexpr std::size_t kPasswordMinLength = 8;

// The state of every rule (both keys are always present).
struct PasswordRuleStates {
    PasswordRuleState minLength = PasswordRuleState::pending;
    PasswordRuleState notSimilar = PasswordRuleState::pending;

    PasswordRuleState at(PasswordRuleKey key) const {
        return key == PasswordRuleKey::minLength ? minLength : notSimilar;
    }
    friend bool operator==(const PasswordRuleStates&, const PasswordRuleStates&) = default;
};

// The password the identity server refused last, exactly as submitted, and the rules it refused.
struct RefusedPassword {
    std::string password{};
    std::vector<PasswordRuleKey> rules{};
};

PasswordRuleStates evaluatePasswordRules(std::string_view password,
                                         const std::vector<std::string>& identifiers,
                                         const std::optional<RefusedPassword>& refused);
// Both rules met (pending counts as not met).
bool allPasswordRulesMet(const PasswordRuleStates& states);
// What the checklist shows: a rule the user has not yet tried to submit never shows as failed.
PasswordRuleState shownPasswordRuleState(PasswordRuleState state, bool attempted);

std::string passwordRuleLabel(PasswordRuleKey key);
std::string passwordRuleStateLabel(PasswordRuleState state);

// Similar when, both lower-cased, the edit distance is below 5 or the longest common run is longer
// than half the password. An empty side is never similar.
bool isSimilarToIdentifier(std::string_view password, std::string_view identifier);
// Levenshtein distance over code points.
std::size_t editDistance(std::u32string_view a, std::u32string_view b);
// The length of the longest run of code points found in both.
std::size_t longestCommonRun(std::u32string_view a, std::u32string_view b);

}  // namespace hv
