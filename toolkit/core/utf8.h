#pragma once
// UTF-8 validation and lossy decoding of outside bytes (response bodies, files, frames).
//
// Lossy decoding follows the Unicode "maximal subpart" practice, as browsers do: each maximal ill-formed
// subsequence becomes one U+FFFD. Overlong forms, encoded surrogates (U+D800..U+DFFF), values above
// U+10FFFF, stray continuation bytes and truncated sequences are all ill-formed.

#include <string>
#include <string_view>

namespace ui {

bool isValidUtf8(std::string_view bytes);

// Valid UTF-8 out; valid input comes back unchanged.
std::string decodeUtf8Lossy(std::string_view bytes);

// Incremental lossy decoder for bodies that arrive in chunks: a character split across chunks is decoded
// whole, and the result is the same as decoding the concatenated bytes in one go.
class Utf8Decoder {
public:
    // Everything complete so far; an incomplete sequence at the end of `chunk` waits for the next chunk.
    std::string decode(std::string_view chunk);

    // Ends the stream: a sequence still waiting becomes U+FFFD. The decoder can then start a new stream.
    std::string finish();

private:
    std::string pending_;  // the valid start of an incomplete sequence, at most 3 bytes
};

}  // namespace ui
