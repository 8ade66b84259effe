#pragma once
// Cube faces: one face of a turning cube, painted for a turn progress. The face with offset 0 is shown
// at progress 0 and turns away about the vertical axis as the progress runs to 1, while the face with
// offset +1 (or -1) turns in from the adjacent side, in perspective; the cube shrinks while turning so
// that its projection never exceeds the face width. Without width the faces cross-fade instead.
// HvTileReveal turns one tile from its front to an overlay and back.
//
//   ui::make<HvTileReveal>({.revealed = showStats, .front = card, .overlay = stats});

#include "toolkit/animation/animation.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvFaceStyle {
    std::optional<ui::Matrix4> transform;
    bool visible = true;
    double opacity = 1;
};
// The style of the face with `faceOffset` at turn progress `t` for a face `width` wide (the transform
// applies about the face's centre).
HvFaceStyle cubeFaceStyle(double t, int faceOffset, double width);
// The fit scale of a cube of side `width` turned by `t` x 90 degrees, seen from 2.6 x width.
double cubeFitScale(double t, double width);

struct HvCubeFaceProps {
    ui::AnimationPtr<double> animation = nullptr;
    int faceOffset = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvCubeFace final : public ui::StatelessView {
public:
    using Props = HvCubeFaceProps;
    explicit HvCubeFace(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvTileRevealProps {
    bool revealed = false;
    ui::ViewPtr front = nullptr;
    ui::ViewPtr overlay = nullptr;
    ui::Key key = {};
};

class HvTileReveal final : public ui::StatefulView {
public:
    using Props = HvTileRevealProps;
    explicit HvTileReveal(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
