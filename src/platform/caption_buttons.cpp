#include "src/platform/caption_buttons.h"

#include <cmath>
#include <functional>
#include <string>

#include "src/platform/desktop_window.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/path.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

constexpr double kButtonWidth = 46;
constexpr double kButtonHeight = 36;
constexpr ui::Color kStripColor{0xFF0D1117};
constexpr ui::Color kCloseRed{0xFFE81123};

struct CaptionButtonProps {
    CaptionGlyph glyph = CaptionGlyph::minimize;
    std::string label = {};
    std::function<void()> action = nullptr;
    ui::Key key = {};
};

class CaptionButton final : public ui::StatefulView {
public:
    using Props = CaptionButtonProps;
    explicit CaptionButton(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

class CaptionButtonState final : public ui::State<CaptionButton> {
public:
    ui::ViewPtr build(ui::BuildContext& /*context*/) override {
        const auto& p = view().props();
        return ui::make<ui::MouseRegion>({
            .onEnter = [this](const ui::PointerEnterEvent&) { setState([this] { hovered_ = true; }); },
            .onExit =
                [this](const ui::PointerExitEvent&) {
                    setState([this] {
                        hovered_ = false;
                        pressed_ = false;
                    });
                },
            .child = ui::make<ui::GestureDetector>({
                .onTapDown = [this](const ui::TapDownDetails&) { setState([this] { pressed_ = true; }); },
                .onTap =
                    [this] {
                        setState([this] { pressed_ = false; });
                        if (view().props().action) view().props().action();
                    },
                .onTapCancel = [this] { setState([this] { pressed_ = false; }); },
                .behavior = ui::HitTestBehavior::opaque,
                .excludeFromSemantics = true,
                .child = ui::make<ui::Semantics>({
                    .label = p.label,
                    .button = true,
                    .textDirection = ui::TextDirection::ltr,
                    .child = ui::make<ui::ColoredBox>({
                        .color = captionButtonBackground(p.glyph == CaptionGlyph::close, hovered_, pressed_),
                        .child = ui::make<ui::CustomPaint>({
                            .painter = std::make_shared<CaptionGlyphPainter>(p.glyph, ui::Color::white()),
                            .size = {kButtonWidth, kButtonHeight},
                        }),
                    }),
                }),
            }),
        });
    }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

std::unique_ptr<ui::StateBase> CaptionButton::createState() const {
    return std::make_unique<CaptionButtonState>();
}

ui::ViewPtr buttonsRow(bool maximized) {
    return ui::make<ui::Row>({
        .mainAxisSize = ui::MainAxisSize::min,
        .children =
            {
                ui::make<CaptionButton>({.glyph = CaptionGlyph::minimize,
                                         .label = "Minimize",
                                         .action = [] { DesktopWindow::minimize().ignore(); },
                                         .key = ui::ValueKey("window-caption-minimize")}),
                ui::make<CaptionButton>({.glyph = maximized ? CaptionGlyph::restore : CaptionGlyph::maximize,
                                         .label = maximized ? "Restore" : "Maximize",
                                         .action = [] { DesktopWindow::toggleMaximize().ignore(); },
                                         .key = ui::ValueKey("window-caption-maximize")}),
                ui::make<CaptionButton>({.glyph = CaptionGlyph::close,
                                         .label = "Close",
                                         .action = [] { DesktopWindow::close().ignore(); },
                                         .key = ui::ValueKey("window-caption-close")}),
            },
    });
}

}  // namespace

ui::Color captionButtonBackground(bool isClose, bool hovered, bool pressed) {
    if (pressed) return isClose ? kCloseRed.withAlpha(153) : ui::Color::white().withAlpha(51);
    if (hovered) return isClose ? kCloseRed : ui::Color::white().withAlpha(26);
    return ui::Color(0x00000000);
}

ui::ViewPtr WindowsCaptionButtons::build(ui::BuildContext& /*context*/) const {
    return ui::make<ui::Semantics>({
        .container = true,
        .identifier = "window-caption-buttons",
        .child = ui::make<ui::ColoredBox>({
            .color = kStripColor,
            .child = ui::make<ui::SizedBox>({
                .height = kButtonHeight,
                .child = ui::make<ui::ValueListenableBuilder<bool>>({
                    .valueListenable = desktopWindowMaximized(),
                    .builder = [](ui::BuildContext&, const bool& maximized,
                                  const ui::ViewPtr&) { return buttonsRow(maximized); },
                }),
            }),
            .key = ui::ValueKey("window-caption-buttons"),
        }),
    });
}

void CaptionGlyphPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double a = std::round((size.width - 10) / 2) + 0.5;
    const double t = std::round((size.height - 10) / 2) + 0.5;
    ui::Paint paint;
    paint.color = color_;
    paint.style = ui::PaintingStyle::stroke;
    paint.strokeWidth = 1;
    switch (glyph_) {
        case CaptionGlyph::minimize:
            canvas.drawLine({a, t + 5}, {a + 10, t + 5}, paint);
            break;
        case CaptionGlyph::maximize:
            canvas.drawRect(ui::Rect::fromLTRB(a, t, a + 9, t + 9), paint);
            break;
        case CaptionGlyph::restore: {
            canvas.drawRect(ui::Rect::fromLTRB(a, t + 2, a + 7, t + 9), paint);
            ui::Path back;
            back.moveTo(a + 2, t + 2);
            back.lineTo(a + 2, t);
            back.lineTo(a + 9, t);
            back.lineTo(a + 9, t + 7);
            back.lineTo(a + 7, t + 7);
            canvas.drawPath(back, paint);
            break;
        }
        case CaptionGlyph::close:
            canvas.drawLine({a, t}, {a + 9, t + 9}, paint);
            canvas.drawLine({a + 9, t}, {a, t + 9}, paint);
            break;
    }
}

bool CaptionGlyphPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const CaptionGlyphPainter&>(oldDelegate);
    return old.glyph_ != glyph_ || old.color_ != color_;
}

}  // namespace hv
