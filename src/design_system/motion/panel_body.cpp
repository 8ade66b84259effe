#include "src/design_system/motion/panel_body.h"

#include <map>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

std::map<std::string, double>& heights() {
    static std::map<std::string, double> map;
    return map;
}

class PlaceholderPainter final : public ui::CustomPainter {
public:
    PlaceholderPainter(LoadingPlaceholderShape shape, ui::Color color) : shape_(shape), color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        ui::Paint paint;
        paint.color = color_;
        if (shape_ == LoadingPlaceholderShape::frame) {
            paint.style = ui::PaintingStyle::stroke;
            paint.strokeWidth = 1;
            canvas.drawRect(ui::Rect::fromLTWH(0.5, 0.5, size.width - 1, size.height - 1), paint);
            return;
        }
        const double line = 10, gap = 14;
        const double fractions[] = {0.9, 0.7, 0.8, 0.55};
        int i = 0;
        for (double y = 0; y + line <= size.height; y += line + gap, ++i) {
            canvas.drawRect(ui::Rect::fromLTWH(0, y, size.width * fractions[i % 4], line), paint);
        }
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const PlaceholderPainter&>(old);
        return o.shape_ != shape_ || o.color_ != color_;
    }

private:
    LoadingPlaceholderShape shape_;
    ui::Color color_;
};

class PanelBodyState final : public ui::SingleTickerProviderStateMixin<PanelBody> {
public:
    void initState() override {
        const auto& p = view().props();
        fade_ = std::make_shared<ui::AnimationController>(ui::AnimationControllerOptions{
            .value = (p.entrance && p.enabled && !p.loading) ? 0.0 : 1.0,
            .duration = ui::milliseconds(220),
            .vsync = this});
        if (fade_->value() < 1) startFade();
    }
    void didUpdateView(const PanelBody& old) override {
        const auto& p = view().props();
        if (old.props().loading && !p.loading) {
            if (p.entrance && p.enabled) {
                fade_->setValue(0);
                startFade();
            } else {
                fade_->setValue(1);
            }
        }
    }
    void dispose() override {
        fade_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        ui::ViewPtr content;
        if (p.loading) {
            double height = p.placeholderHeight.value_or(132);
            if (p.heightKey) {
                if (auto h = PanelBody::rememberedHeight(*p.heightKey)) height = *h;
            }
            content = ui::make<ui::SizedBox>(
                {.height = height,
                 .child = ui::make<ui::CustomPaint>({.painter = std::make_shared<PlaceholderPainter>(
                                                         p.placeholder, HvColorScheme::of(context).cardHover)})});
        } else {
            content = ui::make<HvFadeTransition>({.opacity = fade_, .child = p.child});
            if (p.heightKey) rememberAfterLayout(*p.heightKey);
        }
        if (p.padding) content = ui::make<ui::Padding>({.padding = *p.padding, .child = content});
        return content;
    }

private:
    void startFade() {
        const bool reduced = ui::MediaQuery::maybeOf(context()) && ui::MediaQuery::maybeOf(context())->disableAnimations;
        if (reduced) {
            fade_->setValue(1);
            return;
        }
        (void)fade_->forward();
    }
    void rememberAfterLayout(const std::string& key) {
        ui::Scheduler::instance().addPostFrameCallback([this, key, token = alive_.token()](ui::Duration) {
            if (!token || !mounted()) return;
            if (auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject()); box && box->hasSize()) {
                heights()[key] = box->size().height;
            }
        });
    }

    std::shared_ptr<ui::AnimationController> fade_;
    ui::Liveness alive_{};
};

}  // namespace

std::unique_ptr<ui::StateBase> PanelBody::createState() const {
    return std::make_unique<PanelBodyState>();
}

std::optional<double> PanelBody::rememberedHeight(const std::string& key) {
    auto it = heights().find(key);
    if (it == heights().end()) return std::nullopt;
    return it->second;
}

void PanelBody::forgetHeights() {
    heights().clear();
}

ui::ViewPtr ShowcaseRule::build(ui::BuildContext&) const {
    return ui::make<ui::SizedBox>({.width = props_.width,
                                   .height = props_.height,
                                   .child = ui::make<ui::ColoredBox>({.color = props_.color})});
}

}  // namespace hv
