#include "toolkit/core/hashing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    std::string input;
    const char* sha1;
    const char* sha256;
};

// FIPS 180 examples, plus a byte string with NULs and high bytes to show the input is taken as raw bytes.
const Vector vectors[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {std::string("a\0b\xff", 4), "63fcb4a9187af3e3e3319584f43e809426e0b000",
     "a37cc3026aae4d519e0b19c298fa913b4dccfdf0658cbccbb7deaa0226d5acdb"},
};

std::string hex(const std::string& raw) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : raw) {
        out.push_back(digits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(digits[static_cast<unsigned char>(c) & 0x0f]);
    }
    return out;
}

TEST(Hashing, KnownVectors) {
    for (const auto& v : vectors) {
        const std::string label = v.input.substr(0, 16) + " (" + std::to_string(v.input.size()) + " bytes)";
        EXPECT_EQ(ui::sha1Hex(v.input), v.sha1) << label;
        EXPECT_EQ(ui::sha256Hex(v.input), v.sha256) << label;
    }
}

TEST(Hashing, RawDigestsAreTheBytesOfTheHexDigests) {
    for (const auto& v : vectors) {
        const std::string sha1 = ui::sha1Raw(v.input);
        const std::string sha256 = ui::sha256Raw(v.input);
        EXPECT_EQ(sha1.size(), 20u);
        EXPECT_EQ(sha256.size(), 32u);
        EXPECT_EQ(hex(sha1), v.sha1);
        EXPECT_EQ(hex(sha256), v.sha256);
    }
}

}  // namespace
