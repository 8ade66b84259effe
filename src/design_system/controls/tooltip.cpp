#include "src/design_system/controls/tooltip.h"

#include "src/design_system/controls/render_tooltip_layout.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/slotted.h"
#include "toolkit/views/text.h"

namespace hv {

namespace {

class TooltipLayout final : public ui::SlottedMultiChildRenderObjectView {
public:
    TooltipLayout(ui::ViewPtr anchor, ui::ViewPtr tooltip) : anchor_(std::move(anchor)), tooltip_(std::move(tooltip)) {}
    int slotCount() const override { return 2; }
    ui::ViewPtr childForSlot(int slot) const override { return slot == 0 ? anchor_ : tooltip_; }
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderHvTooltipLayout>();
    }

private:
    ui::ViewPtr anchor_;
    ui::ViewPtr tooltip_;
};

class HvTooltipRegistryScope final : public ui::InheritedView {
public:
    HvTooltipRegistryScope(std::shared_ptr<HvTooltipRegistry> registry, ui::ViewPtr child)
        : InheritedView(ui::Key{}, std::move(child)), registry_(std::move(registry)) {}
    const std::shared_ptr<HvTooltipRegistry>& registry() const { return registry_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const HvTooltipRegistryScope&>(oldView).registry_ != registry_;
    }

private:
    std::shared_ptr<HvTooltipRegistry> registry_;
};

class TooltipScopeState final : public ui::State<HvTooltipScope> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        return std::make_shared<HvTooltipRegistryScope>(registry_, view().props().child);
    }

private:
    std::shared_ptr<HvTooltipRegistry> registry_ = std::make_shared<HvTooltipRegistry>();
};

class TooltipState final : public ui::State<HvTooltip> {
public:
    void initState() override {
        hide_ = std::make_shared<HvTooltipRegistry::Hide>([this] { show(false, false); });
        listen();
    }
    void didChangeDependencies() override {
        auto registry = HvTooltipRegistry::of(context());
        if (registry != registry_ && registry_) registry_->hidden(hide_);
        registry_ = std::move(registry);
    }
    void didUpdateView(const HvTooltip& old) override {
        if (old.props().controller != view().props().controller) listen();
    }
    void dispose() override {
        if (removeListener_) removeListener_();
        timer_.cancel();
        alive_.kill();
        if (registry_) registry_->hidden(hide_);
        hide_.reset();
    }
    bool showing() const { return showing_; }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        ui::ViewPtr tip;
        if (showing_) {
            tip = ui::make<ui::IgnorePointer>({.child = ui::make<ui::Builder>(
                                                   {.builder = [p](ui::BuildContext& c) { return frame(c, p); }})});
        }
        return ui::make<ui::MouseRegion>({
            .onEnter = [this](const ui::PointerEnterEvent&) { arm(); },
            .onExit = [this](const ui::PointerExitEvent&) { dismiss(); },
            .child = std::make_shared<const TooltipLayout>(p.child, tip),
        });
    }

private:
    static ui::ViewPtr frame(ui::BuildContext& context, const HvTooltipProps& p) {
        const HvColorScheme scheme = HvColorScheme::of(context);
        ui::ViewPtr content = p.contentBuilder
                                  ? p.contentBuilder(context)
                                  : ui::make<ui::Text>({.data = p.message.value_or(""),
                                                        .style = ui::TextStyle{.color = scheme.textPrimary,
                                                                               .fontFamily = "RedHatDisplay",
                                                                               .fontSize = 12}});
        return ui::make<HvSurface>({.shape = CutCornerBorder::make({.side = {.color = scheme.border, .width = 1}, .cut = 4}),
                                    .color = scheme.card,
                                    .padding = ui::EdgeInsets::symmetric(8, 6),
                                    .child = content});
    }
    void listen() {
        if (removeListener_) removeListener_();
        removeListener_ = nullptr;
        if (auto c = view().props().controller) {
            removeListener_ = c->addListener([this, token = alive_.token()] {
                if (token && mounted()) show(view().props().controller->showing());
            });
        }
    }
    void arm() {
        timer_.cancel();
        timer_ = ui::startTimer(view().props().delay, [this, token = alive_.token()] {
            if (!token || !mounted()) return;
            const auto& enabled = view().props().enabled;
            if (!enabled || enabled()) show(true);
        });
    }
    void dismiss() {
        timer_.cancel();
        show(false);
    }
    // `tell`: the registry hears of it (false when the registry itself hides this one).
    void show(bool on, bool tell = true) {
        if (showing_ == on) return;
        if (tell && registry_) {
            if (on) {
                registry_->showing(hide_);
            } else {
                registry_->hidden(hide_);
            }
        }
        setState([&] { showing_ = on; });
    }
    std::shared_ptr<HvTooltipRegistry> registry_;
    std::shared_ptr<HvTooltipRegistry::Hide> hide_;

    bool showing_ = false;
    ui::Timer timer_{};
    ui::Remover removeListener_ = nullptr;
    ui::Liveness alive_{};
};

}  // namespace

