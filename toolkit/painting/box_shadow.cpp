#include "toolkit/painting/box_shadow.h"

#include <algorithm>

namespace ui {

BoxShadow BoxShadow::lerp(const BoxShadow& a, const BoxShadow& b, double t) {
    return {Color::lerp(a.color, b.color, t), Offset::lerp(a.offset, b.offset, t),
            std::max(0.0, lerpDouble(a.blurRadius, b.blurRadius, t)),
            std::max(0.0, lerpDouble(a.spreadRadius, b.spreadRadius, t)),
            a.blurStyle == b.blurStyle ? a.blurStyle : BlurStyle::normal};
}

std::optional<BoxShadow> BoxShadow::lerp(std::optional<BoxShadow> a, std::optional<BoxShadow> b, double t) {
    if (!a && !b) return std::nullopt;
    if (!a) return b->scale(t);
    if (!b) return a->scale(1.0 - t);
    return lerp(*a, *b, t);
}

std::vector<BoxShadow> BoxShadow::lerpList(const std::vector<BoxShadow>& a, const std::vector<BoxShadow>& b,
                                           double t) {
    std::vector<BoxShadow> out;
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) out.push_back(lerp(a[i], b[i], t));
    for (size_t i = common; i < a.size(); ++i) out.push_back(a[i].scale(1.0 - t));
    for (size_t i = common; i < b.size(); ++i) out.push_back(b[i].scale(t));
    return out;
}

}  // namespace ui
