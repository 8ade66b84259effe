#pragma once
// Text helpers that see text the way a browser script does: its white space (what trim() removes and
// what \s matches), code points read from UTF-8, and lengths in UTF-16 code units (a script's
// string length).
//
//   std::string_view name = trimScriptWhiteSpace("\u00A0 Hoopvale \n");   // "Hoopvale"
//   std::size_t units = utf16Length("😀");                                  // 2

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// ECMAScript WhiteSpace and LineTerminator: tab, line feed, vertical tab, form feed, carriage return,
// space, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
bool isScriptWhiteSpace(char32_t c);

// The text without leading and trailing script white space (a view into `text`).
std::string_view trimScriptWhiteSpace(std::string_view text);

// One code point read from UTF-8 at `offset`: its value and byte length. A malformed or truncated
// sequence reads as U+FFFD of length 1, so that a walk always advances.
struct Utf8CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
Utf8CodePoint readUtf8CodePoint(std::string_view text, std::size_t offset);

// Appends the UTF-8 form of `c` (a surrogate or a value above U+10FFFF appends U+FFFD).
void appendUtf8(std::string& out, char32_t c);

// The number of UTF-16 code units the text takes.
std::size_t utf16Length(std::string_view text);

// ASCII letters lower-cased or upper-cased, everything else unchanged.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

}  // namespace ui
