#include "src/utils/moderation/nickname_moderation.h"

#include <algorithm>
#include <optional>

#include "src/services/assets/remote_aware_asset_bundle.h"
#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_case.h"
#include "src/utils/unicode/unicode_normalization.h"
#include "src/utils/unicode/unicode_properties.h"
#include "toolkit/core/json.h"
#include "toolkit/core/worker.h"

namespace hv {

namespace {

constexpr char32_t kFoldLimit = 592;

bool isWordCharacter(char32_t cp) {
    return isLetter(cp) || isMark(cp) || isNumber(cp);
}

bool isLineTerminator(char32_t cp) {
    return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029;
}

// NFKC, lower case, format characters removed.
std::u32string foldedBase(std::string_view text) {
    std::u32string cps =
        lowerCaseCodePoints(normalizeCodePoints(toCodePoints(text), UnicodeNormalizationForm::nfkc));
    std::erase_if(cps, [](char32_t cp) { return isFormat(cp); });
    return cps;
}

// Runs of anything but letters, marks and digits become one space; the ends are trimmed.
std::string spacedWords(std::u32string_view cps) {
    std::string out;
    bool pendingSpace = false;
    for (const char32_t cp : cps) {
        if (!isWordCharacter(cp)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.empty()) out.push_back(' ');
        pendingSpace = false;
        appendUtf8(out, cp);
    }
    return out;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Digits at the start and at the end (ASCII digits, as the pattern's \d).
std::string_view trimEdgeDigits(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] >= '0' && text[start] <= '9') ++start;
    std::size_t end = text.size();
    while (end > start && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
    return text.substr(start, end - start);
}

// The order of an ordinary string comparison in the script runtime: by UTF-16 code units.
bool utf16Less(const std::string& a, const std::string& b) {
    const std::u32string x = toCodePoints(a), y = toCodePoints(b);
    const auto unit = [](char32_t cp) -> std::uint32_t {
        // Supplementary characters start with a high surrogate, below U+E000.
        return cp > 0xFFFF ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
    };
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i] == y[i]) continue;
        const std::uint32_t ux = unit(x[i]), uy = unit(y[i]);
        if (ux != uy) return ux < uy;
        // Same high surrogate: the low surrogates order like the code points.
        return x[i] < y[i];
    }
    return x.size() < y.size();
}

ui::Json parseOrThrow(std::string_view text, const char* what) {
    try {
        return ui::Json::parse(text);
    } catch (const ui::JsonFormatError& e) {
        throw ModerationListError(std::string(what) + " is not JSON: " + e.what());
    }
}

std::vector<std::string> textList(const ui::Json& value, const char* what) {
    if (!value.isArray()) throw ModerationListError(std::string(what) + " is not a list");
    std::vector<std::string> out;
    for (const ui::Json& item : value.asArray()) {
        if (!item.isString())
            throw ModerationListError(std::string(what) + " holds a value that is not a text");
        out.push_back(item.asString());
    }
    return out;
}

std::unordered_map<std::string, std::string> textMap(const ui::Json& value, const char* what) {
    if (!value.isObject()) throw ModerationListError(std::string(what) + " is not an object");
    std::unordered_map<std::string, std::string> out;
    for (const auto& [key, item] : value.asObject()) {
        if (!item.isString())
            throw ModerationListError(std::string(what) + " holds a value that is not a text");
        out[key] = item.asString();
    }
    return out;
}

std::unordered_map<char32_t, std::string> codePointMap(const ui::Json* value, const char* what) {
    std::unordered_map<char32_t, std::string> out;
    if (!value) return out;
    for (const auto& [key, text] : textMap(*value, what)) {
        char32_t cp = 0;
        bool digits = !key.empty();
        for (const char c : key) {
            if (c < '0' || c > '9' || cp > 0x10FFFF) {
                digits = false;
                break;
            }
            cp = cp * 10 + static_cast<char32_t>(c - '0');
        }
        if (!digits || cp > 0x10FFFF)
            throw ModerationListError(std::string(what) + " has a key that is not a code point");
        out[cp] = text;
    }
    return out;
}

const ui::Json& required(const ui::Json& object, std::string_view key) {
    const ui::Json* value = object.find(key);
    if (!value) throw ModerationListError("The moderation policy has no \"" + std::string(key) + "\"");
    return *value;
}

}  // namespace

std::string nicknameLexical(std::string_view text) {
    return spacedWords(foldedBase(text));
}

std::string collapseRepeats(std::string_view text) {
    const std::u32string cps = toCodePoints(text);
    std::u32string out;
    out.reserve(cps.size());
    for (const char32_t cp : cps) {
        if (!out.empty() && out.back() == cp && !isLineTerminator(cp)) continue;
        out.push_back(cp);
    }
    return fromCodePoints(out);
}

