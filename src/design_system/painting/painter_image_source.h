#pragma once
// What painters need of a painter image (the change-notifying image holder of the image pipeline):
// the current decoded image and its scale, and how many frames arrived since the provider changed. It
// notifies its listeners whenever these change. Painters only borrow the image while they paint.

#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/image.h"

namespace hv {

class PainterImageSource : public ui::Listenable {
public:
    // The latest frame, or null.
    virtual const ui::Image* image() const = 0;
    // The image's scale (1 when it has none).
    virtual double imageScale() const = 0;
    virtual int frameCount() const = 0;
    // More than one frame arrived: an animated image.
    bool isAnimated() const { return frameCount() > 1; }
};

using PainterImagePtr = std::shared_ptr<PainterImageSource>;

}  // namespace hv
