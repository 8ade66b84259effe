#pragma once
// BoxDecoration: the usual way to decorate a box: a fill colour and/or gradient, an image, a border
// (per side), a corner radius, a circle or rectangle shape and shadows. Painted in that order: shadows,
// background (colour, then gradient over it in the same paint), image (clipped to the shape), border.
//
//   auto deco = BoxDecoration::make({.color = Color(0xFF191C1F),
//                                    .border = Border::only(BorderSide{Color(0xFFFF9508), 3}),
//                                    .borderRadius = BorderRadius::circular(4)});

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_shadow.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/decoration_image.h"
#include "toolkit/painting/gradient.h"

namespace ui {

struct BoxDecorationProps {
    std::optional<Color> color{};
    std::optional<DecorationImage> image{};
    BoxBorderPtr border{};
    // Ignored for circles.
    std::optional<BorderRadiusGeometry> borderRadius{};
    std::vector<BoxShadow> boxShadow{};
    GradientPtr gradient{};
    std::optional<BlendMode> backgroundBlendMode{};
    BoxShape shape = BoxShape::rectangle;

    bool operator==(const BoxDecorationProps& o) const;
};

class BoxDecoration final : public Decoration {
public:
    explicit BoxDecoration(BoxDecorationProps props) : p_(std::move(props)) {}
    static std::shared_ptr<const BoxDecoration> make(BoxDecorationProps props);
    const BoxDecorationProps& props() const { return p_; }

    std::unique_ptr<BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const override;
    EdgeInsetsGeometry padding() const override;
    bool isComplex() const override { return !p_.boxShadow.empty(); }
    bool hitTest(Size size, Offset position, std::optional<TextDirection> direction = {}) const override;
    bool equals(const Decoration& other) const override;
    DecorationPtr scale(double t) const override;
    DecorationPtr lerpFrom(const DecorationPtr& a, double t) const override;
    DecorationPtr lerpTo(const DecorationPtr& b, double t) const override;

    // Either may be null (the other fades in or out).
    static std::shared_ptr<const BoxDecoration> lerp(const BoxDecoration* a, const BoxDecoration* b,
                                                     double t);

    // The outline of the box for rect (circle, rounded rectangle or rectangle).
    Path shapePath(const Rect& rect, std::optional<TextDirection> direction = {}) const;

private:
    BoxDecorationProps p_{};
};

}  // namespace ui
