#include "toolkit/core/base64.h"

#include <array>
#include <cstdint>

namespace ui {
namespace {

constexpr char standardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char urlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using DecodeTable = std::array<std::int8_t, 256>;

constexpr DecodeTable makeTable(const char* alphabet) {
    DecodeTable table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr DecodeTable standardTable = makeTable(standardAlphabet);
constexpr DecodeTable urlTable = makeTable(urlAlphabet);

std::string encode(std::string_view bytes, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto byteAt = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (byteAt(i) << 16) | (byteAt(i + 1) << 8) | byteAt(i + 2);
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        out.push_back(alphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t n = byteAt(i) << 16;
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        if (pad) out.append("==");
    } else if (rest == 2) {
        const std::uint32_t n = (byteAt(i) << 16) | (byteAt(i + 1) << 8);
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        if (pad) out.push_back('=');
    }
    return out;
}

[[noreturn]] void fail(const std::string& what) {
    throw FormatError("base64: " + what);
}

std::string decode(std::string_view text, const DecodeTable& table, bool paddingOptional) {
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::string_view body = text.substr(0, text.size() - padding);

    std::string out;
    out.reserve(body.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::int8_t v = table[static_cast<unsigned char>(body[i])];
        if (v < 0) {
            if (body[i] == '=') fail("padding before the end at offset " + std::to_string(i));
            fail("invalid character at offset " + std::to_string(i));
        }
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (i % 4 == 3) {
            out.push_back(static_cast<char>((group >> 16) & 0xff));
            out.push_back(static_cast<char>((group >> 8) & 0xff));
            out.push_back(static_cast<char>(group & 0xff));
            group = 0;
        }
    }

    const std::size_t rest = body.size() % 4;
    if (rest == 1) fail("bad length " + std::to_string(text.size()));
    if (padding > 0 || !paddingOptional) {
        // Padded text must fill whole groups of four, with exactly the padding the last group needs.
        if (text.size() % 4 != 0 || padding > 2) {
            fail(padding == 0 ? "missing padding" : "bad padding");
        }
    }
    if (rest == 2) {
        if (group & 0x0f) fail("non-zero trailing bits");
        out.push_back(static_cast<char>((group >> 4) & 0xff));
    } else if (rest == 3) {
        if (group & 0x03) fail("non-zero trailing bits");
        out.push_back(static_cast<char>((group >> 10) & 0xff));
        out.push_back(static_cast<char>((group >> 2) & 0xff));
    }
    return out;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    return encode(bytes, standardAlphabet, true);
}

std::string base64UrlEncode(std::string_view bytes, bool pad) {
    return encode(bytes, urlAlphabet, pad);
}

std::string base64Decode(std::string_view text) {
    return decode(text, standardTable, false);
}

std::string base64UrlDecode(std::string_view text) {
    return decode(text, urlTable, true);
}

}  // namespace ui
