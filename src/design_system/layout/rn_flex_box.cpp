#include "src/design_system/layout/rn_flex_box.h"

#include <algorithm>
#include <cmath>

#include "toolkit/rendering/painting_context.h"

namespace hv {

std::string toString(RnFlexAlign value) {
    static const char* names[] = {"start", "center", "end", "stretch"};
    return std::string("RnFlexAlign.") + names[static_cast<int>(value)];
}

std::string toString(RnFlexJustify value) {
    static const char* names[] = {"start", "center", "end", "spaceBetween"};
    return std::string("RnFlexJustify.") + names[static_cast<int>(value)];
}

std::vector<double> resolveFlexibleLengths(const std::vector<RnFlexLength>& items, double available) {
    const std::size_t n = items.size();
    std::vector<double> target(n);
    std::vector<bool> frozen(n);
    double hypotheticalSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        target[i] = std::clamp(items[i].base, items[i].min, std::max(items[i].min, items[i].max));
        hypotheticalSum += target[i];
    }
    const bool growing = available > hypotheticalSum;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& it = items[i];
        const bool flexible = growing ? (it.grow > 0 && it.base <= target[i]) : (it.shrink > 0 && it.base >= target[i]);
        frozen[i] = !flexible;
    }
    for (std::size_t round = 0; round <= n; ++round) {
        if (std::all_of(frozen.begin(), frozen.end(), [](bool f) { return f; })) break;
        double free = available;
        double factorSum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            free -= frozen[i] ? target[i] : items[i].base;
            if (!frozen[i]) factorSum += growing ? items[i].grow : items[i].shrink * items[i].base;
        }
        if (!(factorSum > 0)) break;
        // Factors summing below 1 take only that share of the free space.
        if (growing && factorSum < 1) free *= factorSum;
        std::vector<double> violation(n, 0);
        double total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (frozen[i]) continue;
            const auto& it = items[i];
            const double share = growing ? it.grow * free / factorSum : it.shrink * it.base * free / factorSum;
            const double candidate = it.base + share;
            const double clamped = std::clamp(candidate, it.min, std::max(it.min, it.max));
            violation[i] = clamped - candidate;
            total += violation[i];
            target[i] = clamped;
        }
        if (total == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            if (frozen[i]) continue;
            if ((total > 0 && violation[i] > 0) || (total < 0 && violation[i] < 0)) frozen[i] = true;
        }
    }
    return target;
}

void RenderRnFlexBox::setConfig(const RnFlexConfig& config) {
    if (config == config_) return;
    config_ = config;
    markNeedsLayout();
}

namespace {

struct Item {
    ui::RenderBox* child;
    RnFlexParentData* data;
    double base = 0, minMain = 0, maxMain = ui::kInfinity, hypothetical = 0;
    double mainSize = 0, crossSize = 0, x = 0, y = 0;
};

struct Line {
    std::vector<Item*> items;
    double crossSize = 0;
};

RnFlexAlign alignOf(const Item& item, RnFlexAlign alignItems) { return item.data->alignSelf.value_or(alignItems); }

}  // namespace

