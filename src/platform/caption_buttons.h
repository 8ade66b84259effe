#pragma once
// The desktop window's own caption buttons, drawn in the style of the Windows ones: minimise, maximise
// or restore (following desktopWindowMaximized) and close, each 46 x 36 logical pixels with a white
// 10 x 10 glyph, on a strip of #0D1117 keyed "window-caption-buttons". Hovered and pressed buttons
// light up (the close button in red).
//
//   make<Positioned>({.top = 0, .right = 0, .child = make<WindowsCaptionButtons>()});

#include "toolkit/painting/color.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/views/view.h"

namespace hv {

enum class CaptionGlyph { minimize, maximize, restore, close };

struct WindowsCaptionButtonsProps {
    ui::Key key = {};
};

class WindowsCaptionButtons final : public ui::StatelessView {
public:
    using Props = WindowsCaptionButtonsProps;
    explicit WindowsCaptionButtons(Props p = {}) : StatelessView(p.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

// The background of a caption button in its state.
ui::Color captionButtonBackground(bool isClose, bool hovered, bool pressed);

// Strokes a glyph in a 10 x 10 box centred on whole pixels (half-pixel offsets keep 1-pixel lines sharp).
class CaptionGlyphPainter final : public ui::CustomPainter {
public:
    CaptionGlyphPainter(CaptionGlyph glyph, ui::Color color) : glyph_(glyph), color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    CaptionGlyph glyph_;
    ui::Color color_;
};

}  // namespace hv
