// Emoticon shortcuts completed while typing or pasting.

#include "src/utils/emoticons.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

// Applies an insertion and then the emoticon edit, as the composer does.
std::u16string typeInto(std::u16string document, std::size_t index, std::size_t replaced,
                        std::u16string inserted) {
    const auto edit = emoticonEditFor(document, index, replaced, inserted);
    document.replace(index, replaced, inserted);
    if (edit) document.replace(edit->start, edit->removed, edit->inserted);
    return document;
}

TEST(Emoticons, ConvertWhatTheInsertionCompletes) {
    struct Case {
        const char* name;
        std::u16string document;
        std::size_t index, replaced;
        std::u16string inserted, expected;
    };
    const Case cases[] = {
        {"typed after a space", u"hi :", 4, 0, u")", u"hi \U0001F642"},
        {"after a letter", u"hi:", 3, 0, u")", u"hi:)"},
        {"start of the document", u":", 1, 0, u")", u"\U0001F642"},
        {"inserted after a word", u"word", 4, 0, u":)", u"word:)"},
        {"double parenthesis", u"a :-)", 5, 0, u")", u"a :-))"},
        {"before a full stop", u"ok :.", 4, 0, u")", u"ok \U0001F642."},
        {"before a letter", u"ok :x", 4, 0, u")", u"ok :)x"},
        {"broken heart", u"so </", 5, 0, u"3", u"so \U0001F494"},
        {"red heart", u"so <", 4, 0, u"3", u"so \u2764\uFE0F"},
        {"case-sensitive", u"ok :", 4, 0, u"d", u"ok :d"},
        {"crying", u"x :'", 4, 0, u"(", u"x \U0001F622"},
        {"far into a long text", u"a long line of text ;-", 22, 0, u")", u"a long line of text \U0001F609"},
        {"replacing a selection", u"go :XYZ!", 4, 3, u"P", u"go \U0001F61B!"},
        {"paste converts every completed one", u"x", 1, 0, u" :) and :D, <3",
         u"x \U0001F642 and \U0001F603, \u2764\uFE0F"},
        {"earlier shortcuts stay", u":) b", 4, 0, u" :)", u":) b \U0001F642"},
        {"empty insertion", u"a :)", 4, 0, u"", u"a :)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typeInto(c.document, c.index, c.replaced, c.inserted), c.expected);
    }
}

TEST(Emoticons, EditCoversOnlyTheChangedSpan) {
    const auto edit = emoticonEditFor(u"hello :", 7, 0, u")");
    ASSERT_TRUE(edit);
    EXPECT_EQ(*edit, (EmoticonEdit{6, 2, u"\U0001F642"}));
    EXPECT_EQ(emoticonEditFor(u"hello", 5, 0, u"!"), std::nullopt);
}

}  // namespace
}  // namespace hv
