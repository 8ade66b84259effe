#include "src/design_system/controls/tab_bar_layout.h"

#include <algorithm>
#include <cmath>

namespace hv {

std::vector<HvTabBarItem> breakTabBarLines(double maxWidth, double minTabsWidth, std::optional<double> leadingWidth,
                                           bool hasTabs, std::optional<double> trailingWidth) {
    const double w = std::isfinite(maxWidth) ? maxWidth : minTabsWidth;
    std::vector<HvTabBarItem> items;
    if (leadingWidth) items.push_back({HvTabBarSlot::leading, 0, 0, std::min(*leadingWidth, w)});
    if (hasTabs) items.push_back({HvTabBarSlot::tabs, 0, 0, minTabsWidth});
    if (trailingWidth) items.push_back({HvTabBarSlot::trailing, 0, 0, std::min(*trailingWidth, w)});

    // Greedy breaking; the small tolerance keeps rounding noise from wrapping an exact fit.
    int line = 0;
    double running = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && running + items[i].width > w + 0.01) {
            ++line;
            running = 0;
        }
        items[i].line = line;
        running += items[i].width;
    }
    for (int l = 0; l <= line; ++l) {
        double others = 0;
        for (const HvTabBarItem& it : items) {
            if (it.line == l && it.slot != HvTabBarSlot::tabs) others += it.width;
        }
        double x = 0;
        for (HvTabBarItem& it : items) {
            if (it.line != l) continue;
            if (it.slot == HvTabBarSlot::tabs) it.width = std::max(minTabsWidth, w - others);
            it.x = x;
            x += it.width;
        }
    }
    return items;
}

void RenderHvTabBarLayout::setMinTabsWidth(double v) {
    if (minTabsWidth_ == v) return;
    minTabsWidth_ = v;
    markNeedsLayout();
}

void RenderHvTabBarLayout::setSlots(bool hasLeading, bool hasTabs, bool hasTrailing) {
    if (hasLeading_ == hasLeading && hasTabs_ == hasTabs && hasTrailing_ == hasTrailing) return;
    hasLeading_ = hasLeading;
    hasTabs_ = hasTabs;
    hasTrailing_ = hasTrailing;
    markNeedsLayout();
}

ui::RenderBox* RenderHvTabBarLayout::childAt(HvTabBarSlot slot) {
    const bool present[] = {hasLeading_, hasTabs_, hasTrailing_};
    const int wanted = static_cast<int>(slot);
    if (!present[wanted]) return nullptr;
    int index = 0;
    for (int s = 0; s < wanted; ++s) index += present[s] ? 1 : 0;
    int i = 0;
    for (const auto& child : children()) {
        if (i++ == index) return child.get();
    }
    return nullptr;
}

RenderHvTabBarLayout::Layout RenderHvTabBarLayout::computeLayout(const ui::BoxConstraints& constraints,
                                                                 ui::ChildLayouter measure) {
    const double w = std::isfinite(constraints.maxWidth) ? constraints.maxWidth : minTabsWidth_;
    const ui::BoxConstraints side{0, w, 0, ui::kInfinity};
    ui::RenderBox* leading = childAt(HvTabBarSlot::leading);
    ui::RenderBox* tabs = childAt(HvTabBarSlot::tabs);
    ui::RenderBox* trailing = childAt(HvTabBarSlot::trailing);
    std::optional<ui::Size> leadingSize;
    std::optional<ui::Size> trailingSize;
    if (leading) leadingSize = measure(*leading, side);
    if (trailing) trailingSize = measure(*trailing, side);
    const std::vector<HvTabBarItem> items =
        breakTabBarLines(w, minTabsWidth_, leadingSize ? std::optional(leadingSize->width) : std::nullopt,
                         tabs != nullptr, trailingSize ? std::optional(trailingSize->width) : std::nullopt);

    std::vector<ui::Size> sizes;
    for (const HvTabBarItem& it : items) {
        switch (it.slot) {
            case HvTabBarSlot::leading: sizes.push_back(*leadingSize); break;
            case HvTabBarSlot::trailing: sizes.push_back(*trailingSize); break;
            case HvTabBarSlot::tabs:
                sizes.push_back(measure(*tabs, ui::BoxConstraints{it.width, it.width, 0, ui::kInfinity}));
                break;
        }
    }
    const int lines = items.empty() ? 0 : items.back().line + 1;
    std::vector<double> lineHeight(static_cast<std::size_t>(lines), 0.0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        double& h = lineHeight[static_cast<std::size_t>(items[i].line)];
        h = std::max(h, sizes[i].height);
    }
    std::vector<double> lineTop(static_cast<std::size_t>(lines), 0.0);
    double total = 0;
    for (int l = 0; l < lines; ++l) {
        lineTop[static_cast<std::size_t>(l)] = total;
        total += lineHeight[static_cast<std::size_t>(l)];
    }
    Layout out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto l = static_cast<std::size_t>(items[i].line);
        out.children.push_back({sizes[i], {items[i].x, lineTop[l] + (lineHeight[l] - sizes[i].height) / 2}});
    }
    out.size = constraints.constrain({w, total});
    return out;
}

ui::Size RenderHvTabBarLayout::computeDryLayout(const ui::BoxConstraints& constraints) {
    return computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderHvTabBarLayout::performLayout() {
    const Layout l = computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(l.size);
    std::size_t i = 0;
    for (const auto& child : children()) {
        if (i < l.children.size()) containerData(*child).offset = l.children[i].offset;
        ++i;
    }
}

double RenderHvTabBarLayout::computeMinIntrinsicWidth(double height) {
    double w = minTabsWidth_;
    if (ui::RenderBox* c = childAt(HvTabBarSlot::leading)) w = std::max(w, c->getMinIntrinsicWidth(height));
    if (ui::RenderBox* c = childAt(HvTabBarSlot::trailing)) w = std::max(w, c->getMinIntrinsicWidth(height));
    return w;
}

double RenderHvTabBarLayout::computeMaxIntrinsicWidth(double height) {
    double tabs = minTabsWidth_;
    if (ui::RenderBox* c = childAt(HvTabBarSlot::tabs)) tabs = std::max(tabs, c->getMaxIntrinsicWidth(height));
    double w = tabs;
    if (ui::RenderBox* c = childAt(HvTabBarSlot::leading)) w += c->getMaxIntrinsicWidth(height);
    if (ui::RenderBox* c = childAt(HvTabBarSlot::trailing)) w += c->getMaxIntrinsicWidth(height);
    return w;
}

double RenderHvTabBarLayout::computeMinIntrinsicHeight(double width) {
    return getDryLayout(ui::BoxConstraints{0, width, 0, ui::kInfinity}).height;
}

double RenderHvTabBarLayout::computeMaxIntrinsicHeight(double width) { return computeMinIntrinsicHeight(width); }

HvTabBarLayout::HvTabBarLayout(Props p)
    : MultiChildRenderObjectView(p.key, {p.leading, p.tabs, p.trailing}), props_(std::move(p)) {}

std::shared_ptr<ui::RenderObject> HvTabBarLayout::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvTabBarLayout>(props_.minTabsWidth, props_.leading != nullptr,
                                                  props_.tabs != nullptr, props_.trailing != nullptr);
}

void HvTabBarLayout::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderHvTabBarLayout&>(renderObject);
    r.setMinTabsWidth(props_.minTabsWidth);
    r.setSlots(props_.leading != nullptr, props_.tabs != nullptr, props_.trailing != nullptr);
}

}  // namespace hv
