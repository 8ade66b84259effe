#include "src/design_system/icons/theme_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/design_system/foundation/site_palette.h"
#include "toolkit/painting/paint_color_hook.h"
#include "toolkit/views/filters.h"

namespace hv {

namespace {

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

}  // namespace

ui::Color lightNeutralize(ui::Color c, ui::Color neutral) {
    const double r = c.r(), g = c.g(), b = c.b();
    double d = 0;
    for (double delta : {r - g, r - b, g - b}) {
        d = clamp01(d + clamp01(16 * delta - 0.8));
        d = clamp01(d + clamp01(-16 * delta - 0.8));
    }
    const double m = clamp01(2.667 * (r + g + b) - 4);
    const double w = m * (1 - d);
    if (w <= 0) return c;
    return ui::Color::from(c.a(), r * (1 - w) + neutral.r() * w, g * (1 - w) + neutral.g() * w,
                           b * (1 - w) + neutral.b() * w);
}

std::array<double, 20> hueRotationMatrix(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928, 0, 0,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283, 0, 0,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072, 0, 0,
        0,                             0,                             0,                             1, 0,
    };
}

std::shared_ptr<ui::RenderObject> LightNeutralPaintScope::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderLightNeutralPaint>(color_);
}

void LightNeutralPaintScope::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderLightNeutralPaint&>(renderObject).setColor(color_);
}

void RenderLightNeutralPaint::setColor(ui::Color color) {
    if (color == color_) return;
    color_ = color;
    markNeedsPaint();
}

void RenderLightNeutralPaint::paint(ui::PaintingContext& context, ui::Offset offset) {
    // Through 8-bit ARGB, so every channel is a multiple of 1/255.
    const ui::Color neutral(color_.value());
    ui::PaintColorHook::Scope hook([neutral](ui::Color c) { return lightNeutralize(c, neutral); });
    ui::RenderProxyBox::paint(context, offset);
}

namespace {

class ThemeIconState final : public ui::State<ThemeIcon> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        const HvSitePalette& site = HvSitePalette::of(context);
        const SiteThemeDefinition& def = site.definition();
        ui::ViewPtr result = view().props().child;
        if (def.base == SiteBase::light) {
            // No fragment programs on this renderer: the paint-time form.
            result = ui::make<LightNeutralPaintScope>(
                {.color = site.palette[HvToken::textSecondary], .child = result});
        }
        if (def.accentHueRotate != 0) {
            result = ui::make<ui::ColorFiltered>(
                {.colorFilter = ui::ColorFilter::matrix(hueRotationMatrix(def.accentHueRotate)), .child = result});
        }
        return result;
    }
};

}  // namespace

std::unique_ptr<ui::StateBase> ThemeIcon::createState() const {
    return std::make_unique<ThemeIconState>();
}

}  // namespace hv