const std::shared_ptr<HvTooltipRegistry>& HvTooltipRegistry::fallback() {
    static const auto registry = std::make_shared<HvTooltipRegistry>();
    return registry;
}

std::shared_ptr<HvTooltipRegistry> HvTooltipRegistry::of(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvTooltipRegistryScope>();
    return scope ? scope->registry() : fallback();
}

void HvTooltipRegistry::showing(const std::shared_ptr<Hide>& hide) {
    auto previous = current_.lock();
    current_ = hide;
    if (previous && previous != hide) (*previous)();
}

void HvTooltipRegistry::hidden(const std::shared_ptr<Hide>& hide) {
    if (current_.lock() == hide) current_.reset();
}

void HvTooltipRegistry::dismissCurrent() {
    auto current = current_.lock();
    current_.reset();
    if (current) (*current)();
}

void dismissActiveTooltip(ui::BuildContext& context) { HvTooltipRegistry::of(context)->dismissCurrent(); }

std::unique_ptr<ui::StateBase> HvTooltipScope::createState() const {
    return std::make_unique<TooltipScopeState>();
}

std::unique_ptr<ui::StateBase> HvTooltip::createState() const {
    return std::make_unique<TooltipState>();
}

ui::Size RenderHvTooltipLayout::computeDryLayout(const ui::BoxConstraints& constraints) {
    ui::RenderBox* anchor = childAt(HvTooltipSlot::anchor);
    return anchor ? anchor->getDryLayout(constraints) : constraints.smallest();
}

void RenderHvTooltipLayout::performLayout() {
    ui::RenderBox* anchor = childAt(HvTooltipSlot::anchor);
    ui::Size size = constraints().smallest();
    if (anchor) {
        anchor->layout(constraints(), true);
        setOffsetOf(*anchor, {});
        size = anchor->size();
    }
    setSize(size);
    if (ui::RenderBox* tip = childAt(HvTooltipSlot::tooltip)) {
        tip->layout(ui::BoxConstraints{}, true);
        setOffsetOf(*tip, {(size.width - tip->size().width) / 2, size.height + 6});
    }
}

double RenderHvTooltipLayout::computeMinIntrinsicWidth(double h) {
    auto* a = childAt(HvTooltipSlot::anchor);
    return a ? a->getMinIntrinsicWidth(h) : 0;
}
double RenderHvTooltipLayout::computeMaxIntrinsicWidth(double h) {
    auto* a = childAt(HvTooltipSlot::anchor);
    return a ? a->getMaxIntrinsicWidth(h) : 0;
}
double RenderHvTooltipLayout::computeMinIntrinsicHeight(double w) {
    auto* a = childAt(HvTooltipSlot::anchor);
    return a ? a->getMinIntrinsicHeight(w) : 0;
}
double RenderHvTooltipLayout::computeMaxIntrinsicHeight(double w) {
    auto* a = childAt(HvTooltipSlot::anchor);
    return a ? a->getMaxIntrinsicHeight(w) : 0;
}

bool RenderHvTooltipLayout::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    ui::RenderBox* anchor = childAt(HvTooltipSlot::anchor);
    if (!anchor) return false;
    return result.addWithPaintOffset(offsetOf(*anchor), position, [anchor](ui::BoxHitTestResult& r, ui::Offset p) {
        return anchor->hitTest(r, p);
    });
}

void RenderHvTooltipLayout::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (ui::RenderBox* anchor = childAt(HvTooltipSlot::anchor)) context.paintChild(*anchor, offset + offsetOf(*anchor));
    if (ui::RenderBox* tip = childAt(HvTooltipSlot::tooltip)) context.paintChild(*tip, offset + offsetOf(*tip));
}

}  // namespace hv
