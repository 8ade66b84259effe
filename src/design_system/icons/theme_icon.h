#pragma once
// ThemeIcon adapts icon artwork to the site theme: in light themes it recolours the artwork's light,
// nearly grey colours toward the theme's secondary text colour (lightNeutralize), and in themes with a
// hue rotation it turns the artwork's hues by that angle.
//
// The recolouring has a shader form (a fragment program, which this renderer cannot run, so it is never
// loaded) and a paint-time form: LightNeutralPaintScope installs a paint-colour hook while its subtree
// paints, so the vector-art painter passes every path colour through it.
//
//   ui::make<ThemeIcon>({.child = ui::make<HvArtIcon>({.art = HvArt::staff, .size = 14})});

#include <array>

#include "toolkit/painting/color.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

// A light, nearly grey colour moved toward `neutral` (alpha kept); coloured pixels stay.
ui::Color lightNeutralize(ui::Color color, ui::Color neutral);

// The 5x4 hue-rotation colour matrix (W3C Filter Effects) for an angle in degrees.
std::array<double, 20> hueRotationMatrix(double degrees);

struct LightNeutralPaintScopeProps {
    ui::Color color{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class LightNeutralPaintScope final : public ui::SingleChildRenderObjectView {
public:
    using Props = LightNeutralPaintScopeProps;
    explicit LightNeutralPaintScope(Props p) : SingleChildRenderObjectView(p.key, p.child), color_(p.color) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    ui::Color color_;
};

// Paints its child with the light-neutral colour hook installed (and the previous hook back afterwards,
// also when painting fails).
class RenderLightNeutralPaint final : public ui::RenderProxyBox {
public:
    explicit RenderLightNeutralPaint(ui::Color color) : color_(color) {}
    ui::Color color() const { return color_; }
    // A different colour repaints; an equal one changes nothing.
    void setColor(ui::Color color);
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

private:
    ui::Color color_;
};

struct ThemeIconProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ThemeIcon final : public ui::StatefulView {
public:
    using Props = ThemeIconProps;
    explicit ThemeIcon(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
