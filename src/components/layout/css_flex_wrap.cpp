#include "src/components/layout/css_flex_wrap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hv {
namespace {

bool isFinite(double v) { return std::isfinite(v); }

double gapsOf(std::size_t count, double spacing) { return count >= 2 ? spacing * static_cast<double>(count - 1) : 0; }

double clampWidth(double value, double minWidth, double maxWidth) {
    return std::max(minWidth, std::min(maxWidth, value));
}

template <class T>
void setIfChanged(T& field, const T& value, bool& changed) {
    if (field == value) return;  // a NaN never equals itself: always a change
    field = value;
    changed = true;
}

}  // namespace

double cssFlexHypotheticalWidth(const CssFlexWrapChild& child) {
    return clampWidth(child.base, child.minWidth, child.maxWidth);
}

std::vector<std::vector<std::size_t>> cssFlexBreakRows(const std::vector<CssFlexWrapChild>& children,
                                                       double spacing, double width, bool wrap) {
    std::vector<std::vector<std::size_t>> rows;
    if (children.empty()) return rows;
    if (!wrap || !isFinite(width)) {
        rows.emplace_back();
        for (std::size_t i = 0; i < children.size(); ++i) rows.back().push_back(i);
        return rows;
    }
    std::vector<std::size_t> row;
    double running = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const double hypothetical = cssFlexHypotheticalWidth(children[i]);
        const double candidate = row.empty() ? hypothetical : running + spacing + hypothetical;
        if (!row.empty() && candidate > width + 0.01) {
            rows.push_back(std::move(row));
            row = {i};
            running = hypothetical;
        } else {
            row.push_back(i);
            running = candidate;
        }
    }
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

std::vector<double> cssFlexResolveRowWidths(const std::vector<CssFlexWrapChild>& row, double spacing,
                                            double width) {
    const std::size_t n = row.size();
    std::vector<double> target(n);
    double hypotheticalSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        target[i] = cssFlexHypotheticalWidth(row[i]);
        hypotheticalSum += target[i];
    }
    if (!isFinite(width)) return target;
    const double gaps = gapsOf(n, spacing);
    const bool growing = hypotheticalSum + gaps < width;
    auto factorOf = [growing](const CssFlexWrapChild& c) { return growing ? c.grow : c.shrink; };
    std::vector<bool> frozen(n);
    for (std::size_t i = 0; i < n; ++i) {
        frozen[i] = factorOf(row[i]) == 0 || (growing && row[i].base > target[i]) ||
                    (!growing && row[i].base < target[i]);
    }
    std::vector<double> raw(n), clamped(n);
    for (std::size_t iteration = 0; iteration <= n; ++iteration) {
        if (std::all_of(frozen.begin(), frozen.end(), [](bool f) { return f; })) break;
        double used = gaps;
        double factorSum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            used += frozen[i] ? target[i] : row[i].base;
            if (!frozen[i]) factorSum += growing ? row[i].grow : row[i].shrink * row[i].base;
        }
        const double free = width - used;
        if (!(factorSum > 0)) {
            for (std::size_t i = 0; i < n; ++i) {
                if (!frozen[i]) target[i] = cssFlexHypotheticalWidth(row[i]);
            }
            break;
        }
        double violation = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (frozen[i]) continue;
            const double share = growing ? row[i].grow : row[i].shrink * row[i].base;
            raw[i] = row[i].base + share / factorSum * free;
            clamped[i] = std::max(row[i].minWidth, std::min(row[i].maxWidth, std::max(0.0, raw[i])));
            violation += clamped[i] - raw[i];
        }
        if (std::abs(violation) < 1e-9 || iteration == n) {
            for (std::size_t i = 0; i < n; ++i) {
                if (!frozen[i]) target[i] = clamped[i];
            }
            break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (frozen[i]) continue;
            if ((violation > 0 && clamped[i] > raw[i]) || (violation < 0 && clamped[i] < raw[i])) {
                target[i] = clamped[i];
                frozen[i] = true;
            }
        }
    }
    return target;
}

void RenderCssFlexWrap::setSpacing(double v) {
    bool changed = false;
    setIfChanged(spacing_, v, changed);
    if (changed) markNeedsLayout();
}

void RenderCssFlexWrap::setRunSpacing(double v) {
    bool changed = false;
    setIfChanged(runSpacing_, v, changed);
    if (changed) markNeedsLayout();
}

void RenderCssFlexWrap::setAlignItems(CssFlexAlign v) {
    bool changed = false;
    setIfChanged(alignItems_, v, changed);
    if (changed) markNeedsLayout();
}

void RenderCssFlexWrap::setJustify(CssFlexWrapJustify v) {
    bool changed = false;
    setIfChanged(justify_, v, changed);
    if (changed) markNeedsLayout();
}

void RenderCssFlexWrap::setWrap(bool v) {
    bool changed = false;
    setIfChanged(wrap_, v, changed);
    if (changed) markNeedsLayout();
}

