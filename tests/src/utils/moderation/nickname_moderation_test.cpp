#include "src/utils/moderation/nickname_moderation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "src/services/assets/remote_aware_asset_bundle.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {
namespace {

std::string readSource(const std::string& relative) {
    const char* root = std::getenv("HV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The lists the client ships.
const NicknameModeration& shipped() {
    static const NicknameModeration moderation = NicknameModeration::parseSources(
        readSource(kNicknameModerationWordsAsset), readSource(kNicknameModerationPolicyAsset));
    return moderation;
}

TEST(NicknameModeration, CatchesDisguisedSpellings) {
    struct Case {
        const char* name;
        const char* text;
        bool rejected;
    };
    const Case cases[] = {
        {"plain name", "Marco", false},
        {"plain word", "fuck", true},
        {"capitals", "FUCK", true},
        {"accents", "Fück", true},
        {"zero-width joiner inside", "fu\u200Dck", true},
        {"zero-width space and soft hyphen", "fu\u200Bc\u00ADk", true},
        {"separators between letters", "f.u-c_k", true},
        {"spaces between letters", "c a z z o", true},
        {"doubled letters", "fuuuuuck", true},
        {"cyrillic look-alike among latin letters", "fu\u0441k", true},
        {"greek look-alike among latin letters", "c\u03B1zzo", true},
        {"full-width letters", "\uFF46\uFF55\uFF43\uFF4B", true},
        {"leetspeak digits", "vaff4nculo", true},
        {"embedded in a longer name", "BigCazzone", true},
        {"phrase with punctuation", "son-of-a-bitch", true},
        {"italian phrase compacted", "FiglioDiPuttana", true},
        {"two-word phrase from the words list", "piece.of.shit", true},
        {"blocked word as a separate word", "the bastard", true},
        {"blocked word glued to other letters", "bastardone", false},
        {"whole-text term", "Admin", true},
        {"whole-text term with digits glued to its end", "admin123", true},
        {"whole-text term with digits at its start", "007admin", true},
        {"whole-text term as a separate word", "admin fan", true},
        {"whole-text term glued to letters", "badminton", false},
        {"neutral term is allowed", "hell", false},
        {"greek capital sigma ends a word", "\u039C\u0391\u039B\u0386\u039A\u0391\u03A3", true},
        {"cyrillic name without latin letters", "\u0421\u0435\u0440\u0433\u0435\u0439", false},
        {"blocked name inside", "xXhitlerXx", true},
        {"ordinary team nickname", "The Flash", false},
        {"ordinary italian nickname", "Il Mago", false},
        {"digits only", "23", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shipped().violates(c.text), c.rejected) << c.name << ": " << c.text;
}

TEST(NicknameModeration, LengthLimitsAndEmptyTextsPass) {
    EXPECT_FALSE(shipped().violates(""));
    EXPECT_FALSE(shipped().violates("fuck fuck fuck fuck fuck", 20));
    EXPECT_TRUE(shipped().violates("fuck fuck fuck fuck fuck", 140));
    EXPECT_TRUE(shipped().violates("\U0001F600\U0001F600 fuck", 10));
    EXPECT_FALSE(shipped().violates("\U0001F600\U0001F600\U0001F600\U0001F600 fuck", 12));
}

TEST(NicknameModeration, DropsEntriesWhoseFormIsEmpty) {
    const char* policy = R"({
        "substitutions": {}, "confusables": {}, "neutralTerms": [],
        "blockedExactTerms": ["***"], "blockedNames": ["!!!"], "embeddedTerms": ["\u200D", "rat"],
        "blockedPhrases": [" - "]})";
    const NicknameModeration moderation = NicknameModeration::parseSources(R"(["...", "toad"])", policy);
    EXPECT_EQ(moderation.embedded(), std::vector<std::string>{"rat"});
    EXPECT_TRUE(moderation.exactTerms().empty());
    EXPECT_EQ(moderation.terms(), std::vector<std::string>{"toad"});
    EXPECT_FALSE(moderation.violates("Marco"));
    EXPECT_FALSE(moderation.violates("!!!"));
    EXPECT_TRUE(moderation.violates("pirate"));
    EXPECT_TRUE(moderation.violates("Toad"));

    const NicknameModeration prepared = NicknameModeration::parsePrecomputed(
        R"({"terms": ["toad", ""], "exactTerms": [""], "embedded": ["", "rat"], "confusables": {}})");
    EXPECT_FALSE(prepared.violates("Marco"));
    EXPECT_FALSE(prepared.violates("?"));
    EXPECT_TRUE(prepared.violates("pirate"));
}

TEST(NicknameModeration, ReadsThePreparedForm) {
    const NicknameModeration moderation = NicknameModeration::parsePrecomputed(R"({
        "terms": ["zebra", "apple pie", "mango"], "exactTerms": ["boss"], "embedded": ["rat"],
        "fold": {"246": "o", "48": "o"}, "substitutionsHigh": {"1072": "a"}, "confusables": {"в": "b"}})");
    EXPECT_EQ(moderation.terms(), (std::vector<std::string>{"apple pie", "mango", "zebra"}));
    EXPECT_TRUE(moderation.violates("APPLE, pie"));
    EXPECT_TRUE(moderation.violates("B\u00F6ss"));
    EXPECT_TRUE(moderation.violates("b0ss"));
    EXPECT_TRUE(moderation.violates("r\u0430t"));
    EXPECT_EQ(moderation.normalize("\u0432oss"), "boss");
    EXPECT_EQ(moderation.normalize("\u0432\u0432"), "\u0432\u0432");  // no latin letter: kept
    EXPECT_THROW(NicknameModeration::parsePrecomputed(R"({"terms": []})"), ModerationListError);
    EXPECT_THROW(NicknameModeration::parsePrecomputed("nope"), ModerationListError);
    EXPECT_THROW(NicknameModeration::parseSources("[]", R"({"substitutions": {}})"), ModerationListError);
}

TEST(NicknameModeration, NormalisesTextsStepByStep) {
    EXPECT_EQ(nicknameLexical("  Ｆｕｌｌ—Width\u200D  Name!! "), "full width name");
    EXPECT_EQ(nicknameLexical("\u0130stanbul"), "i\u0307stanbul");
    EXPECT_EQ(collapseRepeats("aaabccd"), "abcd");
    EXPECT_EQ(collapseRepeats("\u00E9\u00E9t\u00E9"), "\u00E9t\u00E9");
    EXPECT_EQ(shipped().normalize("Stra\u00DFe \u00C6ON"), "strasse aeon");
    EXPECT_EQ(shipped().compact("S.t.r.a.s.s.e"), "strasse");
}

TEST(NicknameModeration, EveryTextPassesUntilTheListsAreLoaded) {
    setNicknameModeration(nullptr);
    EXPECT_FALSE(violatesNicknameRules("fuck"));
    setNicknameModeration(std::make_shared<const NicknameModeration>(shipped()));
    EXPECT_TRUE(violatesNicknameRules("fuck"));
    EXPECT_TRUE(violatesNicknameRules("fuck this match", 140));
    setNicknameModeration(nullptr);
}

TEST(NicknameModeration, LoadsTheSourceListsWhenNoPreparedFileExists) {
    ui::FakeClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("rn/data/nicknameModeration"));
    const auto write = [&](const char* name, const std::string& text) {
        QFile file(dir.filePath(QString("rn/data/nicknameModeration/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    };
    write("words.json", readSource(kNicknameModerationWordsAsset));
    write("policy.json", readSource(kNicknameModerationPolicyAsset));
    setAppAssetBundle(std::make_shared<ui::PackagedAssetBundle>(dir.path().toStdString()));
    setNicknameModeration(nullptr);

    const auto first = loadNicknameModeration();
    const auto second = loadNicknameModeration();
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(violatesNicknameRules("fuck"));
    for (int i = 0; i < 5 && !first.isComplete(); ++i) {
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    ASSERT_TRUE(first.hasValue());
    EXPECT_TRUE(violatesNicknameRules("fuck"));
    EXPECT_EQ(loadNicknameModeration().get(), first.get());

    // A failed load is forgotten so that the next request reads again.
    setNicknameModeration(nullptr);
    QFile::remove(dir.filePath("rn/data/nicknameModeration/policy.json"));
    const auto failed = loadNicknameModeration();
    for (int i = 0; i < 5 && !failed.isComplete(); ++i) {
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    ASSERT_TRUE(failed.hasError());
    failed.ignore();
    write("policy.json", readSource(kNicknameModerationPolicyAsset));
    const auto again = loadNicknameModeration();
    EXPECT_FALSE(again == failed);
    for (int i = 0; i < 5 && !again.isComplete(); ++i) {
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    EXPECT_TRUE(again.hasValue());

    setNicknameModeration(nullptr);
    setAppAssetBundle(nullptr);
}

}  // namespace
}  // namespace hv
