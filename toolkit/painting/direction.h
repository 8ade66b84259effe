#pragma once
// Text direction, shared by the directional geometry (insets, alignment, radii) and by text layout.

namespace ui {

enum class TextDirection { rtl, ltr };

}  // namespace ui
