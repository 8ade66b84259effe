#pragma once
// The colours content is drawn on, and readable foregrounds on them.
//
// HvSurfaceColors publishes the opaque blends of a surface's fills over what it sits on, for one page
// palette (HvSurface places it). themeSurfaceColors answers the published colours when they belong to
// the context's palette, else the palette's six surface colours; readableOnSurfaces adjusts a colour
// until it reaches a contrast of 4.5 on every one of them.
//
//   ui::Color label = readableOnSurfaces(context, scheme.accent);
//   ui::Color onFill = readableOnSurfaces(context, ink, fill);   // ink on `fill` over the surfaces

#include <optional>
#include <vector>

#include "src/theme/hv_palette.h"
#include "src/theme/theme_color_pair.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvSurfaceColorsProps {
    HvPalette palette{};
    std::vector<ui::Color> colors{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvSurfaceColors final : public ui::InheritedView {
public:
    using Props = HvSurfaceColorsProps;
    explicit HvSurfaceColors(Props p)
        : InheritedView(p.key, p.child), palette_(p.palette), colors_(std::move(p.colors)) {}
    const HvPalette& palette() const { return palette_; }
    const std::vector<ui::Color>& colors() const { return colors_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

    // The nearest published colours when they were published for `palette`, else none.
    static std::optional<std::vector<ui::Color>> maybeOf(ui::BuildContext& context, const HvPalette& palette);

private:
    HvPalette palette_;
    std::vector<ui::Color> colors_;
};

// The classic interface's panel fill: #20242C on dark themes, white on light ones.
inline constexpr HvThemeColorPair kClassicPanelFill{ui::Color(0xFF20242C), ui::Color(0xFFFFFFFF)};
// The classic header and band fill: #343A44 dark, #DDDDDD light.
inline constexpr HvThemeColorPair kClassicHeaderFill{ui::Color(0xFF343A44), ui::Color(0xFFDDDDDD)};
// The classic frame line: #4A515C dark, #C4C4C4 light.
inline constexpr HvThemeColorPair kClassicFrameLine{ui::Color(0xFF4A515C), ui::Color(0xFFC4C4C4)};

// The colours content may sit on: those the nearest surface published for the context's palette, else
// the palette's bg, bgPanel, bgCard, bgInput, bgExpanded and bgSidebar, and in the classic interface
// also its three fills (panel, header, frame line) for the site's base.
std::vector<ui::Color> themeSurfaceColors(ui::BuildContext& context);

// `color` made readable (contrast 4.5) on every surface colour; with `background`, on `background`
// composited over each surface.
ui::Color readableOnSurfaces(ui::BuildContext& context, ui::Color color,
                             std::optional<ui::Color> background = std::nullopt);

// Whether the page palette's background is light (luminance above 0.18).
bool hasLightBackground(ui::BuildContext& context);

// A light/dark pair resolved for the context (its light colour on a light page background).
ui::Color resolvePair(ui::BuildContext& context, const HvThemeColorPair& pair);

}  // namespace hv
