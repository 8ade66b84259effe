#pragma once
// Strict base64 (RFC 4648), standard and URL-safe alphabets.
//
// Decoding accepts only canonical text: no whitespace, no characters of the other alphabet, padding only at
// the end and only as much as the length calls for, and zero bits in the unused low bits of the last
// character. Anything else throws FormatError rather than returning a guess.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

// Text that does not have the expected format; `what()` says what was wrong and where.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard alphabet ("+/"), always padded with "=" to a multiple of four characters.
std::string base64Encode(std::string_view bytes);

// URL-safe alphabet ("-_"), padded unless `pad` is false.
std::string base64UrlEncode(std::string_view bytes, bool pad = true);

// Standard alphabet; the padding must be present and correct. Throws FormatError.
std::string base64Decode(std::string_view text);

// URL-safe alphabet; accepts the text with its correct padding or with no padding at all. Throws FormatError.
std::string base64UrlDecode(std::string_view text);

}  // namespace ui
