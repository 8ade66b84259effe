#include "src/design_system/foundation/theme_scopes.h"

#include "src/theme/colors.h"
#include "toolkit/views/theme.h"

namespace hv {

ui::ViewPtr SiteThemeScope::build(ui::BuildContext& context) const {
    const ui::ThemeData& enclosing = ui::Theme::of(context);
    HvSitePalette site = HvSitePalette::forTheme(props_.theme);
    const HvPalette page = props_.palette.value_or(site.palette);
    site = site.copyWith(page, props_.artwork,
                         props_.definitionOverride ? std::optional(props_.definitionOverride) : std::nullopt);
    return ui::make<ui::Theme>({.data = applySitePalette(enclosing, site, page), .child = props_.child});
}

ui::ViewPtr HvPageSurface::build(ui::BuildContext& context) const {
    const HvSitePalette& site = HvSitePalette::of(context);
    const HvPalette& own = site.definition().palette;
    if (site.palette == own) return props_.child;
    return ui::make<ui::Theme>({.data = applySitePalette(ui::Theme::of(context), site, own), .child = props_.child});
}

ui::ViewPtr DarkArtwork::build(ui::BuildContext& context) const {
    const ui::ThemeData& theme = ui::Theme::of(context);
    const HvSitePalette* site = theme.extension<HvSitePalette>();
    if (!site || site->palette == site->artwork) return props_.child;
    return ui::make<ui::Theme>({.data = applySitePalette(theme, *site, site->artwork),
                                .child = ui::make<ArtworkTokenScope>({.child = props_.child})});
}

namespace {

// Mounts and updates its child with the artwork token table active.
class ArtworkTokenElement final : public ui::SingleChildRenderObjectElement {
public:
    void mount(ui::Element* parent, ui::Slot slot) override {
        HvThemeTokens::withArt([&] { ui::SingleChildRenderObjectElement::mount(parent, slot); });
    }
    void update(const ui::ViewPtr& newView) override {
        HvThemeTokens::withArt([&] { ui::SingleChildRenderObjectElement::update(newView); });
    }
};

}  // namespace

std::unique_ptr<ui::Element> ArtworkTokenScope::createElement() const {
    return std::make_unique<ArtworkTokenElement>();
}

std::shared_ptr<ui::RenderObject> ArtworkTokenScope::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderArtworkTokens>();
}

void RenderArtworkTokens::paint(ui::PaintingContext& context, ui::Offset offset) {
    HvThemeTokens::withArt([&] { ui::RenderProxyBox::paint(context, offset); });
}

std::shared_ptr<ui::RenderObject> UiScaleRoot::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<UiScaleRootBox>();
}

UiScaleRootBox* findUiScaleRoot(ui::RenderObject& object) {
    for (ui::RenderObject* o = &object; o; o = o->parent()) {
        if (auto* root = dynamic_cast<UiScaleRootBox*>(o)) return root;
    }
    return nullptr;
}

}  // namespace hv
