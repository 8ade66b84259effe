#include "src/design_system/motion/hover_lamp.h"

#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

void HoverLamp::acquire() {
    if (disposed_) return;
    if (count_++ == 0) animateTo(timing_.on, timing_.curve, 1.0);
}

void HoverLamp::release() {
    if (disposed_ || count_ <= 0) return;
    if (--count_ == 0) animateTo(timing_.off, timing_.curve, 0.0);
}

void HoverLamp::reset() {
    count_ = 0;
    ++epoch_;
    jumpTo(0);
}

void HoverLamp::disposeLamp() {
    if (disposed_) return;
    disposed_ = true;
    dispose();
}

namespace {

class HoverLampRegionState final : public ui::State<HoverLampRegion> {
public:
    void didChangeDependencies() override {
        disableAnimations_ = animationsDisabledOf(context());
        if (auto& lamp = view().props().lamp) lamp->setInstant(disableAnimations_);
    }
    void didUpdateView(const HoverLampRegion& oldView) override {
        if (oldView.props().lamp == view().props().lamp) return;
        giveBack(oldView.props().lamp);
        if (auto& lamp = view().props().lamp) {
            lamp->setInstant(disableAnimations_);
            if (hovered_) take();
        }
    }
    void dispose() override { giveBack(view().props().lamp); }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::MouseRegion>({.onEnter =
                                              [this](const ui::PointerEnterEvent&) {
                                                  hovered_ = true;
                                                  take();
                                              },
                                          .onExit =
                                              [this](const ui::PointerExitEvent&) {
                                                  hovered_ = false;
                                                  giveBack(view().props().lamp);
                                              },
                                          .onHover =
                                              [this](const ui::PointerHoverEvent&) {
                                                  hovered_ = true;
                                                  take();
                                              },
                                          .opaque = false,
                                          .child = view().props().child});
    }

private:
    void take() {
        const auto& lamp = view().props().lamp;
        if (!lamp || heldEpoch_ == lamp->epoch()) return;
        lamp->acquire();
        heldEpoch_ = lamp->epoch();
    }
    void giveBack(const std::shared_ptr<HoverLamp>& lamp) {
        if (lamp && heldEpoch_ == lamp->epoch()) lamp->release();
        heldEpoch_.reset();
    }

    bool hovered_ = false;
    std::optional<int> heldEpoch_;
    bool disableAnimations_ = false;
};

class HvHoverLampState final : public ui::TickerProviderStateMixin<HvHoverLamp> {
public:
    void didUpdateView(const HvHoverLamp&) override {
        if (own_) own_->setTiming(view().props().timing);
    }
    void dispose() override {
        if (own_) own_->disposeLamp();
        TickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        std::shared_ptr<HoverLamp> lamp = p.lamp;
        if (!lamp) {
            if (!own_) own_ = std::make_shared<HoverLamp>(*this, p.timing);
            lamp = own_;
        }
        ui::ViewPtr content = p.builder ? p.builder(context, *lamp, p.child) : p.child;
        return ui::make<HoverLampRegion>({.lamp = lamp, .child = content ? content : ui::SizedBox::shrink()});
    }

private:
    std::shared_ptr<HoverLamp> own_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HoverLampRegion::createState() const { return std::make_unique<HoverLampRegionState>(); }

std::unique_ptr<ui::StateBase> HvHoverLamp::createState() const { return std::make_unique<HvHoverLampState>(); }

}  // namespace hv
