#include "src/design_system/panels/render_panel_layouts.h"

#include <algorithm>
#include <cmath>

#include "toolkit/rendering/painting_context.h"

namespace hv {

namespace {

constexpr double kInf = ui::kInfinity;

ui::BoxConstraints unbounded() {
    return ui::BoxConstraints{0, kInf, 0, kInf};
}

ui::BoxConstraints tightWidth(double w) {
    return ui::BoxConstraints{w, w, 0, kInf};
}

ui::BoxConstraints looseWidth(double maxWidth) {
    return ui::BoxConstraints{0, std::max(0.0, maxWidth), 0, kInf};
}

bool hitChild(ui::BoxHitTestResult& result, ui::Offset position, ui::RenderBox* child, ui::Offset offset) {
    if (!child) return false;
    return result.addWithPaintOffset(offset, position,
                                     [child](ui::BoxHitTestResult& r, ui::Offset p) { return child->hitTest(r, p); });
}

double maxIntrinsicW(ui::RenderBox* c, double h = kInf) {
    return c ? c->getMaxIntrinsicWidth(h) : 0;
}
double minIntrinsicW(ui::RenderBox* c, double h = kInf) {
    return c ? c->getMinIntrinsicWidth(h) : 0;
}

}  // namespace

// ------------------------------------------------------------------------------------- panel layout

void RenderHvPanelLayout::setConfig(const HvPanelLayoutConfig& config) {
    if (config == config_) return;
    config_ = config;
    markNeedsLayout();
}

RenderHvPanelLayout::Result RenderHvPanelLayout::compute(const ui::BoxConstraints& c, ui::ChildLayouter layout) {
    ui::RenderBox* header = childAt(HvPanelSlot::header);
    ui::RenderBox* body = childAt(HvPanelSlot::body);
    ui::RenderBox* footer = childAt(HvPanelSlot::footer);
    ui::RenderBox* badge = childAt(HvPanelSlot::badge);
    ui::RenderBox* chips = childAt(HvPanelSlot::chips);
    Result r;
    if (config_.stackSlots) {
        double w = c.maxWidth;
        if (!std::isfinite(w)) {
            w = std::max({c.minWidth, maxIntrinsicW(header), maxIntrinsicW(body), maxIntrinsicW(footer)});
        }
        r.width = w;
        if (chips) layout(*chips, tightWidth(w));
        const ui::Size headerSize = header ? layout(*header, tightWidth(w)) : ui::Size{};
        r.footer = footer ? layout(*footer, tightWidth(w)) : ui::Size{};
        r.bodyTop = header ? std::max(0.0, headerSize.height - config_.headerOverlap) : 0;
        if (body) {
            if ((config_.pinFooter || config_.fillHeight) && std::isfinite(c.maxHeight)) {
                const double h = std::max(0.0, c.maxHeight - r.bodyTop - r.footer.height);
                r.body = layout(*body, ui::BoxConstraints{w, w, h, h});
            } else {
                const double minH = std::max(0.0, c.minHeight - r.bodyTop - r.footer.height);
                r.body = layout(*body, ui::BoxConstraints{w, w, minH, kInf});
            }
        }
        r.size = c.constrain({w, r.bodyTop + r.body.height + r.footer.height});
    } else {
        r.body = body ? layout(*body, c) : c.smallest();
        r.width = r.body.width;
        if (chips) layout(*chips, tightWidth(r.width));
        r.size = c.constrain({r.width, r.body.height});
    }
    if (badge) r.badge = layout(*badge, looseWidth(r.width));
    return r;
}

ui::Size RenderHvPanelLayout::computeDryLayout(const ui::BoxConstraints& constraints) {
    return compute(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderHvPanelLayout::performLayout() {
    const Result r = compute(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(r.size);
    if (auto* h = childAt(HvPanelSlot::header)) setOffsetOf(*h, {0, 0});
    if (auto* b = childAt(HvPanelSlot::body)) setOffsetOf(*b, {0, config_.stackSlots ? r.bodyTop : 0});
    if (auto* f = childAt(HvPanelSlot::footer)) setOffsetOf(*f, {0, r.bodyTop + r.body.height});
    if (auto* b = childAt(HvPanelSlot::badge))
        setOffsetOf(*b, {r.width - config_.badgeEndInset - r.badge.width, config_.badgeTop});
    if (auto* ch = childAt(HvPanelSlot::chips)) setOffsetOf(*ch, {0, config_.chipsOffset});
}

double RenderHvPanelLayout::computeMinIntrinsicWidth(double height) {
    double w = 0;
    for (auto slot : {HvPanelSlot::header, HvPanelSlot::body, HvPanelSlot::footer})
        w = std::max(w, minIntrinsicW(childAt(slot), height));
    return w;
}

double RenderHvPanelLayout::computeMaxIntrinsicWidth(double height) {
    double w = 0;
    for (auto slot : {HvPanelSlot::header, HvPanelSlot::body, HvPanelSlot::footer})
        w = std::max(w, maxIntrinsicW(childAt(slot), height));
    return w;
}

double RenderHvPanelLayout::computeMinIntrinsicHeight(double width) {
    double h = 0;
    for (auto slot : {HvPanelSlot::header, HvPanelSlot::body, HvPanelSlot::footer})
        if (auto* c = childAt(slot)) h += c->getMinIntrinsicHeight(width);
    if (childAt(HvPanelSlot::header)) h -= 1;
    return std::max(0.0, h);
}

double RenderHvPanelLayout::computeMaxIntrinsicHeight(double width) {
    double h = 0;
    for (auto slot : {HvPanelSlot::header, HvPanelSlot::body, HvPanelSlot::footer})
        if (auto* c = childAt(slot)) h += c->getMaxIntrinsicHeight(width);
    if (childAt(HvPanelSlot::header)) h -= 1;
    return std::max(0.0, h);
}

std::optional<ui::Rect> RenderHvPanelLayout::footerHitRect() const {
    ui::RenderBox* footer = childAt(HvPanelSlot::footer);
    if (!footer || !(config_.footerOverlap > 0) || !footer->hasSize()) return std::nullopt;
    const ui::Offset o = offsetOf(*footer);
    const ui::Size s = footer->size();
    return ui::Rect::fromLTRB(o.dx, o.dy - config_.footerOverlap, o.dx + s.width,
                              o.dy + s.height + config_.footerOverlap);
}

bool RenderHvPanelLayout::hitTest(ui::BoxHitTestResult& result, ui::Offset position) {
    bool candidate = size().contains(position);
    if (!candidate) {
        if (auto r = footerHitRect()) candidate = r->contains(position);
    }
    if (!candidate) {
        if (ui::RenderBox* chips = childAt(HvPanelSlot::chips); chips && chips->hasSize()) {
            candidate = ui::Rect::fromOffsetSize(offsetOf(*chips), chips->size()).contains(position);
        }
    }
    if (!candidate || !hitTestChildren(result, position)) return false;
    result.add(ui::HitTestEntry(*this, position));
    return true;
}

bool RenderHvPanelLayout::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    for (auto slot : {HvPanelSlot::chips, HvPanelSlot::badge, HvPanelSlot::header, HvPanelSlot::footer,
                      HvPanelSlot::body}) {
        ui::RenderBox* child = childAt(slot);
        if (child && hitChild(result, position, child, offsetOf(*child))) return true;
    }
    return false;
}

void RenderHvPanelLayout::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (ui::RenderBox* body = childAt(HvPanelSlot::body)) {
        const ui::Offset at = offset + offsetOf(*body);
        if (config_.fillHeight) {
            bodyClip_ = context.pushClipRect(
                needsCompositing(), at, ui::Rect::fromOffsetSize({}, body->size()),
                [body](ui::PaintingContext& ctx, ui::Offset o) { ctx.paintChild(*body, o); }, ui::Clip::hardEdge,
                bodyClip_);
        } else {
            bodyClip_ = nullptr;
            context.paintChild(*body, at);
        }
    }
    for (auto slot : {HvPanelSlot::footer, HvPanelSlot::header, HvPanelSlot::badge, HvPanelSlot::chips}) {
        if (ui::RenderBox* child = childAt(slot)) context.paintChild(*child, offset + offsetOf(*child));
    }
}

void RenderHvPanelLayout::dispose() {
    bodyClip_ = nullptr;
    ui::RenderSlottedBox<5>::dispose();
}

// ------------------------------------------------------------------------------------ header layout

void RenderHvPanelHeaderLayout::setConfig(const HvPanelHeaderLayoutConfig& config) {
    if (config == config_) return;
    config_ = config;
    markNeedsLayout();
}

RenderHvPanelHeaderLayout::Result RenderHvPanelHeaderLayout::compute(const ui::BoxConstraints& c,
                                                                     ui::ChildLayouter layout, bool dry) {
    ui::RenderBox* title = childAt(HvPanelHeaderSlot::title);
    ui::RenderBox* label = childAt(HvPanelHeaderSlot::label);
    ui::RenderBox* trailing = childAt(HvPanelHeaderSlot::trailing);
    ui::RenderBox* actions = childAt(HvPanelHeaderSlot::actions);
    Result r;
    const double titleNatural = maxIntrinsicW(title);
    ui::Size labelSize = label ? layout(*label, unbounded()) : ui::Size{};
    const double labelNatural = labelSize.width;
    r.actions = actions ? layout(*actions, unbounded()) : ui::Size{};
    const bool bounded = std::isfinite(c.maxWidth);
    const double available = bounded ? c.maxWidth : kInf;
    const double trailingNatural = maxIntrinsicW(trailing);
    const double trailingStart = bounded ? std::min(trailingNatural, available) : trailingNatural;
    double trailingShare = trailingStart;
    const double fixed =
        config_.titleLeftInset + config_.titleRightInset + (label ? config_.labelGap : 0) + r.actions.width;

    double titleW = 0, labelW = 0;
    if (bounded) {
        titleW = std::min(titleNatural, available);
        labelW = labelNatural;
        double overflow = fixed + titleW + labelW + trailingShare - available;
        for (int pass = 0; pass < 3 && overflow > 0; ++pass) {
            const double wTitle = (config_.titleShrinks && title && titleW > 0) ? titleNatural : 0;
            const double wLabel = (label && labelW > 0) ? labelNatural : 0;
            const double wTrailing = (trailing && trailingShare > 0) ? trailingStart : 0;
            const double sum = wTitle + wLabel + wTrailing;
            if (!(sum > 0)) break;
            const double newTitle = std::max(0.0, titleW - wTitle * overflow / sum);
            const double newLabel = std::max(0.0, labelW - wLabel * overflow / sum);
            const double newTrailing = std::max(0.0, trailingShare - wTrailing * overflow / sum);
            overflow -= (titleW - newTitle) + (labelW - newLabel) + (trailingShare - newTrailing);
            titleW = newTitle;
            labelW = newLabel;
            trailingShare = newTrailing;
        }
    } else {
        titleW = titleNatural;
        labelW = labelNatural;
        trailingShare = trailingNatural;
    }
    if (label && labelW < labelNatural) {
        const ui::Size relaid = layout(*label, tightWidth(labelW));
        if (!dry) labelSize = relaid;
    }
    const ui::Size titleSize = title ? layout(*title, tightWidth(titleW)) : ui::Size{};
    ui::Size trailingSize;
    if (trailing) {
        const double w = std::min(trailingNatural, std::max(trailingShare, minIntrinsicW(trailing)));
        trailingSize = layout(*trailing, tightWidth(w));
    }
    const double height = std::max({titleSize.height, labelSize.height, trailingSize.height, r.actions.height});
    r.contentWidth = fixed + (label ? labelW : 0) + titleW + (trailing ? trailingShare : 0);
    const double width = bounded ? available : std::max(c.minWidth, r.contentWidth);
    r.size = c.constrain({width, height});
    if (actions) r.actions = layout(*actions, ui::BoxConstraints{0, kInf, r.size.height, r.size.height});
    r.widths = {titleW, labelW, trailingShare};
    return r;
}

ui::Size RenderHvPanelHeaderLayout::computeDryLayout(const ui::BoxConstraints& constraints) {
    return compute(constraints, ui::ChildLayoutHelper::dryLayoutChild, true).size;
}

void RenderHvPanelHeaderLayout::performLayout() {
    const Result r = compute(constraints(), ui::ChildLayoutHelper::layoutChild, false);
    setSize(r.size);
    widths_ = r.widths;
    ui::RenderBox* title = childAt(HvPanelHeaderSlot::title);
    ui::RenderBox* label = childAt(HvPanelHeaderSlot::label);
    ui::RenderBox* trailing = childAt(HvPanelHeaderSlot::trailing);
    ui::RenderBox* actions = childAt(HvPanelHeaderSlot::actions);
    const double width = r.size.width;
    const double height = r.size.height;
    const double free = width - r.contentWidth;
    const int k = (trailing ? 1 : 0) + (actions ? 1 : 0);
    double spread = 0;
    double shift = 0;
    if (k > 0 && free > 0) {
        spread = free / k;
    } else {
        shift = config_.align == HvPanelHeaderAlign::start ? 0 : config_.align == HvPanelHeaderAlign::center ? free / 2 : free;
    }
    auto textY = [&](ui::RenderBox& child) { return config_.alignTop ? 0.0 : height - child.size().height; };
    const double left = config_.titleLeftInset, right = config_.titleRightInset;
    if (config_.textDirection == ui::TextDirection::ltr) {
        double x = shift;
        if (title) {
            x += left;
            setOffsetOf(*title, {x, textY(*title)});
            x += r.widths.title + right;
        } else {
            x += left + right;
        }
        if (label) {
            setOffsetOf(*label, {x + config_.labelGap, textY(*label)});
            x = x + config_.labelGap + r.widths.label;
        }
        if (trailing) {
            x += spread + r.widths.trailing;
            setOffsetOf(*trailing, {x - trailing->size().width, (height - trailing->size().height) / 2});
        }
        if (actions) setOffsetOf(*actions, {x + spread, 0});
    } else {
        double x = width - shift;
        if (title) {
            const double edge = x - right - r.widths.title;
            setOffsetOf(*title, {edge, textY(*title)});
            x = edge - left;
        } else {
            x -= left + right;
        }
        if (label) {
            const double edge = x - r.widths.label;
            setOffsetOf(*label, {edge, textY(*label)});
            x = edge - config_.labelGap;
        }
        if (trailing) {
            const double edge = x - r.widths.trailing;
            setOffsetOf(*trailing, {edge, (height - trailing->size().height) / 2});
            x = edge - spread;
        }
        if (actions) setOffsetOf(*actions, {x - actions->size().width, 0});
    }
}

double RenderHvPanelHeaderLayout::computeMinIntrinsicWidth(double) {
    const double base =
        config_.titleLeftInset + config_.titleRightInset + (childAt(HvPanelHeaderSlot::label) ? config_.labelGap : 0);
    double w = base + maxIntrinsicW(childAt(HvPanelHeaderSlot::label)) + maxIntrinsicW(childAt(HvPanelHeaderSlot::actions));
    if (!config_.titleShrinks) w += maxIntrinsicW(childAt(HvPanelHeaderSlot::title));
    return std::max(0.0, w);
}

double RenderHvPanelHeaderLayout::computeMaxIntrinsicWidth(double) {
    double w = config_.titleLeftInset + config_.titleRightInset +
               (childAt(HvPanelHeaderSlot::label) ? config_.labelGap : 0);
    for (auto slot : {HvPanelHeaderSlot::title, HvPanelHeaderSlot::label, HvPanelHeaderSlot::trailing,
                      HvPanelHeaderSlot::actions})
        w += maxIntrinsicW(childAt(slot));
    return std::max(0.0, w);
}

double RenderHvPanelHeaderLayout::computeMinIntrinsicHeight(double) {
    double h = 0;
    visitChildren([&](ui::RenderObject& c) { h = std::max(h, static_cast<ui::RenderBox&>(c).getMinIntrinsicHeight(kInf)); });
    return h;
}

double RenderHvPanelHeaderLayout::computeMaxIntrinsicHeight(double) {
    double h = 0;
    visitChildren([&](ui::RenderObject& c) { h = std::max(h, static_cast<ui::RenderBox&>(c).getMaxIntrinsicHeight(kInf)); });
    return h;
}

bool RenderHvPanelHeaderLayout::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    for (auto slot : {HvPanelHeaderSlot::title, HvPanelHeaderSlot::label, HvPanelHeaderSlot::actions,
                      HvPanelHeaderSlot::trailing}) {
        ui::RenderBox* child = childAt(slot);
        if (child && hitChild(result, position, child, offsetOf(*child))) return true;
    }
    return false;
}

void RenderHvPanelHeaderLayout::paint(ui::PaintingContext& context, ui::Offset offset) {
    for (auto slot : {HvPanelHeaderSlot::trailing, HvPanelHeaderSlot::actions, HvPanelHeaderSlot::label,
                      HvPanelHeaderSlot::title}) {
        if (ui::RenderBox* child = childAt(slot)) context.paintChild(*child, offset + offsetOf(*child));
    }
}

// --------------------------------------------------------------------------------------- header row

void RenderHvPanelHeaderRow::update(bool narrow, ui::TextDirection direction, double minTrailingWidth) {
    if (narrow == narrow_ && direction == direction_ && minTrailingWidth == minTrailingWidth_) return;
    narrow_ = narrow;
    direction_ = direction;
    minTrailingWidth_ = minTrailingWidth;
    markNeedsLayout();
}

RenderHvPanelHeaderRow::Result RenderHvPanelHeaderRow::compute(const ui::BoxConstraints& c, ui::ChildLayouter layout) {
    Result r;
    ui::RenderBox* leading = firstChild();
    ui::RenderBox* trailing = leading ? childAfter(*leading) : nullptr;
    const double w = c.maxWidth;
    if (leading) r.leading = layout(*leading, looseWidth(w));
    double gap = 0;
    if (trailing) {
        double reserve = narrow_ ? std::min(0.45 * w, 120.0) : 0.55 * w;
        reserve = std::min(reserve, r.leading.width);
        r.trailing = layout(*trailing, looseWidth(std::max(minTrailingWidth_, w - reserve - kGap)));
        gap = r.trailing.width != 0 ? kGap : 0;
        if (leading) r.leading = layout(*leading, looseWidth(std::max(0.0, w - r.trailing.width - gap)));
    }
    const double width = std::isfinite(w) ? w : r.leading.width + r.trailing.width + gap;
    r.size = c.constrain({width, std::max(r.leading.height, r.trailing.height)});
    return r;
}

ui::Size RenderHvPanelHeaderRow::computeDryLayout(const ui::BoxConstraints& constraints) {
    return compute(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderHvPanelHeaderRow::performLayout() {
    const Result r = compute(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(r.size);
    ui::RenderBox* leading = firstChild();
    ui::RenderBox* trailing = leading ? childAfter(*leading) : nullptr;
    const bool ltr = direction_ == ui::TextDirection::ltr;
    const double width = r.size.width, height = r.size.height;
    if (leading) {
        const ui::Size s = leading->size();
        containerData(*leading).offset = {ltr ? 0 : width - s.width, (height - s.height) / 2};
    }
    if (trailing) {
        const ui::Size s = trailing->size();
        containerData(*trailing).offset = {ltr ? width - s.width : 0, (height - s.height) / 2};
    }
}

double RenderHvPanelHeaderRow::computeMinIntrinsicWidth(double height) {
    double w = 0;
    visitChildren([&](ui::RenderObject& c) { w += static_cast<ui::RenderBox&>(c).getMinIntrinsicWidth(height); });
    return w + (childCount() == 2 ? kGap : 0);
}

double RenderHvPanelHeaderRow::computeMaxIntrinsicWidth(double height) {
    double w = 0;
    visitChildren([&](ui::RenderObject& c) { w += static_cast<ui::RenderBox&>(c).getMaxIntrinsicWidth(height); });
    return w + (childCount() == 2 ? kGap : 0);
}

double RenderHvPanelHeaderRow::computeMinIntrinsicHeight(double width) {
    double h = 0;
    visitChildren([&](ui::RenderObject& c) { h = std::max(h, static_cast<ui::RenderBox&>(c).getMinIntrinsicHeight(width)); });
    return h;
}

double RenderHvPanelHeaderRow::computeMaxIntrinsicHeight(double width) {
    double h = 0;
    visitChildren([&](ui::RenderObject& c) { h = std::max(h, static_cast<ui::RenderBox&>(c).getMaxIntrinsicHeight(width)); });
    return h;
}

// ------------------------------------------------------------------------------- classic header wrap

void RenderClassicHeaderWrap::setFlexFactors(const Factors& factors) {
    if (factors == factors_) return;
    factors_ = factors;
    markNeedsLayout();
}

std::vector<RenderClassicHeaderWrap::Run> RenderClassicHeaderWrap::breakIntoRuns(
    const std::vector<double>& naturalWidths, double w) {
    std::vector<Run> runs;
    Run current;
    double running = 0;
    for (int i = 0; i < static_cast<int>(naturalWidths.size()); ++i) {
        const double piece = std::min(w, naturalWidths[static_cast<std::size_t>(i)]);
        const double next = current.empty() ? piece : running + kSpacing + piece;
        if (!current.empty() && next > w + 0.01) {
            runs.push_back(std::move(current));
            current = {};
            running = piece;
        } else {
            running = next;
        }
        current.emplace_back(i, piece);
    }
    if (!current.empty()) runs.push_back(std::move(current));
    return runs;
}

void RenderClassicHeaderWrap::resolveRun(Run& run, double w, const Factors& factors) {
    auto factorOf = [&](int i) {
        return i < static_cast<int>(factors.size()) ? factors[static_cast<std::size_t>(i)] : std::pair{0.0, 0.0};
    };
    double used = 0;
    for (const auto& [i, width] : run) used += width;
    used += kSpacing * (static_cast<double>(run.size()) - 1);
    const double free = w - used;
    if (free > 0) {
        double grow = 0;
        for (const auto& [i, width] : run) grow += factorOf(i).first;
        if (grow == 0) return;
        for (auto& [i, width] : run) width += factorOf(i).first * free / grow;
    } else if (free < 0) {
        double weighted = 0;
        for (const auto& [i, width] : run) weighted += factorOf(i).second * width;
        if (weighted == 0) return;
        for (auto& [i, width] : run) width = std::max(0.0, width + (factorOf(i).second * free) * width / weighted);
    }
}

double RenderClassicHeaderWrap::intrinsicHeightFor(double w) {
    std::vector<double> natural;
    for (const auto& c : children()) natural.push_back(c->getMaxIntrinsicWidth(kInf));
    auto runs = breakIntoRuns(natural, w);
    double total = 0;
    for (auto& run : runs) {
        resolveRun(run, w, factors_);
        double runHeight = 0;
        for (const auto& [i, width] : run)
            runHeight = std::max(runHeight, children()[static_cast<std::size_t>(i)]->getMaxIntrinsicHeight(width));
        total += runHeight;
    }
    if (runs.size() > 1) total += kSpacing * (static_cast<double>(runs.size()) - 1);
    return total;
}

ui::Size RenderClassicHeaderWrap::computeDryLayout(const ui::BoxConstraints& c) {
    const double w = std::isfinite(c.maxWidth) ? c.maxWidth : getMaxIntrinsicWidth(kInf);
    return c.constrain({w, intrinsicHeightFor(w)});
}

void RenderClassicHeaderWrap::performLayout() {
    const ui::BoxConstraints c = constraints();
    const double w = std::isfinite(c.maxWidth) ? c.maxWidth : getMaxIntrinsicWidth(kInf);
    std::vector<double> natural;
    for (const auto& child : children()) {
        child->layout(looseWidth(w), true);
        natural.push_back(child->size().width);
    }
    auto runs = breakIntoRuns(natural, w);
    double y = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        resolveRun(runs[r], w, factors_);
        double runHeight = 0;
        for (const auto& [i, width] : runs[r]) {
            ui::RenderBox& child = *children()[static_cast<std::size_t>(i)];
            child.layout(tightWidth(width), true);
            runHeight = std::max(runHeight, child.size().height);
        }
        double x = 0;
        for (const auto& [i, width] : runs[r]) {
            ui::RenderBox& child = *children()[static_cast<std::size_t>(i)];
            containerData(child).offset = {x, y + (runHeight - child.size().height) / 2};
            x += width + kSpacing;
        }
        y += runHeight;
        if (r + 1 < runs.size()) y += kSpacing;
    }
    setSize(c.constrain({w, y}));
}

double RenderClassicHeaderWrap::computeMinIntrinsicWidth(double) {
    double w = 0;
    for (const auto& c : children()) w = std::max(w, c->getMinIntrinsicWidth(kInf));
    return w;
}

double RenderClassicHeaderWrap::computeMaxIntrinsicWidth(double) {
    if (children().empty()) return 0;
    double w = 0;
    for (const auto& c : children()) w += c->getMaxIntrinsicWidth(kInf);
    return w + kSpacing * (static_cast<double>(children().size()) - 1);
}

double RenderClassicHeaderWrap::computeMinIntrinsicHeight(double width) {
    return intrinsicHeightFor(width);
}

double RenderClassicHeaderWrap::computeMaxIntrinsicHeight(double width) {
    return intrinsicHeightFor(width);
}

// ----------------------------------------------------------------------------------- badge controls

void RenderBadgeControls::setTextDirection(ui::TextDirection v) {
    if (v == direction_) return;
    direction_ = v;
    markNeedsLayout();
}

void RenderBadgeControls::setMinControlsWidth(double v) {
    if (v == minControlsWidth_) return;
    minControlsWidth_ = v;
    markNeedsLayout();
}

RenderBadgeControls::Result RenderBadgeControls::compute(const ui::BoxConstraints& c, ui::ChildLayouter layout) {
    Result r;
    ui::RenderBox* badge = firstChild();
    ui::RenderBox* controls = badge ? childAfter(*badge) : nullptr;
    const double w = c.maxWidth;
    if (badge) r.badge = layout(*badge, looseWidth(std::max(0.0, w - minControlsWidth_ - 8)));
    const double room = w - r.badge.width - 8;
    r.stacked = minControlsWidth_ > room;
    if (controls) r.controls = layout(*controls, looseWidth(r.stacked ? w : room));
    if (r.stacked) {
        r.size = c.constrain({std::max(r.badge.width, r.controls.width), r.badge.height + 4 + r.controls.height});
    } else {
        r.size = c.constrain({r.badge.width + 8 + r.controls.width, std::max(r.badge.height, r.controls.height)});
    }
    return r;
}

ui::Size RenderBadgeControls::computeDryLayout(const ui::BoxConstraints& constraints) {
    return compute(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderBadgeControls::performLayout() {
    const Result r = compute(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(r.size);
    stacked_ = r.stacked;
    ui::RenderBox* badge = firstChild();
    ui::RenderBox* controls = badge ? childAfter(*badge) : nullptr;
    const double width = r.size.width, height = r.size.height;
    if (r.stacked) {
        if (badge) containerData(*badge).offset = {width - r.badge.width, 0};
        if (controls) containerData(*controls).offset = {width - r.controls.width, r.badge.height + 4};
        return;
    }
    const bool ltr = direction_ == ui::TextDirection::ltr;
    if (badge) containerData(*badge).offset = {ltr ? 0 : width - r.badge.width, (height - r.badge.height) / 2};
    if (controls)
        containerData(*controls).offset = {ltr ? r.badge.width + 8 : 0, (height - r.controls.height) / 2};
}

double RenderBadgeControls::computeMinIntrinsicWidth(double height) {
    double w = 0;
    visitChildren([&](ui::RenderObject& c) { w = std::max(w, static_cast<ui::RenderBox&>(c).getMinIntrinsicWidth(height)); });
    return w;
}

double RenderBadgeControls::computeMaxIntrinsicWidth(double height) {
    double w = 0;
    visitChildren([&](ui::RenderObject& c) { w += static_cast<ui::RenderBox&>(c).getMaxIntrinsicWidth(height); });
    return w + (childCount() == 2 ? 8 : 0);
}

double RenderBadgeControls::computeMinIntrinsicHeight(double width) {
    return computeDryLayout(ui::BoxConstraints{0, width, 0, kInf}).height;
}

double RenderBadgeControls::computeMaxIntrinsicHeight(double width) {
    return computeDryLayout(ui::BoxConstraints{0, width, 0, kInf}).height;
}

// ------------------------------------------------------------------------------------- footer layout

void RenderHvPanelFooterLayout::setActionOverhang(double v) {
    if (v == overhang_) return;
    overhang_ = v;
    markNeedsLayout();
}

void RenderHvPanelFooterLayout::setContainOverhang(bool v) {
    if (v == contain_) return;
    contain_ = v;
    markNeedsLayout();
}

ui::Size RenderHvPanelFooterLayout::compute(const ui::BoxConstraints& c, ui::ChildLayouter layout) {
    ui::RenderBox* bar = childAt(HvPanelFooterSlot::bar);
    ui::RenderBox* actions = childAt(HvPanelFooterSlot::actions);
    const double w = std::isfinite(c.maxWidth) ? c.maxWidth : std::max(c.minWidth, maxIntrinsicW(actions, actionsHeight()));
    if (bar) layout(*bar, ui::BoxConstraints::tightFor(w, kBarHeight));
    if (actions) layout(*actions, ui::BoxConstraints::tightFor(w, actionsHeight()));
    return c.constrain({w, ownHeight()});
}

ui::Size RenderHvPanelFooterLayout::computeDryLayout(const ui::BoxConstraints& constraints) {
    return compute(constraints, ui::ChildLayoutHelper::dryLayoutChild);
}

void RenderHvPanelFooterLayout::performLayout() {
    setSize(compute(constraints(), ui::ChildLayoutHelper::layoutChild));
    if (auto* bar = childAt(HvPanelFooterSlot::bar)) setOffsetOf(*bar, {0, contain_ ? overhang_ : 0});
    if (auto* actions = childAt(HvPanelFooterSlot::actions)) setOffsetOf(*actions, {0, contain_ ? 0 : -overhang_});
}

double RenderHvPanelFooterLayout::computeMinIntrinsicWidth(double) {
    return minIntrinsicW(childAt(HvPanelFooterSlot::actions), actionsHeight());
}

double RenderHvPanelFooterLayout::computeMaxIntrinsicWidth(double) {
    return maxIntrinsicW(childAt(HvPanelFooterSlot::actions), actionsHeight());
}

double RenderHvPanelFooterLayout::computeMinIntrinsicHeight(double) {
    return ownHeight();
}

double RenderHvPanelFooterLayout::computeMaxIntrinsicHeight(double) {
    return ownHeight();
}

bool RenderHvPanelFooterLayout::hitTest(ui::BoxHitTestResult& result, ui::Offset position) {
    const ui::Size s = size();
    const ui::Rect area = contain_ ? ui::Rect::fromLTWH(0, 0, s.width, s.height)
                                   : ui::Rect::fromLTRB(0, -overhang_, s.width, s.height + overhang_);
    if (!area.contains(position)) return false;
    const bool hit = hitTestChildren(result, position) || s.contains(position);
    if (hit) result.add(ui::HitTestEntry(*this, position));
    return hit;
}

bool RenderHvPanelFooterLayout::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    for (auto slot : {HvPanelFooterSlot::actions, HvPanelFooterSlot::bar}) {
        ui::RenderBox* child = childAt(slot);
        if (child && hitChild(result, position, child, offsetOf(*child))) return true;
    }
    return false;
}

void RenderHvPanelFooterLayout::paint(ui::PaintingContext& context, ui::Offset offset) {
    for (auto slot : {HvPanelFooterSlot::bar, HvPanelFooterSlot::actions}) {
        if (ui::RenderBox* child = childAt(slot)) context.paintChild(*child, offset + offsetOf(*child));
    }
}

}  // namespace hv