ui::Size RenderRnFlexBox::layoutPass(const ui::BoxConstraints& c, bool dry) {
    const double W = c.maxWidth;
    const bool finiteW = std::isfinite(W);
    auto measure = [dry](ui::RenderBox& child, const ui::BoxConstraints& cc) {
        return dry ? child.getDryLayout(cc) : (child.layout(cc, true), child.size());
    };

    std::vector<Item> items;
    for (ui::RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        Item it{.child = child, .data = &parentDataOf(*child)};
        const auto& d = *it.data;
        if (d.basis) it.base = *d.basis;
        else if (d.basisFraction && finiteW) it.base = *d.basisFraction * W;
        else it.base = child->getMaxIntrinsicWidth(ui::kInfinity);
        it.minMain = d.minWidth;
        it.maxMain = d.maxWidth.value_or(ui::kInfinity);
        if (d.maxWidthFraction && finiteW) it.maxMain = std::min(it.maxMain, *d.maxWidthFraction * W);
        it.maxMain = std::max(it.maxMain, it.minMain);
        it.hypothetical = std::clamp(it.base, it.minMain, it.maxMain);
        items.push_back(it);
    }

    std::vector<Line> lines;
    {
        Line current;
        double used = 0;
        for (Item& it : items) {
            if (config_.wrap && finiteW && !current.items.empty() && config_.gap + used + it.hypothetical > W + 0.000001) {
                lines.push_back(std::move(current));
                current = Line{};
                used = 0;
            }
            used += it.hypothetical + (current.items.empty() ? 0 : config_.gap);
            current.items.push_back(&it);
        }
        if (!current.items.empty()) lines.push_back(std::move(current));
    }

    double contentWidth = 0;
    for (Line& line : lines) {
        const double n = static_cast<double>(line.items.size());
        const double gaps = config_.gap * std::max(n - 1, 0.0);
        double available = 0;
        if (finiteW) available = W - gaps;
        else
            for (Item* it : line.items) available += it->hypothetical;
        std::vector<RnFlexLength> lengths;
        for (Item* it : line.items)
            lengths.push_back({it->base, it->data->grow, it->data->shrink, it->minMain, it->maxMain});
        const std::vector<double> sizes = resolveFlexibleLengths(lengths, available);
        double used = gaps;
        for (std::size_t i = 0; i < line.items.size(); ++i) {
            Item& it = *line.items[i];
            it.mainSize = std::max(sizes[i], 0.0);
            const ui::Size s = measure(
                *it.child, ui::BoxConstraints{it.mainSize, it.mainSize, 0, it.data->maxHeight.value_or(ui::kInfinity)});
            it.crossSize = s.height;
            line.crossSize = std::max(line.crossSize, it.crossSize);
            used += it.mainSize;
        }
        contentWidth = std::max(contentWidth, used);
    }

    const bool definiteHeight =
        c.minHeight >= c.maxHeight || (c.minHeight > 0 && std::isfinite(c.maxHeight));
    if (!config_.wrap && lines.size() == 1 && c.minHeight >= c.maxHeight) lines[0].crossSize = c.maxHeight;
    double totalCross = config_.rowGap * std::max(static_cast<double>(lines.size()) - 1, 0.0);
    for (const Line& line : lines) totalCross += line.crossSize;
    const ui::Size size = c.constrain({finiteW ? W : contentWidth, totalCross});

    double y = 0;
    if (definiteHeight && config_.alignContent == RnFlexAlign::center) y = std::max((size.height - totalCross) / 2, 0.0);
    if (definiteHeight && config_.alignContent == RnFlexAlign::end) y = std::max(size.height - totalCross, 0.0);

    for (Line& line : lines) {
        const std::size_t n = line.items.size();
        double sum = 0;
        int autoMargins = 0;
        for (Item* it : line.items) {
            if (alignOf(*it, config_.alignItems) == RnFlexAlign::stretch) {
                const double target = std::min(line.crossSize, it->data->maxHeight.value_or(ui::kInfinity));
                if (target != it->crossSize)
                    it->crossSize = measure(*it->child, ui::BoxConstraints{it->mainSize, it->mainSize, target, target}).height;
            }
            sum += it->mainSize;
            if (it->data->autoMarginStart) ++autoMargins;
        }
        const double gaps = config_.gap * std::max(static_cast<double>(n) - 1, 0.0);
        const double free = std::max(size.width - (gaps + sum), 0.0);
        double x = 0;
        double step = config_.gap;
        if (autoMargins == 0) {
            switch (config_.justifyContent) {
            case RnFlexJustify::start: break;
            case RnFlexJustify::center: x = free / 2; break;
            case RnFlexJustify::end: x = free; break;
            case RnFlexJustify::spaceBetween:
                if (n >= 2) step = config_.gap + free / static_cast<double>(n - 1);
                break;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            Item& it = *line.items[i];
            if (i > 0) x += step;
            if (it.data->autoMarginStart) x += free / autoMargins;
            it.x = x;
            x += it.mainSize;
            switch (alignOf(it, config_.alignItems)) {
            case RnFlexAlign::start:
            case RnFlexAlign::stretch: it.y = y; break;
            case RnFlexAlign::center: it.y = y + (line.crossSize - it.crossSize) / 2; break;
            case RnFlexAlign::end: it.y = y + line.crossSize - it.crossSize; break;
            }
        }
        y += line.crossSize + config_.rowGap;
    }

    if (!dry)
        for (const Item& it : items) it.data->offset = {it.x, it.y};
    return size;
}

ui::Size RenderRnFlexBox::computeDryLayout(const ui::BoxConstraints& constraints) {
    return layoutPass(constraints, true);
}

void RenderRnFlexBox::performLayout() { setSize(layoutPass(constraints(), false)); }

double RenderRnFlexBox::computeMinIntrinsicWidth(double) {
    double result = 0;
    int n = 0;
    for (ui::RenderBox* child = firstChild(); child; child = childAfter(*child), ++n) {
        const auto& d = parentDataOf(*child);
        const double contribution =
            d.shrink > 0 ? d.minWidth : std::max(d.minWidth, d.basis ? *d.basis : child->getMinIntrinsicWidth(ui::kInfinity));
        result = config_.wrap ? std::max(result, contribution) : result + contribution;
    }
    if (!config_.wrap) result += config_.gap * std::max(n - 1, 0);
    return result;
}

double RenderRnFlexBox::computeMaxIntrinsicWidth(double) {
    double result = 0;
    int n = 0;
    for (ui::RenderBox* child = firstChild(); child; child = childAfter(*child), ++n) {
        const auto& d = parentDataOf(*child);
        result += std::max(d.basis ? *d.basis : child->getMaxIntrinsicWidth(ui::kInfinity), d.minWidth);
    }
    return result + config_.gap * std::max(n - 1, 0);
}

double RenderRnFlexBox::computeMinIntrinsicHeight(double width) {
    if (!std::isfinite(width)) return 0;
    return layoutPass(ui::BoxConstraints{0, width, 0, ui::kInfinity}, true).height;
}

double RenderRnFlexBox::computeMaxIntrinsicHeight(double width) { return computeMinIntrinsicHeight(width); }

RnFlexConfig RnFlexBox::config() const {
    return {.wrap = props_.wrap,
            .gap = props_.gap,
            .rowGap = props_.rowGap.value_or(props_.gap),
            .alignItems = props_.alignItems,
            .justifyContent = props_.justifyContent,
            .alignContent = props_.alignContent};
}

std::shared_ptr<ui::RenderObject> RnFlexBox::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderRnFlexBox>(config());
}

void RnFlexBox::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    static_cast<RenderRnFlexBox&>(ro).setConfig(config());
}

void RnFlexItem::applyParentData(ui::RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<RnFlexParentData>();
    if (!data) throw std::logic_error("An RnFlexItem must sit directly inside an RnFlexBox");
    const auto& p = props_;
    const bool changed = data->grow != p.grow || data->shrink != p.shrink || data->basis != p.basis ||
                         data->basisFraction != p.basisFraction || data->minWidth != p.minWidth ||
                         data->maxWidth != p.maxWidth || data->maxWidthFraction != p.maxWidthFraction ||
                         data->maxHeight != p.maxHeight || data->autoMarginStart != p.autoMarginStart ||
                         data->alignSelf != p.alignSelf;
    if (!changed) return;
    data->grow = p.grow;
    data->shrink = p.shrink;
    data->basis = p.basis;
    data->basisFraction = p.basisFraction;
    data->minWidth = p.minWidth;
    data->maxWidth = p.maxWidth;
    data->maxWidthFraction = p.maxWidthFraction;
    data->maxHeight = p.maxHeight;
    data->autoMarginStart = p.autoMarginStart;
    data->alignSelf = p.alignSelf;
    if (renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

}  // namespace hv
