// Script-style white space, UTF-8 code points and UTF-16 lengths.

#include "toolkit/core/script_text.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ScriptText, TrimsUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(trimScriptWhiteSpace(" \t\r\n #FFF \v\f"), "#FFF");
    EXPECT_EQ(trimScriptWhiteSpace("\u00A0\u3000a b\u2009\uFEFF"), "a b");
    EXPECT_EQ(trimScriptWhiteSpace("\u200Bx"), "\u200Bx");  // a zero-width space is not white space
    EXPECT_EQ(trimScriptWhiteSpace(" \u2028 "), "");
    EXPECT_EQ(trimScriptWhiteSpace(""), "");
}

TEST(ScriptText, ReadsCodePointsAndCountsUtf16Units) {
    EXPECT_EQ(readUtf8CodePoint("é", 0).value, U'é');
    EXPECT_EQ(readUtf8CodePoint("😀", 0).length, 4u);
    // Malformed bytes advance by one as U+FFFD: a truncated sequence, an overlong form, a surrogate.
    for (std::string_view bad :
         {std::string_view("\xE2\x82"), std::string_view("\xC0\xAF"), std::string_view("\xED\xA0\x80")}) {
        const Utf8CodePoint cp = readUtf8CodePoint(bad, 0);
        EXPECT_EQ(cp.value, 0xFFFDu);
        EXPECT_EQ(cp.length, 1u);
    }
    EXPECT_EQ(utf16Length("a😀é"), 4u);
    std::string out;
    appendUtf8(out, 0x1F1FA);
    appendUtf8(out, 0xD800);
    EXPECT_EQ(out, "\U0001F1FA\uFFFD");
    EXPECT_EQ(asciiUpper("gb-wlsé"), "GB-WLSé");
}

}  // namespace
}  // namespace ui
