#include "src/design_system/hub/hub_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/hub/hub_tab_swipe.h"
#include "src/design_system/hub/scroll_offset_memory.h"
#include "src/design_system/hub/scroll_selection.h"
#include "src/design_system/painting/surface.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_position.h"

namespace hv {

namespace {

double snapExtent(double extent, double ratio) {
    if (!(ratio > 0) || !std::isfinite(extent)) return extent;
    return std::floor(extent * ratio + 0.5) / ratio;
}

class RenderSnappedExtent final : public ui::RenderProxyBox {
public:
    RenderSnappedExtent(ui::Axis axis, double ratio) : axis_(axis), ratio_(ratio) {}
    void set(ui::Axis axis, double ratio) {
        if (axis == axis_ && ratio == ratio_) return;
        axis_ = axis;
        ratio_ = ratio;
        markNeedsLayout();
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        if (!child()) return c.smallest();
        return snapped(c, child()->getDryLayout(c));
    }
    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        if (!child()) {
            setSize(c.smallest());
            return;
        }
        child()->layout(c, true);
        setSize(snapped(c, child()->size()));
    }

private:
    ui::Size snapped(const ui::BoxConstraints& c, ui::Size s) const {
        if (axis_ == ui::Axis::vertical) s.height = snapExtent(s.height, ratio_);
        else s.width = snapExtent(s.width, ratio_);
        return c.constrain(s);
    }
    ui::Axis axis_;
    double ratio_;
};

class HubScrollViewState final : public ui::State<HubScrollView> {
public:
    void initState() override { listen(); }

    void didChangeDependencies() override {
        const auto* media = ui::MediaQuery::maybeOf(context());
        reduceMotion_ = media && media->disableAnimations;
        attachToHub();
    }

    void didUpdateView(const HubScrollView& old) override {
        if (old.props().controller != view().props().controller) {
            ui::runAndClear(removeListener_);
            listen();
        }
        if (old.props().scrollDirection != view().props().scrollDirection) attachToHub();
    }

    void dispose() override {
        alive_.kill();
        ui::runAndClear(unregister_);
        ui::runAndClear(removeListener_);
        if (own_) own_->dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool vertical = p.scrollDirection == ui::Axis::vertical;
        ui::EdgeInsets padding = p.padding.value_or(ui::EdgeInsets{});
        if (vertical && hub_) padding.top += hub_->topInset;

        bool scrollbars = vertical;
        if (p.scrollbars) scrollbars = *p.scrollbars;
        else if (vertical) {
            if (const auto* prefs = HvInteractionPreferences::maybeOf(context)) scrollbars = prefs->flags().scrollbars;
            else scrollbars = !isNarrowWindow(context);
        }

        const ui::ScrollBehaviorPtr ambient = ui::ScrollConfiguration::of(context);
        const auto* media = ui::MediaQuery::maybeOf(context);
        const double ratio = media ? media->devicePixelRatio : 1.0;
        ui::ViewPtr content = ui::make<HvSnappedLayer>(
            {.child = ui::make<ui::ScrollConfiguration>({.behavior = ambient, .child = p.child})});
        const auto controller = this->controller();
        ui::ViewPtr scroll = ui::make<HvScrollSelection>({.builder = [p, padding, controller, ratio,
                                                                      content](const HvSelectionWrap& wrap) {
            return ui::make<ui::SingleChildScrollView>(
                {.scrollDirection = p.scrollDirection,
                 .padding = ui::EdgeInsetsGeometry(padding),
                 .physics = p.physics,
                 .controller = controller,
                 .child = ui::make<SnappedExtent>(
                     {.axis = p.scrollDirection, .devicePixelRatio = ratio, .child = wrap(content)}),
                 .clipBehavior = p.clipBehavior,
                 .keyboardDismissBehavior = p.keyboardDismissBehavior});
        }});
        scroll = ui::make<ScrollOffsetMemory>(
            {.child = scroll, .enabled = vertical, .onRestored = [this, token = alive_.token()] {
                 if (token) onScroll();
             }});
        return ui::make<ui::ScrollConfiguration>(
            {.behavior = scrollbars ? ambient : ambient->copyWith({.scrollbars = false}), .child = scroll});
    }

private:
    const std::shared_ptr<ui::ScrollController>& controller() {
        if (view().props().controller) return view().props().controller;
        if (!own_) own_ = std::make_shared<ui::ScrollController>();
        return own_;
    }

    void listen() {
        removeListener_ = controller()->addListener([this, token = alive_.token()] {
            if (token) onScroll();
        });
    }

    void attachToHub() {
        const bool horizontal = view().props().scrollDirection == ui::Axis::horizontal;
        const HubScrollData* data =
            horizontal || HubTabPreviewScope::isAbove(context()) ? nullptr : HubScroll::maybeOf(context());
        if (data && hub_ && data->registerController == hub_->registerController && unregister_) {
            hub_ = *data;
            return;
        }
        ui::runAndClear(unregister_);
        hub_ = data ? std::optional<HubScrollData>(*data) : std::nullopt;
        if (hub_ && hub_->registerController) {
            auto c = std::make_shared<HubScrollController>(HubScrollController{
                .scrollToTop = [this, token = alive_.token()](bool animate) {
                    if (token) scrollTo(0, animate, false);
                },
                .scrollToAtLeast = [this, token = alive_.token()](double offset, bool animate) {
                    if (token) scrollTo(offset, animate, true);
                }});
            unregister_ = (*hub_->registerController)(c);
        }
    }

    void onScroll() {
        if (!hub_ || !hub_->reportScroll || view().props().scrollDirection == ui::Axis::horizontal) return;
        const auto* position = controller()->singlePosition();
        if (!position || !position->hasPixels()) return;
        (*hub_->reportScroll)(position->pixels());
    }

    void scrollTo(double offset, bool animate, bool atLeast) {
        auto* position = controller()->singlePosition();
        if (!position || !position->hasPixels() || !position->hasContentDimensions()) return;
        double target = 0;
        if (atLeast) {
            if (position->pixels() >= offset) return;
            target = std::clamp(offset, 0.0, std::max(position->maxScrollExtent(), 0.0));
        }
        if (animate && !reduceMotion_) {
            position->animateTo(target, ui::milliseconds(300), ui::Curves::easeInOut).ignore();
        } else {
            position->jumpTo(target);
        }
    }

    std::shared_ptr<ui::ScrollController> own_;
    std::optional<HubScrollData> hub_;
    ui::Remover unregister_;
    ui::Remover removeListener_;
    bool reduceMotion_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HubScrollView::createState() const { return std::make_unique<HubScrollViewState>(); }

ui::ViewPtr HubScrollView::centered(ui::ViewPtr child, double maxWidth, ui::Key key) {
    return ui::make<HubScrollView>(
        {.child = ui::make<ui::Align>(
             {.alignment = ui::Alignment::topCenter(),
              .child = ui::make<ui::ConstrainedBox>(
                  {.constraints = ui::BoxConstraints{0, maxWidth, 0, ui::kInfinity},
                   .child = ui::make<ui::Padding>(
                       {.padding = ui::EdgeInsets::fromLTRB(16, 16, 16, 48), .child = std::move(child)})})}),
         .key = std::move(key)});
}

std::shared_ptr<ui::RenderObject> SnappedExtent::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderSnappedExtent>(props_.axis, props_.devicePixelRatio);
}

void SnappedExtent::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    static_cast<RenderSnappedExtent&>(ro).set(props_.axis, props_.devicePixelRatio);
}

}  // namespace hv
