#include "src/components/player/cards/css_flex_row.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hv {

void RenderCssFlexRow::setGap(double v) {
    if (gap_ == v) return;
    gap_ = v;
    markNeedsLayout();
}

void RenderCssFlexRow::setCross(CssFlexCross v) {
    if (cross_ == v) return;
    cross_ = v;
    markNeedsLayout();
}

void RenderCssFlexRow::setJustify(CssFlexJustify v) {
    if (justify_ == v) return;
    justify_ = v;
    markNeedsLayout();
}

bool RenderCssFlexRow::grows(const RenderBox& child) {
    return parentDataOf(child).grow > 0;
}

double RenderCssFlexRow::gapTotal() const {
    const int n = childCount();
    return n >= 2 ? gap_ * (n - 1) : 0;
}

std::vector<double> RenderCssFlexRow::baseSizes() {
    std::vector<double> bases;
    for (const auto& child : children()) {
        const CssFlexParentData& data = parentDataOf(*child);
        bases.push_back(data.basis ? *data.basis : child->getMaxIntrinsicWidth(ui::kInfinity));
    }
    return bases;
}

std::vector<double> RenderCssFlexRow::resolveSizes(std::optional<double> width) {
    const std::vector<double> base = baseSizes();
    std::vector<double> result = base;
    if (!width || !std::isfinite(*width)) {
        for (double& s : result) s = std::max(0.0, s);
        return result;
    }
    const std::size_t n = base.size();
    std::vector<const CssFlexParentData*> data;
    double margins = 0;
    for (const auto& child : children()) {
        data.push_back(&parentDataOf(*child));
        margins += data.back()->margin;
    }
    const double free = *width - margins - gapTotal();
    double baseTotal = 0;
    for (double b : base) baseTotal += b;
    const bool growing = free > baseTotal;
    std::vector<bool> frozen(n);
    for (std::size_t i = 0; i < n; ++i) {
        frozen[i] = growing ? !(data[i]->grow > 0) : !(data[i]->shrink > 0);
    }
    for (std::size_t pass = 0; pass <= n; ++pass) {
        double remaining = free;
        double factors = 0;
        for (std::size_t i = 0; i < n; ++i) {
            remaining -= frozen[i] ? result[i] : base[i];
            if (!frozen[i]) factors += growing ? data[i]->grow : data[i]->shrink * base[i];
        }
        if (!(factors > 0)) break;
        bool froze = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (frozen[i]) continue;
            const double target = growing ? base[i] + data[i]->grow * remaining / factors
                                          : base[i] + data[i]->shrink * remaining * base[i] / factors;
            if (target >= 0) {
                result[i] = target;
            } else {
                result[i] = 0;
                frozen[i] = true;
                froze = true;
            }
        }
        if (!froze) break;
    }
    for (double& s : result) s = std::max(0.0, s);
    return result;
}

RenderCssFlexRow::Layout RenderCssFlexRow::computeLayout(const ui::BoxConstraints& constraints,
                                                         ui::ChildLayouter measure) {
    Layout out;
    const bool bounded = constraints.hasBoundedWidth();
    out.sizes = resolveSizes(bounded ? std::optional<double>(constraints.maxWidth) : std::nullopt);
    std::size_t i = 0;
    out.contentWidth = gapTotal();
    for (const auto& child : children()) {
        const double w = std::max(0.0, out.sizes[i++]);
        const ui::Size s = measure(*child, ui::BoxConstraints{w, w, 0, constraints.maxHeight});
        out.height = std::max(out.height, s.height);
        out.contentWidth += w + parentDataOf(*child).margin;
    }
    out.size = constraints.constrain({bounded ? constraints.maxWidth : out.contentWidth, out.height});
    return out;
}

ui::Size RenderCssFlexRow::computeDryLayout(const ui::BoxConstraints& constraints) {
    return computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderCssFlexRow::performLayout() {
    const Layout l = computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(l.size);
    const int n = childCount();
    const bool anyGrows =
        std::any_of(children().begin(), children().end(), [](const auto& child) { return grows(*child); });
    const double extra =
        !anyGrows && justify_ == CssFlexJustify::spaceBetween && n >= 2 && l.size.width > l.contentWidth
            ? (l.size.width - l.contentWidth) / (n - 1)
            : 0;
    double x = 0;
    std::size_t i = 0;
    for (const auto& child : children()) {
        CssFlexParentData& data = parentDataOf(*child);
        const double w = std::max(0.0, l.sizes[i++]);
        const double h = child->size().height;
        const double y = cross_ == CssFlexCross::start    ? 0
                         : cross_ == CssFlexCross::center ? (l.size.height - h) / 2
                                                          : l.size.height - h;
        data.offset = {x + data.margin, y};
        x += data.margin + w + gap_ + extra;
    }
}

double RenderCssFlexRow::computeMaxIntrinsicWidth(double) {
    double total = gapTotal();
    const std::vector<double> base = baseSizes();
    std::size_t i = 0;
    for (const auto& child : children()) total += std::max(0.0, base[i++]) + parentDataOf(*child).margin;
    return std::max(0.0, total);
}

double RenderCssFlexRow::computeMinIntrinsicWidth(double) {
    double total = gapTotal();
    const std::vector<double> base = baseSizes();
    std::size_t i = 0;
    for (const auto& child : children()) {
        const CssFlexParentData& data = parentDataOf(*child);
        total += (data.shrink > 0 ? 0 : std::max(0.0, base[i])) + data.margin;
        ++i;
    }
    return std::max(0.0, total);
}

double RenderCssFlexRow::computeMinIntrinsicHeight(double width) {
    const std::vector<double> sizes =
        resolveSizes(std::isfinite(width) ? std::optional<double>(width) : std::nullopt);
    double height = 0;
    std::size_t i = 0;
    for (const auto& child : children()) height = std::max(height, child->getMinIntrinsicHeight(sizes[i++]));
    return height;
}

double RenderCssFlexRow::computeMaxIntrinsicHeight(double width) {
    const std::vector<double> sizes =
        resolveSizes(std::isfinite(width) ? std::optional<double>(width) : std::nullopt);
    double height = 0;
    std::size_t i = 0;
    for (const auto& child : children()) height = std::max(height, child->getMaxIntrinsicHeight(sizes[i++]));
    return height;
}

std::shared_ptr<ui::RenderObject> CssFlexRow::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderCssFlexRow>(props_.gap, props_.cross, props_.justify);
}

void CssFlexRow::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderCssFlexRow&>(renderObject);
    r.setGap(props_.gap);
    r.setCross(props_.cross);
    r.setJustify(props_.justify);
}

void CssFlexItem::applyParentData(ui::RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<CssFlexParentData>();
    if (!data) throw std::logic_error("A CssFlexItem must sit directly inside a CssFlexRow");
    bool changed = false;
    auto set = [&changed](auto& field, const auto& value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    set(data->grow, grow_);
    set(data->shrink, shrink_);
    set(data->basis, basis_);
    set(data->margin, margin_);
    if (changed && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

}  // namespace hv
