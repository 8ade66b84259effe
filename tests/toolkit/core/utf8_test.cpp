#include "toolkit/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct LossyCase {
    std::string input;
    std::string expected;
    const char* what;
};

// Each maximal ill-formed subpart becomes exactly one U+FFFD (the Unicode standard's recommended practice,
// which browsers' decoders follow).
const std::vector<LossyCase> lossyCases = {
    // Well-formed input, including the edges of each range, comes back unchanged.
    {"", "", "empty"},
    {std::string("a\0b", 3), std::string("a\0b", 3), "NUL is a character"},
    {"\x7F\xC2\x80\xDF\xBF", "\x7F\xC2\x80\xDF\xBF", "one and two byte edges"},
    {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
     "three byte edges around the surrogates"},
    {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "U+10000 and U+10FFFF"},
    {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "U+FFFD itself"},

    // Bytes that can never start a character.
    {"\x80", R, "lone continuation"},
    {"\x80\xBF\x80", R + R + R, "run of continuations"},
    {"\xC0\x80", R + R, "overlong NUL, two bytes"},
    {"\xC1\xBF", R + R, "overlong, C1 lead"},
    {"\xF5\x80\x80\x80", R + R + R + R, "F5 lead (beyond U+10FFFF)"},
    {"\xFE\xFF", R + R, "FE and FF"},
    {"\xF8\x88\x80\x80\x80", R + R + R + R + R, "old five-byte form"},

    // A valid lead followed by a byte outside its second-byte range: the lead alone is the subpart.
    {"\xE0\x80\xAF", R + R + R, "overlong '/', three bytes"},
    {"\xE0\x9F\xBF", R + R + R, "overlong U+07FF"},
    {"\xF0\x80\x80\xAF", R + R + R + R, "overlong '/', four bytes"},
    {"\xF0\x8F\xBF\xBF", R + R + R + R, "overlong U+FFFF"},
    {"\xED\xA0\x80", R + R + R, "high surrogate U+D800"},
    {"\xED\xBF\xBF", R + R + R, "low surrogate U+DFFF"},
    {"\xED\xA0\x80\xED\xB0\x80", R + R + R + R + R + R, "surrogate pair encoded separately"},
    {"\xF4\x90\x80\x80", R + R + R + R, "U+110000"},

    // Truncated sequences: the valid start is one subpart, whatever follows is decoded afresh.
    {"\xC3", R, "truncated two-byte at end"},
    {"\xE2\x82", R, "truncated euro sign at end"},
    {"\xF0\x9F\x98", R, "truncated emoji at end"},
    {"\xE2\x82"
     "A",
     R + "A", "truncated, then ASCII"},
    {"\xF0\x9F\x98\xE2\x82\xAC", R + "\xE2\x82\xAC", "truncated, then a whole character"},
    {"\xC3\xC3\xA9", R + "\xC3\xA9", "lead, then a whole character"},
    {"\xE2\x82\x82\xAC", "\xE2\x82\x82" + R, "complete character, then a stray continuation"},

    // The Unicode standard's own example (U+FFFD substitution of maximal subparts).
    {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a" + R + R + R + "b" + R + "c" + R + R + "d",
     "standard example"},
};

TEST(Utf8, LossyDecodingReplacesEachMaximalSubpart) {
    for (const auto& c : lossyCases) {
        EXPECT_EQ(ui::decodeUtf8Lossy(c.input), c.expected) << c.what;
        EXPECT_EQ(ui::isValidUtf8(c.input), c.input == c.expected) << c.what;
        EXPECT_TRUE(ui::isValidUtf8(ui::decodeUtf8Lossy(c.input))) << c.what;
    }
}

TEST(Utf8, InvalidBytesAfterLongAsciiRunsAreFound) {
    // The validator skips ASCII eight bytes at a time; a fault at any offset must still be caught.
    for (std::size_t at = 0; at < 20; ++at) {
        std::string text(20, 'x');
        text[at] = '\x80';
        std::string expected(20, 'x');
        expected.replace(at, 1, R);
        EXPECT_FALSE(ui::isValidUtf8(text)) << at;
        EXPECT_EQ(ui::decodeUtf8Lossy(text), expected) << at;
    }
}

std::string decodeInChunks(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    ui::Utf8Decoder decoder;
    std::string out;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        out += decoder.decode(std::string_view(bytes).substr(from, cut - from));
        from = cut;
    }
    out += decoder.decode(std::string_view(bytes).substr(from));
    out += decoder.finish();
    return out;
}

TEST(Utf8Decoder, CharactersSplitAcrossChunksDecodeWhole) {
    // One, two, three and four byte characters back to back.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    for (std::size_t i = 0; i <= text.size(); ++i) {
        for (std::size_t j = i; j <= text.size(); ++j) {
            EXPECT_EQ(decodeInChunks(text, {i, j}), text) << "cuts at " << i << ", " << j;
        }
    }
    // Every byte in its own chunk.
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < text.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(decodeInChunks(text, everyByte), text);
}

TEST(Utf8Decoder, MalformedInputDecodesAsInOneGoWhereverItIsCut) {
    std::string all;
    for (const auto& c : lossyCases) all += c.input;
    const std::string expected = ui::decodeUtf8Lossy(all);
    for (std::size_t i = 0; i <= all.size(); ++i) {
        for (std::size_t j = i; j <= all.size(); j += 3) {
            ASSERT_EQ(decodeInChunks(all, {i, j}), expected) << "cuts at " << i << ", " << j;
        }
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < all.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(decodeInChunks(all, everyByte), expected);
}

TEST(Utf8Decoder, HoldsAnIncompleteTailUntilItCompletesOrTheStreamEnds) {
    ui::Utf8Decoder decoder;
    EXPECT_EQ(decoder.decode("ab\xE2"), "ab");
    EXPECT_EQ(decoder.decode("\x82"), "");
    EXPECT_EQ(decoder.decode(""), "");
    EXPECT_EQ(decoder.decode("\xAC!"), "\xE2\x82\xAC!");

    EXPECT_EQ(decoder.decode("\xF0\x9F"), "");
    EXPECT_EQ(decoder.finish(), R);

    // After finish the decoder starts afresh.
    EXPECT_EQ(decoder.decode("\x98\x80"), R + R);
    EXPECT_EQ(decoder.finish(), "");
}

TEST(Utf8Decoder, AWaitingSequenceBrokenByTheNextChunkIsReplacedAndTheByteKept) {
    ui::Utf8Decoder decoder;
    EXPECT_EQ(decoder.decode("\xE2\x82"), "");
    // 'A' cannot continue the sequence: the two waiting bytes are one subpart, 'A' is decoded normally.
    EXPECT_EQ(decoder.decode("A\xC3"), R + "A");
    // A new lead byte likewise ends the waiting sequence and starts its own.
    EXPECT_EQ(decoder.decode("\xC3\xA9"), R + "\xC3\xA9");
    EXPECT_EQ(decoder.finish(), "");
}

}  // namespace
