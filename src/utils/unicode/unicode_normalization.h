#pragma once
// Unicode normalisation (UAX #15) in the four forms, with the client's own tables.
//
// Search and collation keys use NFD to strip accents, nickname moderation compares NFKC forms.
//
//   normalizeUnicode("e\u0301", UnicodeNormalizationForm::nfc);   // "é"
//   normalizeNfd("é");                                             // "e" + U+0301

#include <string>
#include <string_view>

namespace hv {

enum class UnicodeNormalizationForm { nfc, nfd, nfkc, nfkd };

// Pure ASCII texts come back unchanged without any decoding.
std::string normalizeUnicode(std::string_view text, UnicodeNormalizationForm form);
std::string normalizeNfd(std::string_view text);
// The same on code points.
std::u32string normalizeCodePoints(std::u32string_view codePoints, UnicodeNormalizationForm form);

}  // namespace hv
