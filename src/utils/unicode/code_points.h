#pragma once
// Texts as Unicode code points. The client keeps texts in UTF-8; the Unicode operations walk them by
// code point (never splitting a character), and some lengths are counted the way the server's script
// runtime counts them, in UTF-16 code units.
//
//   std::u32string cps = toCodePoints("Ŝo");   // {0x15C, 0x6F}
//   std::string back = fromCodePoints(cps);     // "Ŝo"

#include <string>
#include <string_view>

#include "toolkit/core/script_text.h"

namespace hv {

// The code points of a UTF-8 text; an ill-formed sequence gives one U+FFFD per maximal subpart.
std::u32string toCodePoints(std::string_view text);
// UTF-8 of code points; a surrogate or a value above U+10FFFF is written as U+FFFD.
std::string fromCodePoints(std::u32string_view codePoints);
using ui::appendUtf8;
// The length in UTF-16 code units (characters above U+FFFF count two).
std::size_t utf16Length(std::string_view text);
// Whether every byte is below 128.
bool isAscii(std::string_view text);

// White space to a script's trim() (the Zs separators, tab, vertical tab, form feed, no-break space, the
// byte-order mark and the line terminators), and the text without it at both ends.
using ui::isScriptWhiteSpace;
using ui::trimScriptWhiteSpace;

}  // namespace hv
