#pragma once
// Full Unicode case mapping, language-insensitive, the way a browser script's toUpperCase and
// toLowerCase map texts: one code point may become several ("ß" upper-cases to "SS", "İ" lower-cases
// to "i" and U+0307), and a capital sigma that ends a word lower-cases to the final sigma "ς".
// Pure ASCII texts take the plain ASCII mapping.
//
//   upperCaseUnicode("straße");   // "STRASSE"
//   foldSearchText("ΟΔΟΣ");       // "οδος" with a final sigma

#include <string>
#include <string_view>

namespace hv {

std::string upperCaseUnicode(std::string_view text);
std::string lowerCaseUnicode(std::string_view text);
// The lower-case form used for searching and matching: lowerCaseUnicode.
std::string foldSearchText(std::string_view text);

std::u32string upperCaseCodePoints(std::u32string_view text);
std::u32string lowerCaseCodePoints(std::u32string_view text);

}  // namespace hv
