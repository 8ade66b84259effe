#pragma once
// Decoration: an immutable description of how to paint a box (BoxDecoration, or a custom kind), which
// makes a BoxPainter to do the painting. A painter may cache work between paints; when something it
// depends on changes asynchronously (an image arrived) it calls onChanged so its owner repaints.
//
// ImageConfiguration: what a painter (or image provider) knows about where it paints: size, device
// pixel ratio, text direction, locale, platform.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/painting/direction.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/geometry.h"

namespace ui {

class Canvas;

struct ImageConfiguration {
    std::optional<Size> size{};
    std::optional<double> devicePixelRatio{};
    std::optional<TextDirection> textDirection{};
    std::optional<std::string> locale{};
    std::optional<std::string> platform{};

    static ImageConfiguration empty() { return {}; }
    ImageConfiguration copyWith(std::optional<Size> s = {}, std::optional<double> dpr = {},
                                std::optional<TextDirection> dir = {}) const {
        ImageConfiguration c = *this;
        if (s) c.size = s;
        if (dpr) c.devicePixelRatio = dpr;
        if (dir) c.textDirection = dir;
        return c;
    }
    bool operator==(const ImageConfiguration&) const = default;
};

class BoxPainter {
public:
    explicit BoxPainter(std::function<void()> onChanged = {}) : onChanged_(std::move(onChanged)) {}
    virtual ~BoxPainter() = default;
    BoxPainter(const BoxPainter&) = delete;
    BoxPainter& operator=(const BoxPainter&) = delete;

    // Paints the box at offset with configuration.size (nothing when the size is absent).
    virtual void paint(Canvas& canvas, Offset offset, const ImageConfiguration& configuration) = 0;
    // Releases resources (listeners on images and the like). Called once by the owner.
    virtual void dispose() {}

protected:
    void notifyChanged() {
        if (onChanged_) onChanged_();
    }
    std::function<void()> onChanged_;
};

class Decoration;
using DecorationPtr = std::shared_ptr<const Decoration>;

class Decoration {
public:
    virtual ~Decoration() = default;

    virtual std::unique_ptr<BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const = 0;
    // Space the decoration takes inside the box (borders), for padding children.
    virtual EdgeInsetsGeometry padding() const { return EdgeInsets::zero(); }
    // Whether painting is costly enough to be worth caching (e.g. shadows).
    virtual bool isComplex() const { return false; }
    // Whether a point (relative to the box) hits the decorated shape.
    virtual bool hitTest(Size size, Offset position, std::optional<TextDirection> direction = {}) const {
        (void)direction;
        return Rect::fromLTWH(0, 0, size.width, size.height).contains(position);
    }
    // Same type and same values.
    virtual bool equals(const Decoration& other) const = 0;
    // The decoration scaled by t (faded out at 0); nullptr when the type has no scaling.
    virtual DecorationPtr scale(double t) const {
        (void)t;
        return nullptr;
    }
    // Interpolation from a (possibly null or foreign) decoration to this one, and from this one to b;
    // nullptr when this type cannot do it.
    virtual DecorationPtr lerpFrom(const DecorationPtr& a, double t) const {
        (void)a;
        (void)t;
        return nullptr;
    }
    virtual DecorationPtr lerpTo(const DecorationPtr& b, double t) const {
        (void)b;
        (void)t;
        return nullptr;
    }

    // b.lerpFrom(a), else a.lerpTo(b), else a fades out over the first half and b in over the second
    // (switching at 0.5 when neither can fade).
    static DecorationPtr lerp(const DecorationPtr& a, const DecorationPtr& b, double t);
};

// Null-safe structural equality.
bool decorationsEqual(const DecorationPtr& a, const DecorationPtr& b);

}  // namespace ui
