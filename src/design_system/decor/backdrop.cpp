#include "src/design_system/decor/backdrop.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/hv_effects.h"
#include "src/design_system/panels/hex_field.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

ui::Color themeWashColor(const SiteThemeDefinition& definition, double alpha) {
    auto channel = [](int v) { return static_cast<std::uint32_t>(((v % 256) + 256) % 256); };
    const ui::Color opaque(0xFF000000u | channel(definition.washRgb.red) << 16 | channel(definition.washRgb.green) << 8 |
                           channel(definition.washRgb.blue));
    return opaque.withOpacity(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0);
}

namespace {

// An elliptical glow centred at `center`, reaching past the farthest edges and fading out at `fade`.
void paintWash(ui::Canvas& canvas, ui::Size size, ui::Offset center, ui::Color color, double fade) {
    const double rx = std::max(center.dx, size.width - center.dx) * std::sqrt(2.0);
    const double ry = std::max(center.dy, size.height - center.dy) * std::sqrt(2.0);
    if (!(rx > 0) || !(ry > 0)) return;
    ui::Paint paint;
    paint.shader = ui::RadialGradient::make({.radius = 0.5, .colors = {color, color.withAlpha(0)}, .stops = {0, fade}})
                       ->createShader(ui::Rect::fromLTRB(-1, -1, 1, 1));
    canvas.save();
    canvas.translate(center.dx, center.dy);
    canvas.scale(rx, ry);
    canvas.drawRect(ui::Rect::fromLTRB(-center.dx / rx, -center.dy / ry, (size.width - center.dx) / rx,
                                       (size.height - center.dy) / ry),
                    paint);
    canvas.restore();
}

class CornerWashPainter final : public ui::CustomPainter {
public:
    CornerWashPainter(ui::Color topRight, ui::Color bottomLeft) : topRight_(topRight), bottomLeft_(bottomLeft) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        canvas.save();
        canvas.clipRect(ui::Rect::fromLTWH(0, 0, size.width, size.height));
        paintWash(canvas, size, {0, size.height}, bottomLeft_, 0.38);
        paintWash(canvas, size, {size.width, 0.15 * size.height}, topRight_, 0.42);
        canvas.restore();
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const CornerWashPainter&>(old);
        return !(o.topRight_ == topRight_) || !(o.bottomLeft_ == bottomLeft_);
    }

private:
    ui::Color topRight_;
    ui::Color bottomLeft_;
};

class TopWashPainter final : public ui::CustomPainter {
public:
    explicit TopWashPainter(ui::Color color) : color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        const double sx = size.width / 2 * std::sqrt(2.0);
        const double sy = size.height * std::sqrt(2.0);
        ui::Paint paint;
        paint.shader = ui::RadialGradient::make({.radius = 0.5, .colors = {color_, color_.withAlpha(0)}, .stops = {0, 0.76}})
                           ->createShader(ui::Rect::fromLTRB(-1, -1, 1, 1));
        canvas.save();
        canvas.clipRect(ui::Rect::fromLTWH(0, 0, size.width, size.height));
        canvas.translate(size.width / 2, 0);
        canvas.scale(sx, sy);
        canvas.drawRect(ui::Rect::fromLTRB(-size.width / 2 / sx, 0, size.width / 2 / sx, size.height / sy), paint);
        canvas.restore();
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        return !(static_cast<const TopWashPainter&>(old).color_ == color_);
    }

private:
    ui::Color color_;
};

// Paints the part of the window-sized field that lies under the box.
class RenderWindowAnchoredBackdrop final : public ui::RenderBox {
public:
    void configure(ui::Color background, HexFieldPalette palette, double intensity, ui::Size windowSize, bool lowTier) {
        if (background == background_ && palette == palette_ && intensity == intensity_ && windowSize == windowSize_ &&
            lowTier == lowTier_) {
            return;
        }
        background_ = background;
        palette_ = palette;
        intensity_ = intensity;
        windowSize_ = windowSize;
        lowTier_ = lowTier;
        markNeedsPaint();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (!(size().width > 0) || !(size().height > 0)) return;
        ui::Canvas& canvas = context.canvas();
        const ui::Rect rect = ui::Rect::fromOffsetSize(offset, size());
        ui::Paint base;
        base.color = background_;
        canvas.save();
        canvas.clipRect(rect, ui::ClipOp::intersect, false);
        canvas.drawRect(rect, base);
        if (intensity_ > 0 && windowSize_.width > 0 && windowSize_.height > 0) {
            // Window coordinates: the box's own origin lies at its global position.
            const ui::Offset global = localToGlobal(ui::Offset{0, 0});
            canvas.translate(rect.left - global.dx, rect.top - global.dy);
            paintField(canvas, windowSize_);
        }
        canvas.restore();
    }
    bool hitTestSelf(ui::Offset) override { return false; }

protected:
    bool sizedByParent() const override { return true; }
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override { return constraints.biggest(); }

private:
    void paintField(ui::Canvas& canvas, ui::Size size) const {
        const double strength = intensity_ * 0.82;
        const ui::Rect field = ui::Rect::fromLTWH(0, 0, size.width, size.height);
        const int columns = static_cast<int>(std::ceil(size.width / kHexTileWidth));
        const int rows = static_cast<int>(std::ceil(size.height / kHexTileHeight));
        ui::Paint edges;
        edges.style = ui::PaintingStyle::stroke;
        edges.strokeWidth = 1.5;
        if (lowTier_) {
            ui::Paint flat;
            flat.color = ui::Color::lerp(background_, ui::Color::lerp(palette_.base, palette_.surface, 0.3), strength);
            canvas.drawRect(field, flat);
            edges.color = palette_.edge.withOpacity(palette_.edge.a() * strength * 0.28);
            canvas.drawPath(RenderHexField::tileEdges(columns, rows), edges);
            return;
        }
        ui::Paint group;
        group.color = ui::Color(0xFF000000).withOpacity(std::clamp(strength, 0.0, 1.0));
        canvas.saveLayer(field, group);
        ui::Paint fill;
        fill.color = palette_.base;
        canvas.drawRect(field, fill);
        fill.color = palette_.surface.withOpacity(palette_.surface.a() * 0.3);
        canvas.drawRect(field, fill);
        edges.color = palette_.edge.withOpacity(palette_.edge.a() * 0.28);
        canvas.drawPath(RenderHexField::tileEdges(columns, rows), edges);
        canvas.restore();
    }

