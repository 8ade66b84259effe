#include "src/design_system/controls/small_tab_row.h"

#include <algorithm>
#include <cmath>

#include "toolkit/views/directionality.h"

namespace hv {

void RenderHvSmallTabRow::setGap(double v) {
    if (gap_ == v) return;
    gap_ = v;
    markNeedsLayout();
}

void RenderHvSmallTabRow::setTargetWidth(std::optional<double> v) {
    if (targetWidth_ == v) return;
    targetWidth_ = v;
    markNeedsLayout();
}

void RenderHvSmallTabRow::setTextDirection(ui::TextDirection v) {
    if (direction_ == v) return;
    direction_ = v;
    markNeedsLayout();
}

RenderHvSmallTabRow::Layout RenderHvSmallTabRow::computeLayout(const ui::BoxConstraints& constraints,
                                                               ui::ChildLayouter measure) {
    Layout out;
    const int count = childCount();
    const ui::BoxConstraints loose{0, ui::kInfinity, 0, constraints.maxHeight};
    std::vector<ui::Size> measured;
    for (const auto& child : children()) measured.push_back(measure(*child, loose));
    const double gaps = count >= 2 ? gap_ * (count - 1) : 0;
    double total = gaps;
    double height = 0;
    for (const ui::Size& s : measured) {
        total += s.width;
        height = std::max(height, s.height);
    }
    out.sizes = measured;
    out.width = total;
    if (count > 0 && targetWidth_ && std::isfinite(*targetWidth_) && total <= *targetWidth_) {
        const double target = *targetWidth_;
        const double share = (target - gaps) / count;
        const bool allFit = std::all_of(measured.begin(), measured.end(),
                                        [&](const ui::Size& s) { return s.width <= share; });
        const double extra = (target - total) / count;
        for (ui::Size& s : out.sizes) s.width = allFit ? share : s.width + extra;
        out.width = target;
        // The stretched tabs take their new widths for real.
        int i = 0;
        for (const auto& child : children()) {
            const ui::Size& s = out.sizes[static_cast<std::size_t>(i++)];
            measure(*child, ui::BoxConstraints::tightFor(s.width, std::nullopt).enforce(loose));
        }
    }
    out.height = height;
    return out;
}

ui::Size RenderHvSmallTabRow::computeDryLayout(const ui::BoxConstraints& constraints) {
    const Layout l = computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild);
    return constraints.constrain({l.width, l.height});
}

void RenderHvSmallTabRow::performLayout() {
    const Layout l = computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild);
    const ui::Size size = constraints().constrain({l.width, l.height});
    setSize(size);
    const bool rtl = direction_ == ui::TextDirection::rtl;
    double x = 0;
    int i = 0;
    for (const auto& child : children()) {
        const ui::Size s = child->size();
        const double left = rtl ? l.width - x - s.width : x;
        containerData(*child).offset = {left, (l.height - s.height) / 2};
        x += l.sizes[static_cast<std::size_t>(i++)].width + gap_;
    }
}

std::shared_ptr<ui::RenderObject> HvSmallTabRow::createRenderObject(ui::BuildContext& context) const {
    return std::make_shared<RenderHvSmallTabRow>(props_.gap, props_.targetWidth,
                                                 props_.textDirection.value_or(ui::Directionality::of(context)));
}

void HvSmallTabRow::updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderHvSmallTabRow&>(renderObject);
    r.setGap(props_.gap);
    r.setTargetWidth(props_.targetWidth);
    r.setTextDirection(props_.textDirection.value_or(ui::Directionality::of(context)));
}

}  // namespace hv