NicknameModeration::NicknameModeration(Lists lists)
    : fold_(std::move(lists.fold)),
      substitutionsHigh_(std::move(lists.substitutionsHigh)),
      confusables_(std::move(lists.confusables)) {
    for (std::string& term : lists.terms) {
        if (!term.empty()) terms_.push_back(std::move(term));
    }
    std::sort(terms_.begin(), terms_.end(), utf16Less);
    terms_.erase(std::unique(terms_.begin(), terms_.end()), terms_.end());
    for (const std::string& term : lists.exactTerms) {
        if (!term.empty()) exactTerms_.insert(term);
    }
    for (std::string& entry : lists.embedded) {
        if (entry.empty()) continue;
        embeddedCollapsed_.push_back(collapseRepeats(entry));
        embedded_.push_back(std::move(entry));
    }
}

NicknameModeration NicknameModeration::parsePrecomputed(std::string_view json) {
    const ui::Json root = parseOrThrow(json, "The prepared moderation lists");
    if (!root.isObject()) throw ModerationListError("The prepared moderation lists are not an object");
    Lists lists;
    lists.terms = textList(required(root, "terms"), "\"terms\"");
    for (std::string& term : textList(required(root, "exactTerms"), "\"exactTerms\""))
        lists.exactTerms.insert(std::move(term));
    lists.embedded = textList(required(root, "embedded"), "\"embedded\"");
    lists.fold = codePointMap(root.find("fold"), "\"fold\"");
    lists.substitutionsHigh = codePointMap(root.find("substitutionsHigh"), "\"substitutionsHigh\"");
    lists.confusables = textMap(required(root, "confusables"), "\"confusables\"");
    return NicknameModeration(std::move(lists));
}

NicknameModeration NicknameModeration::parseSources(std::string_view wordsJson, std::string_view policyJson) {
    const std::vector<std::string> words =
        textList(parseOrThrow(wordsJson, "The moderation words"), "The words file");
    const ui::Json policy = parseOrThrow(policyJson, "The moderation policy");
    if (!policy.isObject()) throw ModerationListError("The moderation policy is not an object");
    const auto substitutions = textMap(required(policy, "substitutions"), "\"substitutions\"");
    Lists maps;
    maps.confusables = textMap(required(policy, "confusables"), "\"confusables\"");
    const auto neutralTerms = textList(required(policy, "neutralTerms"), "\"neutralTerms\"");
    const auto blockedExact = textList(required(policy, "blockedExactTerms"), "\"blockedExactTerms\"");
    const auto blockedNames = textList(required(policy, "blockedNames"), "\"blockedNames\"");
    const auto embeddedTerms = textList(required(policy, "embeddedTerms"), "\"embeddedTerms\"");
    const auto blockedPhrases = textList(required(policy, "blockedPhrases"), "\"blockedPhrases\"");

    for (char32_t cp = 0; cp < kFoldLimit; ++cp) {
        std::u32string base = normalizeCodePoints(std::u32string(1, cp), UnicodeNormalizationForm::nfd);
        std::erase_if(base, [](char32_t c) { return isMark(c); });
        const std::string baseText = fromCodePoints(base);
        const auto substituted = substitutions.find(baseText);
        const std::string value = substituted == substitutions.end() ? baseText : substituted->second;
        if (value != fromCodePoints(std::u32string(1, cp))) maps.fold[cp] = value;
    }
    for (const auto& [key, value] : substitutions) {
        const std::u32string cps = toCodePoints(key);
        if (cps.size() == 1 && cps[0] >= kFoldLimit) maps.substitutionsHigh[cps[0]] = value;
    }
    const NicknameModeration folding(maps);

    std::unordered_set<std::string> neutral;
    for (const std::string& term : neutralTerms) neutral.insert(nicknameLexical(term));
    Lists lists = maps;
    for (const std::string& word : words) {
        std::string lexical = nicknameLexical(word);
        if (lexical.empty() || neutral.count(lexical)) continue;
        lists.terms.push_back(std::move(lexical));
    }
    for (const std::string& term : blockedExact) lists.exactTerms.insert(folding.compact(term));
    for (const auto* group : {&blockedNames, &embeddedTerms, &blockedPhrases}) {
        for (const std::string& term : *group) lists.embedded.push_back(folding.compact(term));
    }
    return NicknameModeration(std::move(lists));
}

std::string NicknameModeration::normalize(std::string_view text) const {
    const std::u32string base = foldedBase(text);
    std::string folded;
    folded.reserve(text.size());
    bool hasAsciiLetter = false;
    for (const char32_t cp : base) {
        const auto& map = cp >= kFoldLimit ? substitutionsHigh_ : fold_;
        if (const auto found = map.find(cp); found != map.end()) {
            folded += found->second;
        } else {
            appendUtf8(folded, cp);
        }
    }
    for (const char c : folded) hasAsciiLetter = hasAsciiLetter || (c >= 'a' && c <= 'z');
    std::u32string cps = toCodePoints(folded);
    if (hasAsciiLetter && !confusables_.empty()) {
        std::string replaced;
        for (const char32_t cp : cps) {
            std::string character;
            appendUtf8(character, cp);
            const auto found = confusables_.find(character);
            replaced += found == confusables_.end() ? character : found->second;
        }
        cps = toCodePoints(replaced);
    }
    return spacedWords(cps);
}

