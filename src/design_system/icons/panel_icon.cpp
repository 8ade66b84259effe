#include "src/design_system/icons/panel_icon.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/icons/theme_icon.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/image.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/theme.h"

namespace hv {

PanelArtwork PanelArtwork::ofGlyph(ui::IconData glyph, std::string id) {
    PanelArtwork a;
    a.id = std::move(id);
    a.glyph = glyph;
    return a;
}

PanelArtwork PanelArtwork::nations() {
    PanelArtwork a;
    a.id = "nations";
    a.imageAsset = kNationalTeamPicture;
    return a;
}

ui::Rect panelArtworkRect(const PanelArtwork& artwork) {
    const ui::Rect& b = artwork.contentBounds;
    const double longer = std::max(b.width(), b.height());
    const double s = longer > 0 ? 14.0 / longer : 1.0;
    const double left = (14 - b.width() * s) / 2 - b.left * s;
    const double top = (14 - b.height() * s) / 2 - b.top * s;
    return ui::Rect::fromLTWH(left, top, artwork.viewBoxSize * s, artwork.viewBoxSize * s);
}

std::optional<ui::Color> HvPanelIconColor::maybeOf(ui::BuildContext& context) {
    const auto* scope = context.getInheritedViewOfExactType<HvPanelIconColor>();
    return scope ? scope->color() : std::nullopt;
}

ui::ViewPtr HvPanelIcon::build(ui::BuildContext& context) const {
    const PanelArtwork& art = props_.artwork;
    ui::ViewPtr content;
    if (!art.imageAsset) {
        const ui::Color color = HvPanelIconColor::maybeOf(context).value_or(HvColorScheme::of(context).textSecondary);
        content = ui::make<ui::Center>(
            {.child = art.glyph ? ui::make<HvIcon>({.icon = *art.glyph, .size = 14, .color = color}) : nullptr});
    } else {
        const ui::Rect rect = panelArtworkRect(art);
        ui::ViewPtr picture = ui::ImageView::asset(
            *art.imageAsset, {.errorBuilder = [](ui::BuildContext&, std::exception_ptr) {
                                  return ui::make<ui::SizedBox>({});
                              },
                              .excludeFromSemantics = true,
                              .fit = ui::BoxFit::contain});
        if (!art.isNations()) picture = ui::make<ThemeIcon>({.child = picture});
        content = ui::make<ui::Stack>(
            {.clipBehavior = ui::Clip::hardEdge,
             .children = {ui::Positioned::fromRect(rect, picture)}});
    }
    return ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .widthFactor = 1.0,
         .heightFactor = 1.0,
         .child = ui::make<ui::IgnorePointer>(
             {.child = ui::make<ui::ExcludeSemantics>(
                  {.child = ui::make<ui::SizedBox>(
                       {.width = 14,
                        .height = 14,
                        .child = ui::make<ui::ClipRect>({.child = content})})})})});
}

ui::ViewPtr HvTabImage::build(ui::BuildContext& context) const {
    const ui::IconThemeData theme = ui::IconTheme::of(context);
    const double s = theme.size.value_or(24);
    ui::Color color = theme.color.value_or(ui::Color::black());
    const double opacity = theme.opacity.value_or(1.0);
    if (opacity != 1.0) color = color.withAlpha(int(std::lround(color.alpha() * std::clamp(opacity, 0.0, 1.0))));
    const double outer = s + 2 * props_.bleed;
    ui::ViewPtr picture = ui::make<ui::ImageView>({.image = props_.image,
                                                   .excludeFromSemantics = true,
                                                   .width = outer,
                                                   .height = outer,
                                                   .color = color,
                                                   .colorBlendMode = ui::BlendMode::srcIn,
                                                   .fit = ui::BoxFit::contain});
    return ui::make<ui::SizedBox>(
        {.width = s,
         .height = s,
         .child = ui::make<ui::OverflowBox>({.maxWidth = outer, .maxHeight = outer, .child = picture})});
}

}  // namespace hv
