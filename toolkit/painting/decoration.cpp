#include "toolkit/painting/decoration.h"

namespace ui {

DecorationPtr Decoration::lerp(const DecorationPtr& a, const DecorationPtr& b, double t) {
    if (a == b) return a;
    if (!a) {
        auto r = b->lerpFrom(nullptr, t);
        return r ? r : b;
    }
    if (!b) {
        auto r = a->lerpTo(nullptr, t);
        return r ? r : a;
    }
    if (t == 0.0) return a;
    if (t == 1.0) return b;
    if (auto r = b->lerpFrom(a, t)) return r;
    if (auto r = a->lerpTo(b, t)) return r;
    if (t < 0.5) {
        auto r = a->lerpTo(nullptr, t * 2.0);
        return r ? r : a;
    }
    auto r = b->lerpFrom(nullptr, (t - 0.5) * 2.0);
    return r ? r : b;
}

bool decorationsEqual(const DecorationPtr& a, const DecorationPtr& b) {
    if (!a || !b) return !a && !b;
    return a == b || a->equals(*b);
}

}  // namespace ui