std::string NicknameModeration::compact(std::string_view text) const {
    return withoutSpaces(normalize(text));
}

bool NicknameModeration::isTerm(const std::string& lexical) const {
    return std::binary_search(terms_.begin(), terms_.end(), lexical, utf16Less);
}

bool NicknameModeration::violates(std::string_view text, std::size_t maxLength) const {
    if (text.empty() || utf16Length(text) > maxLength) return false;
    const std::string c = compact(text);
    const std::string cc = collapseRepeats(c);
    for (std::size_t i = 0; i < embedded_.size(); ++i) {
        if (c.find(embedded_[i]) != std::string::npos ||
            cc.find(embeddedCollapsed_[i]) != std::string::npos) {
            return true;
        }
    }
    const std::string_view trimmed = trimEdgeDigits(text);
    if (exactTerms_.count(c) || exactTerms_.count(compact(trimmed))) return true;
    std::vector<std::string> words;
    {
        const std::string lexical = nicknameLexical(text);
        std::size_t start = 0;
        while (start <= lexical.size()) {
            const std::size_t space = lexical.find(' ', start);
            const std::size_t end = space == std::string::npos ? lexical.size() : space;
            if (end > start) words.push_back(lexical.substr(start, end - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
    }
    for (std::size_t j = 0; j < words.size(); ++j) {
        std::string phrase;
        for (std::size_t k = j; k < words.size(); ++k) {
            if (k > j) phrase += ' ';
            phrase += words[k];
            if (isTerm(phrase) || exactTerms_.count(compact(phrase))) return true;
        }
    }
    return isTerm(nicknameLexical(trimmed));
}

namespace {

struct ModerationSlot {
    std::shared_ptr<const NicknameModeration> instance;
    std::optional<ui::Future<std::shared_ptr<const NicknameModeration>>> loading;
    std::uint64_t generation = 0;
};

ModerationSlot& slot() {
    static ModerationSlot state;
    return state;
}

ui::Future<std::shared_ptr<const NicknameModeration>> readAndParse() {
    ui::AssetBundle& bundle = appAssetBundle();
    using Result = std::shared_ptr<const NicknameModeration>;
    return bundle.loadString(kNicknameModerationPreparedAsset, /*cache=*/false)
        .then([](const std::string& prepared) -> ui::Future<Result> {
            return ui::runOnWorker([prepared]() -> Result {
                return std::make_shared<const NicknameModeration>(
                    NicknameModeration::parsePrecomputed(prepared));
            });
        })
        .catchError([&bundle](std::exception_ptr error) -> ui::Future<Result> {
            try {
                std::rethrow_exception(error);
            } catch (const ui::AssetNotFoundError&) {
                // No prepared lists: build them from the source files.
            } catch (...) {
                return ui::Future<Result>::error(std::current_exception());
            }
            auto words = bundle.loadString(kNicknameModerationWordsAsset, /*cache=*/false);
            auto policy = bundle.loadString(kNicknameModerationPolicyAsset, /*cache=*/false);
            return ui::waitAll(std::vector<ui::Future<std::string>>{words, policy})
                .then([](const std::vector<std::string>& texts) -> ui::Future<Result> {
                    return ui::runOnWorker([texts]() -> Result {
                        return std::make_shared<const NicknameModeration>(
                            NicknameModeration::parseSources(texts[0], texts[1]));
                    });
                });
        });
}

}  // namespace

ui::Future<std::shared_ptr<const NicknameModeration>> loadNicknameModeration() {
    ModerationSlot& state = slot();
    if (state.instance) return ui::Future<std::shared_ptr<const NicknameModeration>>::value(state.instance);
    if (state.loading) return *state.loading;
    const std::uint64_t generation = state.generation;
    auto future = readAndParse().then([generation](const std::shared_ptr<const NicknameModeration>& loaded) {
        ModerationSlot& current = slot();
        if (current.generation == generation) {
            current.instance = loaded;
            current.loading.reset();
        }
        return loaded;
    });
    future = future.catchError(
        [generation](std::exception_ptr error) -> std::shared_ptr<const NicknameModeration> {
            ModerationSlot& current = slot();
            if (current.generation == generation) current.loading.reset();
            std::rethrow_exception(error);
        });
    state.loading = future;
    return future;
}

std::shared_ptr<const NicknameModeration> loadedNicknameModeration() {
    return slot().instance;
}

bool violatesNicknameRules(std::string_view text, std::size_t maxLength) {
    const auto& instance = slot().instance;
    return instance && instance->violates(text, maxLength);
}

void setNicknameModeration(std::shared_ptr<const NicknameModeration> moderation) {
    ModerationSlot& state = slot();
    ++state.generation;
    state.instance = std::move(moderation);
    state.loading.reset();
}

}  // namespace hv
