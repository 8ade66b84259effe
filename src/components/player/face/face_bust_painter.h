#pragma once
// FaceBustPainter: draws a composed face (FaceLayers) into any box. The 88 x 112 face box is scaled
// uniformly to fit and centred, optionally clipped to the box's oval, lifted and stretched a little by
// the motion's bounce, drawn layer by layer (closed-eye strokes replace the eyes while blinking) and
// finished with age lines that strengthen from age 26 to 42.
//
//   make<CustomPaint>({.painter = std::make_shared<FaceBustPainter>(FaceBustPainterProps{
//       .age = 34, .layers = layers, .pixelRatio = dpr, .clip = FaceBustClip::oval})});
//
// The painter only borrows the layers; the view that loaded them keeps and disposes them.

#include <memory>
#include <optional>
#include <string>

#include "src/components/player/face/face_layers.h"
#include "toolkit/painting/path.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

struct FaceMotion {
    bool blink = false;
    // 0 at rest; the bust rises by 0.45 design units per unit and stretches by 0.5 %.
    double bounce = 0;
    bool operator==(const FaceMotion&) const = default;
};

enum class PlayerFaceFit { contain };
enum class FaceBustClip { none, oval };

struct FaceBustPainterProps {
    std::optional<double> age = std::nullopt;
    FaceMotion motion{};
    std::shared_ptr<const FaceLayers> layers = nullptr;
    PlayerFaceFit fit = PlayerFaceFit::contain;
    double pixelRatio = 1.0;
    FaceBustClip clip = FaceBustClip::none;
};

class FaceBustPainter final : public ui::CustomPainter {
public:
    explicit FaceBustPainter(FaceBustPainterProps props) : props_(std::move(props)) {}
    const FaceBustPainterProps& props() const { return props_; }

    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    FaceBustPainterProps props_;
};

// Strength of the age lines, 0 to 1: smoothstep of (age - 26) / 16; 0 without a finite age.
double faceAgeLineIntensity(std::optional<double> age);

// The lenient path text of the closed eyes: tokens "[MQCLZ]" or numbers, everything else ignored;
// M takes pairs (move, then lines), L pairs, Q fours, C sixes; incomplete groups are dropped.
// Throws ui::FormatError("Invalid double") for a number it cannot read.
ui::Path parseClosedEyesPath(const std::string& text);

}  // namespace hv
