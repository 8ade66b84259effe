#pragma once
// Unicode character properties from the client's own tables (the UCD version of unicode_tables.h), so
// that every machine classifies characters alike whatever its regular-expression library knows.
// These answer the property classes of the patterns the features use: \p{L} is isLetter, \p{M}
// isMark, \p{N} isNumber, \p{Nd} isDecimalNumber, \p{P} isPunctuation, \p{Cf} isFormat.
//
//   if (isLetter(cp) || isMark(cp) || isNumber(cp)) keep(cp);

#include <cstdint>

namespace hv {

// The general category of a code point; unassigned code points are `Cn`.
enum class GeneralCategory : std::uint8_t {
    Cn,
    Lu,
    Ll,
    Lt,
    Lm,
    Lo,
    Mn,
    Mc,
    Me,
    Nd,
    Nl,
    No,
    Pc,
    Pd,
    Ps,
    Pe,
    Pi,
    Pf,
    Po,
    Sm,
    Sc,
    Sk,
    So,
    Zs,
    Zl,
    Zp,
    Cc,
    Cf,
    Cs,
    Co,
};

GeneralCategory generalCategory(char32_t codePoint);
// The two-letter name ("Lu").
const char* generalCategoryName(GeneralCategory category);

bool isLetter(char32_t codePoint);         // L: Lu Ll Lt Lm Lo
bool isMark(char32_t codePoint);           // M: Mn Mc Me
bool isNumber(char32_t codePoint);         // N: Nd Nl No
bool isDecimalNumber(char32_t codePoint);  // Nd
bool isPunctuation(char32_t codePoint);    // P: Pc Pd Ps Pe Pi Pf Po
bool isSymbol(char32_t codePoint);         // S: Sm Sc Sk So
bool isSeparator(char32_t codePoint);      // Z: Zs Zl Zp
bool isFormat(char32_t codePoint);         // Cf
// The derived properties Cased and Case_Ignorable (used by the final-sigma rule).
bool isCased(char32_t codePoint);
bool isCaseIgnorable(char32_t codePoint);

// The canonical combining class (0 for starters and unassigned code points).
std::uint8_t combiningClass(char32_t codePoint);

// The UCD version of the tables ("17.0.0").
const char* unicodeVersion();

}  // namespace hv
