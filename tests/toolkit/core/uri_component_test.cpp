#include "toolkit/core/uri_component.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(UriComponent, EncodesLikeTheScriptFunction) {
    struct Case {
        const char* name;
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"unreserved marks stay", "aZ09-_.!~*'()", "aZ09-_.!~*'()"},
        {"reserved characters", "http://h:1/?a=b&c=d e+f#g",
         "http%3A%2F%2Fh%3A1%2F%3Fa%3Db%26c%3Dd%20e%2Bf%23g"},
        {"percent", "100%", "100%25"},
        {"multi-byte", "\xE2\x82\xAC", "%E2%82%AC"},
        {"ill-formed byte becomes U+FFFD", "a\xFF", "a%EF%BF%BD"},
    };
    for (const Case& c : cases) EXPECT_EQ(encodeUriComponent(c.text), c.encoded) << c.name;
}

TEST(UriComponent, DecodesEscapesAndRefusesWhatTheScriptFunctionRefuses) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"plus stays a plus", "a+b", "a+b"},
        {"escaped digits", "%31%32", "12"},
        {"lower-case hex", "%e2%82%ac", "\xE2\x82\xAC"},
        {"truncated escape", "%4", std::nullopt},
        {"escape at the end", "ab%", std::nullopt},
        {"not hex", "%zz", std::nullopt},
        {"lone continuation byte", "%80", std::nullopt},
        {"overlong form", "%C0%AF", std::nullopt},
        {"encoded surrogate", "%ED%A0%80", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUriComponent(c.text), c.decoded) << c.name;
}

TEST(UriComponent, QueryKeepsOrderAndEncodesBothSides) {
    EXPECT_EQ(encodeQuery({{"return_to", "http://127.0.0.1:43823/"}, {"a b", "c&d"}}),
              "return_to=http%3A%2F%2F127.0.0.1%3A43823%2F&a%20b=c%26d");
    EXPECT_EQ(encodeQuery({}), "");
}

}  // namespace
}  // namespace ui
