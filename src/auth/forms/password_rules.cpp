#include "src/auth/forms/password_rules.h"

#include <algorithm>

#include "src/i18n/translate.h"
#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_case.h"

namespace hv {

namespace {
bool contains(const std::vector<PasswordRuleKey>& keys, PasswordRuleKey key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

PasswordRuleStates evaluatePasswordRules(std::string_view password,
                                         const std::vector<std::string>& identifiers,
                                         const std::optional<RefusedPassword>& refused) {
    std::vector<PasswordRuleKey> refusedRules;
    if (refused && refused->password == password) refusedRules = refused->rules;

    PasswordRuleStates states;
    if (contains(refusedRules, PasswordRuleKey::minLength)) {
        states.minLength = PasswordRuleState::unmet;
    } else if (password.empty()) {
        states.minLength = PasswordRuleState::pending;
    } else {
        states.minLength = toCodePoints(password).size() < kPasswordMinLength ? PasswordRuleState::unmet
                                                                              : PasswordRuleState::met;
    }

    if (contains(refusedRules, PasswordRuleKey::notSimilar)) {
        states.notSimilar = PasswordRuleState::unmet;
    } else if (password.empty()) {
        states.notSimilar = PasswordRuleState::pending;
    } else {
        const bool similar = std::any_of(
            identifiers.begin(), identifiers.end(),
            [&](const std::string& identifier) { return isSimilarToIdentifier(password, identifier); });
        states.notSimilar = similar ? PasswordRuleState::unmet : PasswordRuleState::met;
    }
    return states;
}

bool allPasswordRulesMet(const PasswordRuleStates& states) {
    return states.minLength == PasswordRuleState::met && states.notSimilar == PasswordRuleState::met;
}

PasswordRuleState shownPasswordRuleState(PasswordRuleState state, bool attempted) {
    return state == PasswordRuleState::unmet && !attempted ? PasswordRuleState::pending : state;
}

std::string passwordRuleLabel(PasswordRuleKey key) {
    if (key == PasswordRuleKey::minLength) {
        return translate("auth.passwordRuleMinLength",
                         {{"min", static_cast<std::int64_t>(kPasswordMinLength)}});
    }
    return translate("auth.passwordRuleNotSimilarToEmailOrUsername");
}

std::string passwordRuleStateLabel(PasswordRuleState state) {
    switch (state) {
        case PasswordRuleState::pending:
            return translate("auth.requirementNotCheckedYet");
        case PasswordRuleState::met:
            return translate("auth.requirementMet");
        case PasswordRuleState::unmet:
            return translate("auth.requirementNotMet");
    }
    return {};
}

bool isSimilarToIdentifier(std::string_view password, std::string_view identifier) {
    const std::u32string a = lowerCaseCodePoints(toCodePoints(password));
    const std::u32string b = lowerCaseCodePoints(toCodePoints(identifier));
    if (a.empty() || b.empty()) return false;
    if (editDistance(a, b) < 5) return true;
    // Strictly more than half of the password's own length.
    return longestCommonRun(a, b) * 2 > a.size();
}

std::size_t editDistance(std::u32string_view a, std::u32string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t replace = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, replace});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::size_t longestCommonRun(std::u32string_view a, std::u32string_view b) {
    std::vector<std::size_t> row(b.size() + 1, 0);
    std::size_t best = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = 0;  // the previous row's value at j - 1
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = a[i - 1] == b[j - 1] ? diagonal + 1 : 0;
            best = std::max(best, row[j]);
            diagonal = above;
        }
    }
    return best;
}

}  // namespace hv
