#pragma once
// One block of a text shown as a column of blocks (the rich-text editor's lines, quotes, code blocks
// and embeds): its range of the text, its styled runs, its spacing, indent and decoration.

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_span.h"

namespace ui {

struct EditableTextBlock {
    // The block's range of the text; the line break ending it (if any) is at `end` and belongs to no
    // block. An embed block is one character long and shows a view in its place.
    int start = 0;
    int end = 0;
    // The block's styled runs (their plain text is its range of the text); absent for an embed block.
    InlineSpanPtr text;
    bool embed = false;
    double spaceAbove = 0;
    double spaceBelow = 0;
    double indent = 0;
    // Fills the block's full width, from its content's top to its bottom.
    std::optional<Color> background;
    // A rule at the block's left edge, `ruleWidth` wide.
    std::optional<Color> rule;
    double ruleWidth = 2;
    bool operator==(const EditableTextBlock& other) const {
        const bool sameText = text == other.text || (text && other.text && *text == *other.text);
        return start == other.start && end == other.end && sameText && embed == other.embed &&
               spaceAbove == other.spaceAbove && spaceBelow == other.spaceBelow && indent == other.indent &&
               background == other.background && rule == other.rule && ruleWidth == other.ruleWidth;
    }
};

}  // namespace ui