    ui::Color background_{};
    HexFieldPalette palette_{};
    double intensity_ = 0.8;
    ui::Size windowSize_{};
    bool lowTier_ = false;
};

class WindowAnchoredField final : public ui::LeafRenderObjectView {
public:
    WindowAnchoredField(ui::Color background, HexFieldPalette palette, double intensity, ui::Size window, bool low)
        : LeafRenderObjectView({}), background_(background), palette_(palette), intensity_(intensity), window_(window),
          low_(low) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderWindowAnchoredBackdrop>();
        box->configure(background_, palette_, intensity_, window_, low_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderWindowAnchoredBackdrop&>(renderObject).configure(background_, palette_, intensity_, window_, low_);
    }

private:
    ui::Color background_;
    HexFieldPalette palette_;
    double intensity_;
    ui::Size window_;
    bool low_;
};

class AppBackdropState final : public ui::State<AppBackdrop> {
public:
    void initState() override {
        stopTier_ = HvEffects::tier().addListener([this] { changed(); });
        stopSoftware_ = HvEffects::softwareRendering().addListener([this] { changed(); });
    }
    void dispose() override {
        if (stopTier_) stopTier_();
        if (stopSoftware_) stopSoftware_();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const SiteThemeDefinition& definition = HvSitePalette::of(context).definition();
        const HvColorScheme scheme = HvColorScheme::of(context);
        std::vector<ui::ViewPtr> layers{ui::Positioned::fill(ui::make<ui::RepaintBoundary>(
            {.child = ui::make<ui::IgnorePointer>(
                 {.child = ui::make<ui::TickerMode>(
                      {.enabled = true,
                       .ignoreAncestor = true,
                       .child = ui::make<WindowAnchoredBackdrop>({.intensity = view().props().intensity})})})}))};
        if (definition.base == SiteBase::light) {
            layers.push_back(ui::Positioned::fill(ui::make<ui::RepaintBoundary>(
                {.child = ui::make<ui::IgnorePointer>(
                     {.child = ui::make<ui::CustomPaint>(
                          {.painter = std::make_shared<CornerWashPainter>(themeWashColor(definition, 0.13),
                                                                          themeWashColor(definition, 0.12))})})})));
        }
        if (view().props().child) layers.push_back(view().props().child);
        return ui::make<ui::ColoredBox>(
            {.color = scheme.background,
             .child = ui::make<ui::Stack>({.fit = ui::StackFit::passthrough, .children = std::move(layers)})});
    }

private:
    void changed() {
        if (mounted()) setState();
    }
    ui::Remover stopTier_;
    ui::Remover stopSoftware_;
};

}  // namespace

ui::ViewPtr WindowAnchoredBackdrop::build(ui::BuildContext& context) const {
    const HvColorScheme scheme = HvColorScheme::of(context);
    const HexFieldPalette palette = HexFieldPalette::backdrop(scheme);
    const ui::Size window = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{});
    return std::make_shared<WindowAnchoredField>(scheme.background, palette, props_.intensity, window,
                                                 HvEffects::tier().value() == PerformanceTier::low);
}

std::unique_ptr<ui::StateBase> AppBackdrop::createState() const { return std::make_unique<AppBackdropState>(); }

ui::ViewPtr ThemeWash::build(ui::BuildContext& context) const {
    const SiteThemeDefinition& definition = HvSitePalette::of(context).definition();
    if (definition.base != SiteBase::light) return ui::SizedBox::shrink();
    return ui::make<ui::IgnorePointer>(
        {.child = ui::make<ui::CustomPaint>({.painter = std::make_shared<TopWashPainter>(themeWashColor(definition, 0.23)),
                                             .size = {ui::kInfinity, ui::kInfinity}})});
}

}  // namespace hv
