#include "src/design_system/decor/hub_header_backdrop.h"

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/image.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"

#include <cmath>

namespace hv {

HubWashFills hubWashFills(bool narrow, bool strong, bool accent) {
    HubWashFills fills;
    if (strong) {
        fills.horizontal = {{0, 0.96}, {0.5, 0.76}, {1, 0.08}};
    } else if (narrow) {
        fills.horizontal = {{0, 0.9}, {0.5, 0.5}, {1, 0.76}};
    } else {
        fills.horizontal = {{0, 0.84}, {0.5, 0.4}, {1, 0.66}};
    }
    fills.vertical = {{0, 0.08}, {0.54, 0.04}, {1, strong ? 0.16 : narrow ? 0.56 : 0.42}};
    if (accent) fills.accent = {{0, 0}, {0.65, 0.025}, {1, 0.2}};
    return fills;
}

namespace {

class HubWashPainter final : public ui::CustomPainter {
public:
    HubWashPainter(ui::Color base, bool narrow, std::optional<ui::Color> accent, bool strong)
        : base_(base), narrow_(narrow), accent_(accent), strong_(strong) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        const ui::Rect rect = ui::Rect::fromLTWH(0, 0, size.width, size.height);
        const HubWashFills fills = hubWashFills(narrow_, strong_, accent_.has_value());
        auto fill = [&](const std::vector<HubWashStop>& stops, ui::Color color, double alphaScale, bool vertical) {
            std::vector<ui::Color> colors;
            std::vector<double> positions;
            for (const HubWashStop& s : stops) {
                colors.push_back(color.withOpacity(s.alpha * alphaScale));
                positions.push_back(s.position);
            }
            ui::Paint paint;
            paint.shader = ui::LinearGradient::make({.begin = vertical ? ui::Alignment::topCenter() : ui::Alignment::centerLeft(),
                                                     .end = vertical ? ui::Alignment::bottomCenter() : ui::Alignment::centerRight(),
                                                     .colors = std::move(colors),
                                                     .stops = std::move(positions)})
                               ->createShader(rect);
            canvas.drawRect(rect, paint);
        };
        fill(fills.horizontal, base_, 1, false);
        fill(fills.vertical, base_, 1, true);
        if (accent_) fill(fills.accent, *accent_, accent_->a(), false);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const HubWashPainter&>(old);
        return !(o.base_ == base_) || o.narrow_ != narrow_ || o.strong_ != strong_ || o.accent_ != accent_;
    }

private:
    ui::Color base_;
    bool narrow_;
    std::optional<ui::Color> accent_;
    bool strong_;
};

}  // namespace

ui::ViewPtr HubHeaderBackdrop::build(ui::BuildContext& context) const {
    const bool light = siteBaseOf(context) == SiteBase::light;
    const bool classic = isClassicInterface(context);
    const HvPalette& palette = HvSitePalette::of(context).palette;
    if (classic && !(props_.prominent && props_.image)) {
        return ui::make<ui::IgnorePointer>(
            {.child = ui::make<ui::DecoratedBox>(
                 {.decoration = ui::BoxDecoration::make(
                      {.color = hasLightBackground(context) ? ui::Color(0xFFFFFFFF) : ui::Color(0xFF20242C),
                       .border = ui::Border::only(ui::BorderSide{.color = palette[HvToken::orange], .width = 3})}),
                  .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = ui::kInfinity})})});
    }
    std::vector<ui::ViewPtr> layers;
    if (props_.image) {
        layers.push_back(ui::Positioned::fill(ui::make<ui::ExcludeSemantics>(
            {.child = ui::make<ui::ImageView>({.image = props_.image,
                                               .opacity = light && !props_.prominent ? 0.055 : 0.82,
                                               .fit = props_.fit,
                                               .alignment = props_.alignment,
                                               .gaplessPlayback = true})})));
    }
    if (props_.art) {
        auto art = ui::make<ui::ExcludeSemantics>(
            {.child = ui::make<ui::ImageView>({.image = props_.art, .opacity = 0.08, .fit = ui::BoxFit::fill})});
        layers.push_back(ui::Positioned::fill(ui::make<ui::LayoutBuilder>(
            {.builder = [art](ui::BuildContext&, const ui::BoxConstraints& c) -> ui::ViewPtr {
                const double w = std::isfinite(c.maxWidth) ? c.maxWidth : 0;
                return ui::make<ui::Stack>(
                    {.clipBehavior = ui::Clip::none,
                     .children = {ui::Positioned::fromRect(ui::Rect::fromLTWH(0.18 * w, -70, 0.62 * w, 230), art)}});
            }})));
    }
    const HvColorScheme scheme = HvColorScheme::of(context);
    layers.push_back(ui::Positioned::fill(ui::make<ui::CustomPaint>(
        {.painter = std::make_shared<HubWashPainter>(scheme.panel, props_.narrow,
                                                     light ? std::optional<ui::Color>(palette[HvToken::orange]) : std::nullopt,
                                                     props_.prominent && props_.image != nullptr)})));
    return ui::make<ui::IgnorePointer>(
        {.child = ui::make<ui::ClipRect>({.child = ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = std::move(layers)})})});
}

}  // namespace hv
