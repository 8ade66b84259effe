#include "toolkit/painting/border_side.h"

namespace ui {

BorderSide BorderSide::scale(double t) const {
    double w = std::max(0.0, width * t);
    return {color, w, t <= 0.0 ? BorderStyle::none : style, strokeAlign};
}

bool BorderSide::canMerge(const BorderSide& a, const BorderSide& b) {
    if ((a.style == BorderStyle::none && a.width == 0) || (b.style == BorderStyle::none && b.width == 0))
        return true;
    return a.style == b.style && a.color == b.color && a.strokeAlign == b.strokeAlign;
}

BorderSide BorderSide::merge(const BorderSide& a, const BorderSide& b) {
    bool aNone = a.style == BorderStyle::none && a.width == 0;
    bool bNone = b.style == BorderStyle::none && b.width == 0;
    if (aNone && bNone) return none();
    if (aNone) return b;
    if (bNone) return a;
    return {a.color, a.width + b.width, a.style, a.strokeAlign};
}

BorderSide BorderSide::lerp(const BorderSide& a, const BorderSide& b, double t) {
    if (t == 0.0) return a;
    if (t == 1.0) return b;
    double w = lerpDouble(a.width, b.width, t);
    if (w < 0.0) return none();
    if (a.style == b.style && a.strokeAlign == b.strokeAlign)
        return {Color::lerp(a.color, b.color, t), w, a.style, a.strokeAlign};
    // A side without a style fades through its own colour at alpha 0.
    Color ca = a.style == BorderStyle::solid ? a.color : a.color.withAlpha(0);
    Color cb = b.style == BorderStyle::solid ? b.color : b.color.withAlpha(0);
    return {Color::lerp(ca, cb, t), w, BorderStyle::solid, lerpDouble(a.strokeAlign, b.strokeAlign, t)};
}

}  // namespace ui
