#include "src/utils/unicode/unicode_normalization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_tables.h"

namespace hv {
namespace {

using Form = UnicodeNormalizationForm;

std::string hex(std::u32string_view cps) {
    std::ostringstream out;
    for (const char32_t cp : cps) out << std::hex << std::uppercase << static_cast<unsigned>(cp) << ' ';
    return out.str();
}

std::u32string parseSequence(const std::string& field) {
    std::u32string out;
    std::istringstream in(field);
    std::string item;
    while (in >> item) out.push_back(static_cast<char32_t>(std::stoul(item, nullptr, 16)));
    return out;
}

std::string fixturePath(const char* name) {
    const char* root = std::getenv("HV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/unicode/" + name;
}

// Runs a conformance file: every line's invariants, and, when asked, that every code point part 1
// does not list stays unchanged in all four forms. Answers the number of lines.
std::size_t runConformanceFile(const std::string& path, bool unlistedUnchanged) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "missing " << path;
    std::string line;
    std::string part;
    std::unordered_set<char32_t> partOne;
    std::size_t cases = 0;
    std::vector<std::string> failures;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            part = line;
            continue;
        }
        std::vector<std::u32string> c;
        std::istringstream fields(line);
        std::string field;
        while (c.size() < 5 && std::getline(fields, field, ';')) c.push_back(parseSequence(field));
        if (c.size() != 5u) {
            ADD_FAILURE() << line;
            return cases;
        }
        if (part == "@Part1") partOne.insert(c[0][0]);
        ++cases;
        const auto expect = [&](Form form, int source, int target, const char* name) {
            const std::u32string got = normalizeCodePoints(c[source], form);
            if (got != c[target] && failures.size() < 10) {
                failures.push_back(std::string(name) + "(c" + std::to_string(source + 1) + ") of " +
                                   hex(c[0]) + "gave " + hex(got) + "expected " + hex(c[target]));
            }
        };
        for (int i : {0, 1, 2}) expect(Form::nfc, i, 1, "NFC");
        for (int i : {3, 4}) expect(Form::nfc, i, 3, "NFC");
        for (int i : {0, 1, 2}) expect(Form::nfd, i, 2, "NFD");
        for (int i : {3, 4}) expect(Form::nfd, i, 4, "NFD");
        for (int i : {0, 1, 2, 3, 4}) expect(Form::nfkc, i, 3, "NFKC");
        for (int i : {0, 1, 2, 3, 4}) expect(Form::nfkd, i, 4, "NFKD");
    }
    EXPECT_GT(partOne.size(), 10000u);
    for (char32_t cp = 0; unlistedUnchanged && cp <= 0x10FFFF; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || partOne.count(cp)) continue;
        const std::u32string one(1, cp);
        for (Form form : {Form::nfc, Form::nfd, Form::nfkc, Form::nfkd}) {
            if (normalizeCodePoints(one, form) != one && failures.size() < 10) {
                failures.push_back("unlisted " + hex(one) + "changed");
            }
        }
    }
    for (const auto& failure : failures) ADD_FAILURE() << failure;
    return cases;
}

// The official conformance file of Unicode 16.0 (sequences, reordering and the characters of that
// version; its lines hold under later data), then the normalisation of every code point of Unicode
// 17.0 as ICU computes it.
TEST(UnicodeNormalization, PassesTheConformanceFiles) {
    EXPECT_GT(runConformanceFile(fixturePath("NormalizationTest.txt"), false), 19000u);
    EXPECT_GT(runConformanceFile(fixturePath("IcuNormalization.txt"), true), 17000u);
}

TEST(UnicodeNormalization, HandlesTheDocumentedCases) {
    struct Case {
        const char* name;
        std::u32string input;
        Form form;
        std::u32string expected;
    };
    const Case cases[] = {
        {"nfd splits e acute", U"\u00E9", Form::nfd, U"e\u0301"},
        {"nfc joins e and acute", U"e\u0301", Form::nfc, U"\u00E9"},
        {"nfkd splits the fi ligature", U"\uFB01", Form::nfkd, U"fi"},
        {"nfd keeps the fi ligature", U"\uFB01", Form::nfd, U"\uFB01"},
        {"nfkc of dialytika tonos leaves a space and two marks", U"\u0385", Form::nfkc, U" \u0308\u0301"},
        {"nfd of U+01D5 in one step", U"\u01D5", Form::nfd, U"U\u0308\u0304"},
        {"hangul syllable with a trailing consonant decomposes", U"\uAC01", Form::nfd, U"\u1100\u1161\u11A8"},
        {"and composes back", U"\u1100\u1161\u11A8", Form::nfc, U"\uAC01"},
        {"ogonek before acute keeps its order", U"a\u0328\u0301", Form::nfd, U"a\u0328\u0301"},
        {"acute before ogonek is reordered", U"a\u0301\u0328", Form::nfd, U"a\u0328\u0301"},
        {"a mark of the same class blocks composition", U"a\u0305\u0301", Form::nfc, U"a\u0305\u0301"},
        {"an excluded composite stays decomposed", U"\u0958", Form::nfc, U"\u0915\u093C"},
        {"a supplementary character decomposes", U"\U0001D15E", Form::nfd, U"\U0001D157\U0001D165"},
        {"nfkc of a full-width letter", U"\uFF21", Form::nfkc, U"A"},
        {"nfkd of the modifier capital S of Unicode 17", U"\uA7F1", Form::nfkd, U"S"},
        {"nfd leaves it", U"\uA7F1", Form::nfd, U"\uA7F1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(normalizeCodePoints(c.input, c.form)), hex(c.expected)) << c.name;
    }
}

TEST(UnicodeNormalization, AsciiAndEmptyTextsComeBackAsTheyAre) {
    EXPECT_EQ(normalizeUnicode("", Form::nfkc), "");
    EXPECT_EQ(normalizeUnicode("Plain ASCII 123", Form::nfd), "Plain ASCII 123");
    EXPECT_EQ(normalizeNfd("Crème brûlée"), "Cre\u0300me bru\u0302le\u0301e");
    EXPECT_EQ(normalizeUnicode("Cre\u0300me", Form::nfc), "Crème");
}

// The tables come from Unicode 17.0: 2,081 canonical and 3,849 compatibility decompositions.
TEST(UnicodeNormalization, TablesHaveTheSizesOfTheirUnicodeVersion) {
    EXPECT_STREQ(unicode_tables::kUnicodeVersion, "17.0.0");
    EXPECT_EQ(unicode_tables::kCanonicalDecompositionsCount, 2081u);
    EXPECT_EQ(unicode_tables::kCompatibilityDecompositionsCount, 3849u);
}

}  // namespace
}  // namespace hv
