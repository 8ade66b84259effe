#pragma once
// Nickname and trash-talk moderation. A text is checked against word lists shipped with the client:
// blocked words and phrases, terms blocked anywhere inside a text, and terms blocked only as the whole
// text. Case, accents, look-alike letters from other scripts, zero-width characters, separators,
// digits at the ends and repeated letters are normalised away first, so disguised spellings are
// caught. Until the lists are loaded every text passes.
//
//   loadNicknameModeration();                      // once, when a nickname is first edited
//   if (violatesNicknameRules(nickname)) showError(translate("team.nicknameOffensive"));
//   violatesNicknameRules(trashTalk, 140);         // the trash-talk composer's limit

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/core/future.h"

namespace hv {

// Lists that are not in the expected form.
class ModerationListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lower case, format characters removed, runs of anything but letters, marks and digits as one space,
// trimmed, after NFKC normalisation.
std::string nicknameLexical(std::string_view text);
// Every run of two or more equal characters as one ("aaab" -> "ab").
std::string collapseRepeats(std::string_view text);

class NicknameModeration {
public:
    struct Lists {
        std::vector<std::string> terms;                  // lexical forms
        std::unordered_set<std::string> exactTerms;      // compact forms
        std::vector<std::string> embedded;               // compact forms
        std::unordered_map<char32_t, std::string> fold;  // code points 0..591
        std::unordered_map<char32_t, std::string> substitutionsHigh;
        std::unordered_map<std::string, std::string> confusables;  // one character -> replacement
    };
    // Sorts the terms and drops entries whose form is empty: an empty embedded form would be found in
    // every text and reject every nickname.
    explicit NicknameModeration(Lists lists);

    // The prepared form: {"terms", "exactTerms", "embedded", "fold", "substitutionsHigh", "confusables"}.
    static NicknameModeration parsePrecomputed(std::string_view json);
    // The source form: the words file (an array) and the policy file.
    static NicknameModeration parseSources(std::string_view wordsJson, std::string_view policyJson);

    std::string normalize(std::string_view text) const;
    std::string compact(std::string_view text) const;
    // Whether the lists reject the text; an empty text or one longer than `maxLength` UTF-16 units
    // passes (the callers report length limits themselves).
    bool violates(std::string_view text, std::size_t maxLength = 20) const;

    const std::vector<std::string>& terms() const { return terms_; }
    const std::unordered_set<std::string>& exactTerms() const { return exactTerms_; }
    const std::vector<std::string>& embedded() const { return embedded_; }

private:
    bool isTerm(const std::string& lexical) const;

    std::vector<std::string> terms_;
    std::unordered_set<std::string> exactTerms_;
    std::vector<std::string> embedded_;
    std::vector<std::string> embeddedCollapsed_;
    std::unordered_map<char32_t, std::string> fold_;
    std::unordered_map<char32_t, std::string> substitutionsHigh_;
    std::unordered_map<std::string, std::string> confusables_;
};

// Asset files of the lists: the prepared form is tried first, then the two source files.
inline constexpr const char* kNicknameModerationPreparedAsset = "assets/generated/nickname_moderation.json";
inline constexpr const char* kNicknameModerationWordsAsset = "assets/rn/data/nicknameModeration/words.json";
inline constexpr const char* kNicknameModerationPolicyAsset = "assets/rn/data/nicknameModeration/policy.json";

// The process-wide lists: loads them once (parsed on a worker) and keeps them for the process; the
// load in progress is shared; a failed load is forgotten so the next call tries again.
ui::Future<std::shared_ptr<const NicknameModeration>> loadNicknameModeration();
// The loaded lists, or null before they arrive.
std::shared_ptr<const NicknameModeration> loadedNicknameModeration();
// False until the lists are loaded; then NicknameModeration::violates.
bool violatesNicknameRules(std::string_view text, std::size_t maxLength = 20);
// Installs lists directly (null forgets them); for tests.
void setNicknameModeration(std::shared_ptr<const NicknameModeration> moderation);

}  // namespace hv
