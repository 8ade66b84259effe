#pragma once
// Internal to the text engine: which parts of a text draw with the colour emoji font or a CJK face, and
// which characters no font of a family list can draw.
//
// Qt takes every character from the first font of a QFont's families that has it and, failing all of
// them, from the machine's own fonts. The paragraph keeps that last step out: emoji sequences (with their
// variation selectors, skin tones, joiners, tags and keycap marks) get the emoji font as one unit, and a
// character that none of the style's families covers is laid out as U+FFFD.

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::text_internal {

// The [start, end) ranges (UTF-16 indices, ascending, merged when adjacent) of the grapheme clusters of
// `text` that are emoji: a regional indicator pair, a keycap, a character followed by U+FE0F, a character
// of emoji presentation, or a pictograph with a skin tone or a joiner; never one followed by U+FE0E. Only
// clusters whose first character `emojiFamily` has count. Empty when `emojiFamily` is empty.
std::vector<std::pair<int, int>> emojiRanges(const QString& text, const QString& emojiFamily);

// Whether a character is Chinese, Japanese or Korean writing (Han, kana, Hangul, Bopomofo) or punctuation
// and forms of those blocks; such text draws with the face of its locale.
bool isCjkCharacter(char32_t codePoint);

// The parts of a text that get a font of their own, ascending and without overlaps: emoji ranges (as
// emojiRanges()) and, outside them, runs of CJK characters (only when `cjk` is set).
struct FontRange {
    int start = 0;
    int end = 0;
    bool emoji = false;  // else CJK
};
std::vector<FontRange> fontRanges(const QString& text, const QString& emojiFamily, bool cjk);

// Whether the font Qt picks for `family` (regular weight) maps the code point.
bool familyHasCharacter(const QString& family, char32_t codePoint);

// Which code points some family of a list maps, remembered per list until the font database changes.
class FamiliesCoverage {
public:
    explicit FamiliesCoverage(const QStringList& families);
    bool covers(char32_t codePoint);

private:
    const QStringList& families_;
    std::unordered_map<char32_t, bool>* known_;  // the list's remembered answers
};

// Whether a character is drawn at all: control and format characters and line or paragraph separators
// are not, so which font holds them does not matter.
bool isInvisibleCharacter(char32_t codePoint);

}  // namespace ui::text_internal
