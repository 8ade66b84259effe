#pragma once
// CustomClipper: the clip of a clip view computed from its size, for example a notch cut into a tab:
//
//   class NotchClipper final : public ui::CustomClipper<ui::Path> {
//       ui::Path getClip(ui::Size size) const override { ... }
//       bool shouldReclip(const CustomClipper&) const override { return false; }
//   };
//   ui::make<ui::ClipPath>({.clipper = std::make_shared<NotchClipper>(), .child = body});

#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"

namespace ui {

// A clip shape computed from the size, replaceable by a custom clipper. A clipper's reclip listenable
// (and shouldReclip when the clipper object changes) tells when the clip must be recomputed.
template <class T>
class CustomClipper {
public:
    explicit CustomClipper(std::shared_ptr<Listenable> reclip = nullptr) : reclip_(std::move(reclip)) {}
    virtual ~CustomClipper() = default;
    virtual T getClip(Size size) const = 0;
    virtual Rect getApproximateClipRect(Size size) const { return Rect::fromOffsetSize({}, size); }
    // Whether the clip may differ from the one `oldClipper` gave (called when the clipper changes).
    virtual bool shouldReclip(const CustomClipper& oldClipper) const = 0;
    const std::shared_ptr<Listenable>& reclip() const { return reclip_; }

private:
    std::shared_ptr<Listenable> reclip_;
};

template <class T>
using CustomClipperPtr = std::shared_ptr<const CustomClipper<T>>;

}  // namespace ui
