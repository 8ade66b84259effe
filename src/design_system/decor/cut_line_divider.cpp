#include "src/design_system/decor/cut_line_divider.h"

#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/pixel_snap.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/path.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

// A solid box or oval snapped to the device pixel grid, so hairlines and dots stay crisp.
class SnappedBoxPainter final : public ui::CustomPainter {
public:
    SnappedBoxPainter(ui::Color color, double dpr, bool oval) : color_(color), dpr_(dpr), oval_(oval) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        const ui::Rect rect = PixelSnap::forCanvas(canvas, dpr_).snapRect(ui::Rect::fromLTWH(0, 0, size.width, size.height));
        if (!(rect.width() > 0) || !(rect.height() > 0)) return;
        ui::Paint paint;
        paint.color = color_;
        if (oval_) {
            canvas.drawOval(rect, paint);
        } else {
            canvas.drawRect(rect, paint);
        }
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const SnappedBoxPainter&>(old);
        return !(o.color_ == color_) || o.dpr_ != dpr_ || o.oval_ != oval_;
    }

private:
    ui::Color color_;
    double dpr_;
    bool oval_;
};

enum class Side { left, right };

const ui::Path& bracketPath(Side side) {
    static const ui::Path left = [] {
        ui::Path p;
        p.moveTo(8, 0.75);
        p.lineTo(0.75, 8);
        p.lineTo(0.75, 18);
        p.lineTo(8, 25.25);
        return p;
    }();
    static const ui::Path right = [] {
        ui::Path p;
        p.moveTo(0.75, 0.75);
        p.lineTo(8, 8);
        p.lineTo(8, 18);
        p.lineTo(0.75, 25.25);
        return p;
    }();
    return side == Side::left ? left : right;
}

class BracketPainter final : public ui::CustomPainter {
public:
    BracketPainter(ui::Color color, Side side, double dpr) : color_(color), side_(side), dpr_(dpr) {}
    void paint(ui::Canvas& canvas, ui::Size) const override {
        ui::Paint paint;
        paint.color = color_;
        paint.style = ui::PaintingStyle::stroke;
        paint.strokeWidth = 1.5;
        paint.strokeCap = ui::StrokeCap::round;
        paint.strokeJoin = ui::StrokeJoin::round;
        const ui::Offset origin = PixelSnap::forCanvas(canvas, dpr_).snap(ui::Offset{0, 0});
        canvas.save();
        canvas.translate(origin.dx, origin.dy);
        canvas.drawPath(bracketPath(side_), paint);
        canvas.restore();
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const BracketPainter&>(old);
        return !(o.color_ == color_) || o.side_ != side_ || o.dpr_ != dpr_;
    }

private:
    ui::Color color_;
    Side side_;
    double dpr_;
};

// The pill's cut-corner plate: filled, outlined when a border colour is given.
class PlatePainter final : public ui::CustomPainter {
public:
    PlatePainter(ui::Color fill, std::optional<ui::Color> border, double width, double cut)
        : fill_(fill), border_(border), width_(width), cut_(cut) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        const ui::Rect rect = ui::Rect::fromLTWH(0, 0, size.width, size.height);
        const auto shape = CutCornerBorder::make(
            {.side = border_ ? ui::BorderSide{.color = *border_, .width = width_} : ui::BorderSide::none(), .cut = cut_});
        ui::Paint paint;
        paint.color = fill_;
        canvas.drawPath(shape->outerPath(rect), paint);
        if (border_) shape->paint(canvas, rect);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const PlatePainter&>(old);
        return !(o.fill_ == fill_) || o.border_ != border_ || o.width_ != width_ || o.cut_ != cut_;
    }

private:
    ui::Color fill_;
    std::optional<ui::Color> border_;
    double width_;
    double cut_;
};

}  // namespace

ui::ViewPtr HvCutLineDivider::build(ui::BuildContext& context) const {
    const ui::Color accent = accentColorOf(context);
    const ui::Color line = props_.lineColor.value_or(accent);
    const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
    const bool pill = props_.variant == HvCutLineDividerVariant::pill;
    const ui::Color plate = props_.plateColor.value_or(accent);

    auto endDot = [&] {
        return ui::make<ui::CustomPaint>({.painter = std::make_shared<SnappedBoxPainter>(line, dpr, true),
                                          .size = {props_.endSize, props_.endSize}});
    };
    auto lineBox = [&] {
        return ui::make<ui::Expanded>({.child = ui::make<ui::SizedBox>(
                                           {.height = props_.lineThickness,
                                            .child = ui::make<ui::CustomPaint>(
                                                {.painter = std::make_shared<SnappedBoxPainter>(line, dpr, false)})})});
    };

    ui::ViewPtr label = props_.labelView;
    if (!label && props_.label) {
        ui::TextStyle style{.color = pill ? readableInkOn(plate) : HvColorScheme::of(context).textPrimary,
                            .fontFamily = std::string("RedHatDisplay"),
                            .fontSize = 10,
                            .fontWeight = ui::FontWeight::w800,
                            .letterSpacing = 0.5};
        style = style.merge(props_.labelStyle);
        label = ui::make<HvText>({.data = *props_.label, .style = style});
    }
    if (!label) {
        return ui::make<ui::Row>({.children = {endDot(), lineBox(), endDot()}});
    }

    const ui::EdgeInsets padding = props_.labelPadding.value_or(ui::EdgeInsets::symmetric(12, 4));
    ui::ViewPtr middle;
    if (pill) {
        middle = ui::make<ui::CustomPaint>(
            {.painter = std::make_shared<PlatePainter>(plate, props_.borderColor, props_.borderWidth, props_.cut),
             .child = ui::make<ui::Padding>({.padding = padding, .child = label})});
    } else {
        auto bracket = [&](Side side) {
            return ui::make<ui::CustomPaint>(
                {.painter = std::make_shared<BracketPainter>(line, side, dpr), .size = {9.5, 26}});
        };
        middle = ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets::symmetric(8, 0),
             .child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                         .children = {bracket(Side::left),
                                                      ui::make<ui::Padding>({.padding = padding, .child = label}),
                                                      bracket(Side::right)}})});
    }
    if (props_.onPressed) {
        middle = ui::make<HvPressable>({.onTap = props_.onPressed,
                                        .motion = InteractionMotion::subtle,
                                        .pressedOpacity = 0.7,
                                        .role = HvPressRole::button,
                                        .semanticsLabel = props_.label,
                                        .behavior = ui::HitTestBehavior::opaque,
                                        .child = middle});
        middle = ui::make<ui::Semantics>({.expanded = props_.expanded, .child = middle});
    }
    return ui::make<ui::Row>({.children = {endDot(), lineBox(), middle, lineBox(), endDot()}});
}

}  // namespace hv
