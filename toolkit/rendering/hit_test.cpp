#include "toolkit/rendering/hit_test.h"

namespace ui {

HitTestEntry::HitTestEntry(HitTestTarget& target, std::optional<Offset> localPosition)
    : target_(&target), keepAlive_(target.weak_from_this().lock()), localPosition_(localPosition) {}

void HitTestResult::add(HitTestEntry entry) {
    if (!transforms_.empty()) entry.transform_ = transforms_.back();
    path_.push_back(std::move(entry));
}

const Matrix4& HitTestResult::currentTransform() const {
    static const Matrix4 identity;
    return transforms_.empty() ? identity : transforms_.back();
}

void HitTestResult::pushTransform(const Matrix4& transform) {
    transforms_.push_back(transform * currentTransform());
}

void HitTestResult::pushOffset(Offset offset) {
    transforms_.push_back(Matrix4::translationValues(offset.dx, offset.dy) * currentTransform());
}

void HitTestResult::popTransform() {
    if (!transforms_.empty()) transforms_.pop_back();
}

bool HitTestResult::contains(const HitTestTarget& target) const {
    for (const auto& e : path_) {
        if (&e.target() == &target) return true;
    }
    return false;
}

Matrix4 removePerspectiveTransform(const Matrix4& transform) {
    Matrix4 m = transform;
    for (int i = 0; i < 4; ++i) {
        m.setEntry(2, i, i == 2 ? 1 : 0);
        m.setEntry(i, 2, i == 2 ? 1 : 0);
    }
    return m;
}

bool BoxHitTestResult::addWithPaintTransform(const std::optional<Matrix4>& transform, Offset position,
                                             const HitTestFn& hitTest) {
    std::optional<Matrix4> inverse;
    if (transform) {
        inverse = removePerspectiveTransform(*transform).inverted();
        if (!inverse) return false;
    }
    return addWithRawTransform(inverse, position, hitTest);
}

bool BoxHitTestResult::addWithPaintOffset(std::optional<Offset> offset, Offset position,
                                          const HitTestFn& hitTest) {
    Offset transformed = offset ? position - *offset : position;
    if (offset) pushOffset(-*offset);
    bool hit = hitTest(*this, transformed);
    if (offset) popTransform();
    return hit;
}

bool BoxHitTestResult::addWithRawTransform(const std::optional<Matrix4>& transform, Offset position,
                                           const HitTestFn& hitTest) {
    Offset transformed = transform ? transform->transformPoint(position) : position;
    if (transform) pushTransform(*transform);
    bool hit = hitTest(*this, transformed);
    if (transform) popTransform();
    return hit;
}

}  // namespace ui
