#pragma once
// Hit testing: a HitTestResult collects the path of targets under a position, innermost first. Each
// entry records the transform from the coordinates the test started in (global) to the target's local
// coordinates, so events can be delivered in local terms even through transforms and perspective.
// Entries keep their targets alive, because a pointer keeps its hit path from down to up.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"

namespace ui {

class PointerEvent;  // defined with the pointer input layer
class HitTestEntry;

// Something that can receive pointer events after a hit test.
class HitTestTarget : public std::enable_shared_from_this<HitTestTarget> {
public:
    virtual ~HitTestTarget() = default;
    virtual void handleEvent(const PointerEvent& /*event*/, const HitTestEntry& /*entry*/) {}
    // False once the target left its tree (a render object that was detached or disposed): a pointer's
    // hit path outlives frames, and what its callbacks reach may be gone by then.
    virtual bool receivesPointerEvents() const { return true; }
};

class HitTestEntry {
public:
    explicit HitTestEntry(HitTestTarget& target, std::optional<Offset> localPosition = std::nullopt);
    HitTestTarget& target() const { return *target_; }
    // Global-to-local transform (identity when the test added none).
    const Matrix4& transform() const { return transform_; }
    // The hit position in the target's coordinates, for box entries.
    const std::optional<Offset>& localPosition() const { return localPosition_; }

private:
    friend class HitTestResult;
    HitTestTarget* target_;
    std::shared_ptr<HitTestTarget> keepAlive_;
    Matrix4 transform_;
    std::optional<Offset> localPosition_;
};

class HitTestResult {
public:
    HitTestResult() = default;

    // Adds an entry with the current global-to-local transform.
    void add(HitTestEntry entry);
    const std::vector<HitTestEntry>& path() const { return path_; }
    bool empty() const { return path_.empty(); }

    // Transform bookkeeping while descending: `transform` maps the parent's coordinates to the child's.
    void pushTransform(const Matrix4& transform);
    void pushOffset(Offset offset);
    void popTransform();
    const Matrix4& currentTransform() const;

    // Whether some entry targets `target`.
    bool contains(const HitTestTarget& target) const;

private:
    std::vector<HitTestEntry> path_;
    std::vector<Matrix4> transforms_;
};

// The 2D projective part of a 4x4 transform (the z row and column reset): exact for points on the
// z = 0 plane, and invertible where the full matrix is not (perspective transforms).
Matrix4 removePerspectiveTransform(const Matrix4& transform);

class RenderBox;

// Hit test result for boxes, with helpers that map the position into a child's coordinates.
class BoxHitTestResult : public HitTestResult {
public:
    using HitTestFn = std::function<bool(BoxHitTestResult& result, Offset position)>;

    // The child is painted with `transform` (child-to-parent); tests it at the inverse-mapped position.
    // Returns false without testing when the transform cannot be inverted.
    bool addWithPaintTransform(const std::optional<Matrix4>& transform, Offset position,
                               const HitTestFn& hitTest);
    // The child is painted at `offset`.
    bool addWithPaintOffset(std::optional<Offset> offset, Offset position, const HitTestFn& hitTest);
    // `transform` already maps parent coordinates to child coordinates.
    bool addWithRawTransform(const std::optional<Matrix4>& transform, Offset position,
                             const HitTestFn& hitTest);
};

}  // namespace ui
