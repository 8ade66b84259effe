#pragma once
// Which horizontal line a text's glyphs sit on: the alphabetic baseline (the bottom of most Latin letters)
// or the ideographic one (the bottom of the em box, for CJK glyphs).

namespace ui {

enum class TextBaseline { alphabetic, ideographic };

}  // namespace ui
