#pragma once
// CssBoxShadowDecoration: outer box shadows with CSS semantics: spread, blur (sigma = blur / 2), the CSS
// rule for corner radii under spread, several shadows with the first on top, and never any shadow under
// the box itself (except within `clipInset` of its edge). Its painter blurs once: the shadows are kept as
// a raster per size and pixel ratio (up to kMaxShadowRasterPixels) and drawn from it while the canvas is
// only moved, not scaled or rotated.
//
//   ui::make<ui::DecoratedBox>({.decoration = CssBoxShadowDecoration::make({
//       .shadows = {{.offset = {0, 4}, .blur = 12, .spread = -2, .color = ui::Color(0x66000000)}},
//       .borderRadius = ui::BorderRadius::circular(8)}), .child = card});

#include <memory>
#include <string>
#include <vector>

#include "toolkit/painting/box_border.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/geometry.h"

namespace hv {

struct CssShadow {
    ui::Offset offset{};
    // Blur length as in CSS; the blur sigma is half of it.
    double blur = 0;
    // May be negative.
    double spread = 0;
    ui::Color color = ui::Color::black();

    bool operator==(const CssShadow&) const = default;
    std::string toString() const;
    // Offset, blur and spread kept; the colour's alpha times t (clamped to 0..1).
    CssShadow scale(double t) const;
    // A missing end fades in or out by scaling.
    static std::optional<CssShadow> lerp(const std::optional<CssShadow>& a, const std::optional<CssShadow>& b,
                                         double t);
};

// The CSS radius of a corner axis r under a spread s.
double spreadAdjustedRadius(double r, double s);

// Larger shadow rasters are not kept; such shadows are blurred on every paint.
inline constexpr double kMaxShadowRasterPixels = 512.0 * 512.0;

struct CssBoxShadowDecorationProps {
    std::vector<CssShadow> shadows{};
    ui::BorderRadius borderRadius{};
    ui::BoxShape shape = ui::BoxShape::rectangle;
    // The area kept free of shadow is the box shrunk by this much.
    double clipInset = 0;
};

class CssBoxShadowDecoration final : public ui::Decoration {
public:
    using Props = CssBoxShadowDecorationProps;
    explicit CssBoxShadowDecoration(Props p) : props_(std::move(p)) {}
    static std::shared_ptr<const CssBoxShadowDecoration> make(Props p) {
        return std::make_shared<const CssBoxShadowDecoration>(std::move(p));
    }
    const Props& props() const { return props_; }

    std::unique_ptr<ui::BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const override;
    bool isComplex() const override { return true; }
    bool equals(const ui::Decoration& other) const override;
    ui::DecorationPtr scale(double t) const override;
    ui::DecorationPtr lerpFrom(const ui::DecorationPtr& a, double t) const override;
    ui::DecorationPtr lerpTo(const ui::DecorationPtr& b, double t) const override;
    static ui::DecorationPtr lerp(const std::shared_ptr<const CssBoxShadowDecoration>& a,
                                  const std::shared_ptr<const CssBoxShadowDecoration>& b, double t);

private:
    Props props_;
};

// The shadows of `props` around `box`, drawn as vectors (what the painter's raster holds).
void paintCssShadows(ui::Canvas& canvas, const CssBoxShadowDecorationProps& props, const ui::Rect& box);

}  // namespace hv
