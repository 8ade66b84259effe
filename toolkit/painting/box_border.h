#pragma once
// Borders of boxes: Border (top/right/bottom/left) and BorderDirectional (top/start/end/bottom), both
// BoxBorders (shape borders that can also paint around a circle or a rounded rectangle). Each side is
// drawn on its own side of the edge according to its stroke alignment: inside (-1, the default), centred
// (0) or outside (1).
//
// Sides of one colour are painted as one ring (also around circles and rounded corners, whatever their
// widths). Sides of different colours are painted as four trapezoids meeting at the corners; corner
// rounding is then not applied to the border (the box's background and clip still use it).

#include <memory>
#include <optional>

#include "toolkit/painting/border_side.h"
#include "toolkit/painting/shape_border.h"

namespace ui {

enum class BoxShape { rectangle, circle };

class BoxBorder : public ShapeBorder {
public:
    virtual BorderSide top() const = 0;
    virtual BorderSide bottom() const = 0;
    // Sides resolved to left/right for a text direction.
    virtual BorderSide leftFor(TextDirection d) const = 0;
    virtual BorderSide rightFor(TextDirection d) const = 0;
    // All four sides equal (colour, width, style, alignment).
    virtual bool isUniform() const = 0;

    // Paints around rect, following the box's shape and corner radius.
    void paintBox(Canvas& canvas, const Rect& rect, std::optional<TextDirection> textDirection,
                  BoxShape shape, std::optional<BorderRadius> borderRadius) const;
    void paint(Canvas& canvas, const Rect& rect,
               std::optional<TextDirection> textDirection = {}) const override {
        paintBox(canvas, rect, textDirection, BoxShape::rectangle, std::nullopt);
    }
    Path outerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;
    Path innerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;

    static std::shared_ptr<const BoxBorder> lerp(const std::shared_ptr<const BoxBorder>& a,
                                                 const std::shared_ptr<const BoxBorder>& b, double t);
};
using BoxBorderPtr = std::shared_ptr<const BoxBorder>;

class Border final : public BoxBorder {
public:
    explicit Border(BorderSide top = BorderSide::none(), BorderSide right = BorderSide::none(),
                    BorderSide bottom = BorderSide::none(), BorderSide left = BorderSide::none())
        : top_(top), right_(right), bottom_(bottom), left_(left) {}
    static std::shared_ptr<const Border> all(Color color = Color::black(), double width = 1.0,
                                             BorderStyle style = BorderStyle::solid,
                                             double strokeAlign = BorderSide::strokeAlignInside);
    static std::shared_ptr<const Border> fromBorderSide(const BorderSide& side);
    static std::shared_ptr<const Border> symmetric(BorderSide vertical = BorderSide::none(),
                                                   BorderSide horizontal = BorderSide::none());
    static std::shared_ptr<const Border> only(BorderSide top = BorderSide::none(),
                                              BorderSide right = BorderSide::none(),
                                              BorderSide bottom = BorderSide::none(),
                                              BorderSide left = BorderSide::none());

    BorderSide top() const override { return top_; }
    BorderSide bottom() const override { return bottom_; }
    BorderSide left() const { return left_; }
    BorderSide right() const { return right_; }
    BorderSide leftFor(TextDirection) const override { return left_; }
    BorderSide rightFor(TextDirection) const override { return right_; }
    bool isUniform() const override { return top_ == right_ && top_ == bottom_ && top_ == left_; }

    EdgeInsetsGeometry dimensions() const override;
    ShapeBorderPtr scale(double t) const override;
    ShapeBorderPtr lerpFrom(const ShapeBorderPtr& a, double t) const override;
    ShapeBorderPtr lerpTo(const ShapeBorderPtr& b, double t) const override;
    bool equals(const ShapeBorder& other) const override;

    static std::shared_ptr<const Border> lerp(const Border& a, const Border& b, double t);

private:
    BorderSide top_, right_, bottom_, left_;
};

class BorderDirectional final : public BoxBorder {
public:
    explicit BorderDirectional(BorderSide top = BorderSide::none(), BorderSide start = BorderSide::none(),
                               BorderSide end = BorderSide::none(), BorderSide bottom = BorderSide::none())
        : top_(top), start_(start), end_(end), bottom_(bottom) {}

    BorderSide top() const override { return top_; }
    BorderSide bottom() const override { return bottom_; }
    BorderSide start() const { return start_; }
    BorderSide end() const { return end_; }
    BorderSide leftFor(TextDirection d) const override { return d == TextDirection::rtl ? end_ : start_; }
    BorderSide rightFor(TextDirection d) const override { return d == TextDirection::rtl ? start_ : end_; }
    bool isUniform() const override { return top_ == start_ && top_ == end_ && top_ == bottom_; }

    EdgeInsetsGeometry dimensions() const override;
    ShapeBorderPtr scale(double t) const override;
    ShapeBorderPtr lerpFrom(const ShapeBorderPtr& a, double t) const override;
    ShapeBorderPtr lerpTo(const ShapeBorderPtr& b, double t) const override;
    bool equals(const ShapeBorder& other) const override;

    static std::shared_ptr<const BorderDirectional> lerp(const BorderDirectional& a,
                                                         const BorderDirectional& b, double t);

private:
    BorderSide top_, start_, end_, bottom_;
};

}  // namespace ui
