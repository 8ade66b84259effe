#pragma once
// Filter effects over a child: a colour filter (tint, colour matrix) and a shader mask (a gradient or
// other shader blended over what the child painted, for example with destination-in to fade it out).
//
// Both paint the child into a retained layer of their own, so the child's own layers (repaint
// boundaries, opacity) are filtered too. The filtered area is the box: what the child paints outside
// its box is not filtered and is cut off, which keeps the offscreen image as small as the box.

#include <functional>
#include <memory>

#include "toolkit/painting/paint.h"
#include "toolkit/painting/shader.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/proxy_box.h"

namespace ui {

// Children composited through a colour filter, inside `bounds`.
class ColorFilterLayer : public ContainerLayer {
public:
    const ColorFilter& colorFilter() const { return colorFilter_; }
    void setColorFilter(const ColorFilter& f);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& r);
    void paintTo(Canvas& canvas) const override;
    // The filter may colour pixels its children leave empty: it counts as drawing its whole bounds.
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    ColorFilter colorFilter_;
    Rect bounds_;
};

// Children painted into a group, then a rectangle `maskRect` filled with `shader` (in coordinates whose
// origin is the rectangle's top-left corner) is blended over them with `blendMode`.
class ShaderMaskLayer : public ContainerLayer {
public:
    const ShaderPtr& shader() const { return shader_; }
    void setShader(ShaderPtr s);
    const Rect& maskRect() const { return maskRect_; }
    void setMaskRect(const Rect& r);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m);
    void paintTo(Canvas& canvas) const override;
    // The mask may paint where its children leave pixels empty: it counts as drawing its whole rectangle.
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    ShaderPtr shader_;
    Rect maskRect_;
    BlendMode blendMode_ = BlendMode::modulate;
};

// Applies a colour filter to everything the child paints.
class RenderColorFilter : public RenderProxyBox {
public:
    explicit RenderColorFilter(ColorFilter colorFilter) : colorFilter_(colorFilter) {}
    const ColorFilter& colorFilter() const { return colorFilter_; }
    void setColorFilter(const ColorFilter& f);
    bool alwaysNeedsCompositing() const override { return child() != nullptr; }
    void paint(PaintingContext& context, Offset offset) override;

private:
    ColorFilter colorFilter_;
    std::shared_ptr<ColorFilterLayer> filterLayer_;
};

// Creates a shader for the box (in the box's own coordinates).
using ShaderCallback = std::function<ShaderPtr(const Rect& bounds)>;

// Blends a shader over what the child paints (modulate by default; destination-in keeps the child only
// where the shader is opaque).
class RenderShaderMask : public RenderProxyBox {
public:
    RenderShaderMask(ShaderCallback shaderCallback, BlendMode blendMode = BlendMode::modulate)
        : shaderCallback_(std::move(shaderCallback)), blendMode_(blendMode) {}
    // Callbacks cannot be compared: a new one always repaints.
    void setShaderCallback(ShaderCallback callback);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m);
    bool alwaysNeedsCompositing() const override { return child() != nullptr; }
    void paint(PaintingContext& context, Offset offset) override;

private:
    ShaderCallback shaderCallback_;
    BlendMode blendMode_;
    std::shared_ptr<ShaderMaskLayer> maskLayer_;
};

}  // namespace ui
