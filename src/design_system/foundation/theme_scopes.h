#pragma once
// Views that re-theme a subtree:
// - SiteThemeScope: publishes a site theme's palette and its colour scheme (the shell's theme host
//   places it above everything);
// - HvPageSurface: brings a subtree back to the theme's own page palette;
// - DarkArtwork: paints artwork with the artwork palette (the dark palette in the light theme, the
//   themed artwork palettes in gray and beige), also for theme-aware colour constants;
// - ArtworkTokenScope: runs the mounting, updates and painting of its child with the artwork token
//   table active;
// - UiScaleRoot: marks the root of a UI-scaled subtree for the UI-scale geometry functions.
//
//   ui::make<SiteThemeScope>({.theme = SiteTheme::light, .child = app});
//   ui::make<DarkArtwork>({.child = trophy});

#include <optional>

#include "src/design_system/foundation/site_palette.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

struct SiteThemeScopeProps {
    SiteTheme theme = SiteTheme::dark;
    ui::ViewPtr child = nullptr;
    // The page palette; absent: the theme's built-in palette.
    std::optional<HvPalette> palette = std::nullopt;
    std::optional<HvPalette> artwork = std::nullopt;
    SiteThemeDefinitionPtr definitionOverride = nullptr;
    ui::Key key = {};
};

class SiteThemeScope final : public ui::StatelessView {
public:
    using Props = SiteThemeScopeProps;
    explicit SiteThemeScope(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvPageSurfaceProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPageSurface final : public ui::StatelessView {
public:
    using Props = HvPageSurfaceProps;
    explicit HvPageSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct DarkArtworkProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class DarkArtwork final : public ui::StatelessView {
public:
    using Props = DarkArtworkProps;
    explicit DarkArtwork(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct ArtworkTokenScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ArtworkTokenScope final : public ui::SingleChildRenderObjectView {
public:
    using Props = ArtworkTokenScopeProps;
    explicit ArtworkTokenScope(Props p) : SingleChildRenderObjectView(p.key, p.child) {}
    std::unique_ptr<ui::Element> createElement() const override;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

// Paints its child with the artwork token table active.
class RenderArtworkTokens final : public ui::RenderProxyBox {
public:
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
};

struct UiScaleRootProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class UiScaleRoot final : public ui::SingleChildRenderObjectView {
public:
    using Props = UiScaleRootProps;
    explicit UiScaleRoot(Props p) : SingleChildRenderObjectView(p.key, p.child) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

// A pass-through box marking the root of a UI-scaled subtree.
class UiScaleRootBox final : public ui::RenderProxyBox {};

// The nearest UiScaleRootBox at or above `object`, or null.
UiScaleRootBox* findUiScaleRoot(ui::RenderObject& object);

}  // namespace hv
