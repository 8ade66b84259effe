#include "toolkit/core/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Encoded {
    const char* bytes;
    const char* standard;
    const char* url;
    const char* urlUnpadded;
};

// RFC 4648 section 10, plus bytes that hit the two alphabets' differing characters.
const Encoded encoded[] = {
    {"", "", "", ""},
    {"f", "Zg==", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy", "Zm9vYmFy"},
    {"\xfb\xff", "+/8=", "-_8=", "-_8"},
    {"\xfb\xef\xbe", "++++", "----", "----"},
    {"\xff\xff\xff\xff", "/////w==", "_____w==", "_____w"},
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
    for (const auto& e : encoded) {
        const std::string bytes = e.bytes;
        EXPECT_EQ(ui::base64Encode(bytes), e.standard);
        EXPECT_EQ(ui::base64UrlEncode(bytes), e.url);
        EXPECT_EQ(ui::base64UrlEncode(bytes, false), e.urlUnpadded);
        EXPECT_EQ(ui::base64Decode(e.standard), bytes) << e.standard;
        EXPECT_EQ(ui::base64UrlDecode(e.url), bytes) << e.url;
        EXPECT_EQ(ui::base64UrlDecode(e.urlUnpadded), bytes) << e.urlUnpadded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::string bytes = all.substr(all.size() - length);  // NUL-free and NUL-bearing tails alike
        ASSERT_EQ(ui::base64Decode(ui::base64Encode(bytes)), bytes) << length;
        ASSERT_EQ(ui::base64UrlDecode(ui::base64UrlEncode(bytes)), bytes) << length;
        ASSERT_EQ(ui::base64UrlDecode(ui::base64UrlEncode(bytes, false)), bytes) << length;
    }
}

TEST(Base64, StandardDecodeRejectsNonCanonicalText) {
    const std::string rejected[] = {
        "Zg",            // padding missing
        "Zm8",           // padding missing
        "Zg=",           // padding short
        "Zg===",         // padding long
        "Zm9v=",         // padding after a full group
        "Zm9v====",      // a whole group of padding
        "==",            // padding alone
        "Z",             // one character cannot hold a byte
        "Zm9vY",         // likewise after a full group
        "Zm9vY===",      // likewise, padded
        "Zh==",          // non-zero trailing bits (would decode to "f")
        "Zm9=",          // non-zero trailing bits (would decode to "fo")
        "Zg==Zg==",      // padding in the middle
        "Z=g=",          // padding in the middle
        "-_8=",          // URL-safe alphabet
        "Zm9v!",         // not in any alphabet
        "Zm9v\xc3\xa9",  // non-ASCII
        std::string("Zm9v\0", 5),
        " Zm9v",  // whitespace anywhere
        "Zm 9v",
        "Zm9v\n",
        "Zm9v\r\nYmFy",
    };
    for (const auto& text : rejected) {
        EXPECT_THROW(ui::base64Decode(text), ui::FormatError) << text;
    }
}

TEST(Base64, UrlDecodeRejectsNonCanonicalText) {
    const std::string rejected[] = {
        "Zg=",    // padding present but short
        "Zg===",  // padding long
        "Zm9v=",  // padding after a full group
        "=",      // padding alone
        "Z",      // one character cannot hold a byte
        "Zm9vY",
        "Zh",      // non-zero trailing bits, unpadded
        "Zh==",    // and padded
        "-_9",     // non-zero trailing bits in a two-byte tail
        "Zg==Zg",  // padding in the middle
        "+/8=",    // standard alphabet
        "Zm9v ",   // whitespace
        "\tZm9v",
    };
    for (const auto& text : rejected) {
        EXPECT_THROW(ui::base64UrlDecode(text), ui::FormatError) << text;
    }
}

TEST(Base64, ErrorsSayWhatWasWrong) {
    auto messageOf = [](auto decode, const std::string& text) -> std::string {
        try {
            decode(text);
        } catch (const ui::FormatError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(messageOf(ui::base64Decode, "Zm9v!A=="), "base64: invalid character at offset 4");
    EXPECT_EQ(messageOf(ui::base64Decode, "Zg"), "base64: missing padding");
    EXPECT_EQ(messageOf(ui::base64Decode, "Zh=="), "base64: non-zero trailing bits");
    EXPECT_EQ(messageOf(ui::base64UrlDecode, "Zg=Zg"), "base64: padding before the end at offset 2");
}

}  // namespace
