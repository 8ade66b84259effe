#pragma once
// The layers of a composed player face: each layer's part (a decoded image or a vector picture), the
// part of it that is drawn and where it lands in the 88 x 112 face box (design units, y down).
// The layers own what they hold; whoever loaded them disposes them once.

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/image.h"
#include "toolkit/painting/picture.h"

namespace hv {

enum class FaceLayer { face, mouth, nose, eyes, eyebrow, hair };

inline constexpr double kFaceBoxWidth = 88;
inline constexpr double kFaceBoxHeight = 112;

// Where the eyes layer lands in the face box (also the box of the closed-eyes strokes).
inline constexpr ui::Rect kFaceEyesRect = ui::Rect::fromLTRB(20.7039, 46.0819, 67.7039, 64.0819);

// One placed layer: exactly one of `image` and `picture` is set. `source` is in image pixels (or
// picture units), `destination` in face-box units.
struct FaceLayerDraw {
    FaceLayer layer = FaceLayer::face;
    std::optional<ui::Image> image = std::nullopt;
    ui::PicturePtr picture = nullptr;
    ui::Rect source{};
    ui::Rect destination{};
};

// The placed layers of one face, bottom first.
struct FaceLayers {
    std::vector<FaceLayerDraw> draws{};
    bool disposed = false;

    // Releases the images; safe to call more than once.
    void dispose() {
        if (disposed) return;
        disposed = true;
        for (auto& draw : draws) {
            if (draw.image) draw.image->dispose();
            draw.picture.reset();
        }
    }
};

}  // namespace hv
