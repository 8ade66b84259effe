#pragma once
// Effect views: opacity, transforms, clips, decorations, repaint boundaries and pointer filters.

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/custom_clipper.h"
#include "toolkit/views/layout.h"

namespace ui {

class Path;

struct OpacityProps {
    double opacity = 1.0;
    // Keep the child's semantics even when fully transparent.
    bool alwaysIncludeSemantics = false;
    ViewPtr child = nullptr;
    Key key = {};
};
// Paints the child at an opacity (0..1) through a retained layer: a new opacity updates that layer's
// alpha without repainting the child. At 0 nothing is painted.
class Opacity final : public SingleChildPropsView<OpacityProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct TransformProps {
    Matrix4 transform = {};
    // The origin of the transform, relative to the box's top-left corner (applied with the alignment).
    std::optional<Offset> origin = std::nullopt;
    std::optional<AlignmentGeometry> alignment = std::nullopt;
    bool transformHitTests = true;
    ViewPtr child = nullptr;
    Key key = {};
};
// Paints (and hit tests) the child through a 4x4 transform, perspective included. Layout is unchanged.
class Transform final : public SingleChildPropsView<TransformProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    static std::shared_ptr<const Transform> translate(Offset offset, ViewPtr child, Key key = {});
    // Scales about the centre (or `alignment`).
    static std::shared_ptr<const Transform> scale(double scale, ViewPtr child,
                                                  AlignmentGeometry alignment = Alignment::center(),
                                                  Key key = {});
    // Rotates by `angle` radians (clockwise) about the centre (or `alignment`).
    static std::shared_ptr<const Transform> rotate(double angle, ViewPtr child,
                                                   AlignmentGeometry alignment = Alignment::center(),
                                                   Key key = {});
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ClipRectProps {
    CustomClipperPtr<Rect> clipper = nullptr;
    Clip clipBehavior = Clip::hardEdge;
    ViewPtr child = nullptr;
    Key key = {};
};
class ClipRect final : public SingleChildPropsView<ClipRectProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ClipRRectProps {
    BorderRadiusGeometry borderRadius = BorderRadius::zero();
    CustomClipperPtr<RRect> clipper = nullptr;
    Clip clipBehavior = Clip::antiAlias;
    ViewPtr child = nullptr;
    Key key = {};
};
class ClipRRect final : public SingleChildPropsView<ClipRRectProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ClipOvalProps {
    CustomClipperPtr<Rect> clipper = nullptr;
    Clip clipBehavior = Clip::antiAlias;
    ViewPtr child = nullptr;
    Key key = {};
};
class ClipOval final : public SingleChildPropsView<ClipOvalProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ClipPathProps {
    CustomClipperPtr<Path> clipper = nullptr;
    Clip clipBehavior = Clip::antiAlias;
    ViewPtr child = nullptr;
    Key key = {};
};
class ClipPath final : public SingleChildPropsView<ClipPathProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct DecoratedBoxProps {
    DecorationPtr decoration = nullptr;
    DecorationPosition position = DecorationPosition::background;
    ViewPtr child = nullptr;
    Key key = {};
};
// Paints a decoration (BoxDecoration or another kind) behind or in front of the child.
class DecoratedBox final : public SingleChildPropsView<DecoratedBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ColoredBoxProps {
    Color color = {};
    ViewPtr child = nullptr;
    Key key = {};
};
// Fills its box with a colour behind the child (cheaper than a DecoratedBox for a plain colour). Hit
// everywhere in its box. Without a child it is as small as its parent allows.
class ColoredBox final : public SingleChildPropsView<ColoredBoxProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct RepaintBoundaryProps {
    ViewPtr child = nullptr;
    Key key = {};
};
// Paints the child into its own retained layer, reused while only its surroundings repaint.
class RepaintBoundary final : public SingleChildPropsView<RepaintBoundaryProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

struct IgnorePointerProps {
    bool ignoring = true;
    ViewPtr child = nullptr;
    Key key = {};
};
// While ignoring, the subtree is invisible to hit testing (what lies behind it can be hit).
class IgnorePointer final : public SingleChildPropsView<IgnorePointerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct AbsorbPointerProps {
    bool absorbing = true;
    ViewPtr child = nullptr;
    Key key = {};
};
// While absorbing, the pointer stops here: neither the subtree nor what lies behind it is hit.
class AbsorbPointer final : public SingleChildPropsView<AbsorbPointerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(Opacity);
UI_EXTERN_MAKE(Transform);
UI_EXTERN_MAKE(ClipRect);
UI_EXTERN_MAKE(ClipRRect);
UI_EXTERN_MAKE(ClipOval);
UI_EXTERN_MAKE(ClipPath);
UI_EXTERN_MAKE(DecoratedBox);
UI_EXTERN_MAKE(ColoredBox);
UI_EXTERN_MAKE(RepaintBoundary);
UI_EXTERN_MAKE(IgnorePointer);
UI_EXTERN_MAKE(AbsorbPointer);

}  // namespace ui