ui::Size RenderCssFlexWrap::layoutRows(const ui::BoxConstraints& constraints, bool dry) {
    const auto& kids = children();
    if (kids.empty()) return constraints.smallest();
    const double width = constraints.maxWidth;
    const bool finite = isFinite(width);
    std::vector<CssFlexWrapChild> specs;
    specs.reserve(kids.size());
    for (const auto& child : kids) {
        const CssFlexWrapParentData& data = parentDataOf(*child);
        double base = 0;
        if (data.basis) {
            base = *data.basis;
        } else if (data.basisFraction && finite) {
            base = *data.basisFraction * width;
        } else {
            base = child->getMaxIntrinsicWidth(ui::kInfinity);
        }
        specs.push_back({base, data.grow, data.shrink, data.minWidth, data.maxWidth});
    }
    const ui::ChildLayouter measure = dry ? ui::ChildLayoutHelper::dryLayoutChild : ui::ChildLayoutHelper::layoutChild;
    double y = 0;
    double widest = 0;
    bool firstRow = true;
    for (const std::vector<std::size_t>& rowIndexes : cssFlexBreakRows(specs, spacing_, width, wrap_)) {
        std::vector<CssFlexWrapChild> rowSpecs;
        for (std::size_t i : rowIndexes) rowSpecs.push_back(specs[i]);
        const std::vector<double> widths = cssFlexResolveRowWidths(rowSpecs, spacing_, width);
        std::vector<ui::Size> sizes;
        double rowHeight = 0;
        double content = gapsOf(rowIndexes.size(), spacing_);
        for (std::size_t k = 0; k < rowIndexes.size(); ++k) {
            const double w = std::max(0.0, widths[k]);
            sizes.push_back(measure(*kids[rowIndexes[k]], ui::BoxConstraints{w, w, 0, ui::kInfinity}));
            rowHeight = std::max(rowHeight, sizes.back().height);
            content += widths[k];
        }
        widest = std::max(widest, content);
        if (!firstRow) y += runSpacing_;
        firstRow = false;
        if (!dry) {
            const double free = (finite ? width : content) - content;
            const std::size_t n = rowIndexes.size();
            double x = 0;
            double gap = spacing_;
            switch (justify_) {
                case CssFlexWrapJustify::start: break;
                case CssFlexWrapJustify::center: x = free / 2; break;
                case CssFlexWrapJustify::end: x = free; break;
                case CssFlexWrapJustify::spaceBetween:
                    if (n >= 2 && free > 0) gap += free / static_cast<double>(n - 1);
                    break;
            }
            for (std::size_t k = 0; k < n; ++k) {
                ui::RenderBox& child = *kids[rowIndexes[k]];
                CssFlexWrapParentData& data = parentDataOf(child);
                const CssFlexAlign align = data.alignSelf.value_or(alignItems_);
                double height = sizes[k].height;
                if (align == CssFlexAlign::stretch && height < rowHeight) {
                    const double w = std::max(0.0, widths[k]);
                    child.layout(ui::BoxConstraints{w, w, rowHeight, rowHeight}, true);
                    height = child.size().height;
                }
                double dy = 0;
                if (align == CssFlexAlign::center) dy = (rowHeight - height) / 2;
                if (align == CssFlexAlign::end) dy = rowHeight - height;
                data.offset = {x, y + dy};
                x += widths[k] + gap;
            }
        }
        y += rowHeight;
    }
    return constraints.constrain({finite ? width : widest, y});
}

ui::Size RenderCssFlexWrap::computeDryLayout(const ui::BoxConstraints& constraints) {
    return layoutRows(constraints, true);
}

void RenderCssFlexWrap::performLayout() { setSize(layoutRows(constraints(), false)); }

double RenderCssFlexWrap::computeMinIntrinsicWidth(double) {
    double widest = 0;
    for (const auto& child : children()) {
        const CssFlexWrapParentData& data = parentDataOf(*child);
        const double base = data.basis ? *data.basis : child->getMinIntrinsicWidth(ui::kInfinity);
        widest = std::max(widest, clampWidth(base, data.minWidth, data.maxWidth));
    }
    return widest;
}

double RenderCssFlexWrap::computeMaxIntrinsicWidth(double) {
    double total = gapsOf(children().size(), spacing_);
    for (const auto& child : children()) {
        const CssFlexWrapParentData& data = parentDataOf(*child);
        const double base = data.basis ? *data.basis : child->getMaxIntrinsicWidth(ui::kInfinity);
        total += clampWidth(base, data.minWidth, data.maxWidth);
    }
    return total;
}

double RenderCssFlexWrap::computeMinIntrinsicHeight(double width) {
    return layoutRows(ui::BoxConstraints{0, width, 0, ui::kInfinity}, true).height;
}

double RenderCssFlexWrap::computeMaxIntrinsicHeight(double width) { return computeMinIntrinsicHeight(width); }

std::shared_ptr<ui::RenderObject> CssFlexWrap::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderCssFlexWrap>(props_.spacing, props_.runSpacing.value_or(props_.spacing),
                                               props_.alignItems, props_.justify, props_.wrap);
}

void CssFlexWrap::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    auto& box = static_cast<RenderCssFlexWrap&>(renderObject);
    box.setSpacing(props_.spacing);
    box.setRunSpacing(props_.runSpacing.value_or(props_.spacing));
    box.setAlignItems(props_.alignItems);
    box.setJustify(props_.justify);
    box.setWrap(props_.wrap);
}

void CssFlexWrapItem::applyParentData(ui::RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<CssFlexWrapParentData>();
    if (!data) throw std::logic_error("A CssFlexWrapItem must sit directly inside a CssFlexWrap");
    bool changed = false;
    setIfChanged(data->basis, props_.basis, changed);
    setIfChanged(data->basisFraction, props_.basisFraction, changed);
    setIfChanged(data->grow, props_.grow, changed);
    setIfChanged(data->shrink, props_.shrink, changed);
    setIfChanged(data->minWidth, props_.minWidth, changed);
    setIfChanged(data->maxWidth, props_.maxWidth, changed);
    setIfChanged(data->alignSelf, props_.alignSelf, changed);
    if (changed && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

}  // namespace hv
