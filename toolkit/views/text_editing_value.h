#pragma once
// The value an editable text edits: its text, the selection and the composing range of an input method.
//
// Offsets count UTF-16 code units (what the paragraph layout and Qt's input methods use); an offset of
// -1 means "no selection". Edits never leave an offset inside a surrogate pair.
//
//   auto value = ui::TextEditingValue::fromUtf8("Rookie", ui::TextSelection::collapsed(6));
//   value = value.replaced(value.selection.range(), u" guard");   // "Rookie guard", caret at 12

#include <string>
#include <string_view>

#include "toolkit/painting/text_types.h"

namespace ui {

struct TextSelection {
    int baseOffset = -1;
    int extentOffset = -1;
    TextAffinity affinity = TextAffinity::downstream;
    // Set when the user chose a direction (shift+arrows); a collapsed move then keeps the base.
    bool isDirectional = false;

    static TextSelection collapsed(int offset, TextAffinity affinity = TextAffinity::downstream) {
        return {offset, offset, affinity, false};
    }
    bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    int start() const { return baseOffset < extentOffset ? baseOffset : extentOffset; }
    int end() const { return baseOffset < extentOffset ? extentOffset : baseOffset; }
    TextRange range() const { return {start(), end()}; }
    // The same base with the extent moved to `offset`.
    TextSelection extendedTo(int offset) const { return {baseOffset, offset, affinity, true}; }
    bool operator==(const TextSelection&) const = default;
};

struct TextEditingValue {
    std::u16string text;
    TextSelection selection;
    // The text an input method is still composing; invalid when nothing is being composed.
    TextRange composing;

    static TextEditingValue fromUtf8(std::string_view text, TextSelection selection = {});
    std::string utf8Text() const;
    std::string utf8Range(TextRange range) const;
    int length() const { return static_cast<int>(text.size()); }
    bool isComposing() const { return composing.isValid() && !composing.isCollapsed(); }

    // `with` in place of `range` (clamped to the text, widened so no surrogate pair is split); the
    // selection collapses after the inserted text and composing ends.
    TextEditingValue replaced(TextRange range, std::u16string_view with) const;
    // The same value with selection and composing range clamped into the text.
    TextEditingValue clamped() const;
    bool operator==(const TextEditingValue&) const = default;
};

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Caret positions: the next and previous grapheme boundaries, word boundaries (letters, digits and
// underscores form words; other characters stand alone, white space is skipped) and hard line ends.
// Words are made of whole graphemes, each classed by its first code point: an emoji sequence joined by
// U+200D, or a character with its marks or variation selector, is never split.
int nextCharacterBoundary(std::u16string_view text, int offset);
int previousCharacterBoundary(std::u16string_view text, int offset);
int nextWordEnd(std::u16string_view text, int offset);
int previousWordStart(std::u16string_view text, int offset);
// The word (or run of white space, or single other character) around `offset`.
TextRange wordAt(std::u16string_view text, int offset);
// The hard line (between line breaks, without them) around `offset`.
TextRange lineAt(std::u16string_view text, int offset);

}  // namespace ui
