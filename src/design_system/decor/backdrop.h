#pragma once
// The backdrop behind every page.
// - AppBackdrop: the window in the scheme's background, the window-anchored hexagon field over all of
//   it, and in light site themes two soft corner washes of the theme's wash colour, behind `child`.
// - WindowAnchoredBackdrop: a box showing the part of one window-sized hexagon field that lies under it,
//   wherever it sits, so several boxes show one seamless field. This renderer has no fragment programs,
//   so the field is the static one: the ground, the tint at 30 % and the tile edges at 28 %, all at the
//   backdrop's strength (a flat fill and the edges on the low performance tier).
// - ThemeWash: a soft glow of the wash colour from the top edge, in light site themes only.
//
//   ui::make<AppBackdrop>({.intensity = 0.8, .child = pages});

#include "src/theme/site_theme.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/view.h"

namespace hv {

// The definition's wash colour (each channel modulo 256) with an alpha of 0..1.
ui::Color themeWashColor(const SiteThemeDefinition& definition, double alpha);

struct WindowAnchoredBackdropProps {
    double intensity = 0.8;
    ui::Key key = {};
};

class WindowAnchoredBackdrop final : public ui::StatelessView {
public:
    using Props = WindowAnchoredBackdropProps;
    explicit WindowAnchoredBackdrop(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct AppBackdropProps {
    double intensity = 0.8;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class AppBackdrop final : public ui::StatefulView {
public:
    using Props = AppBackdropProps;
    explicit AppBackdrop(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct ThemeWashProps {
    ui::Key key = {};
};

class ThemeWash final : public ui::StatelessView {
public:
    using Props = ThemeWashProps;
    explicit ThemeWash(Props p = {}) : StatelessView(p.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

}  // namespace hv
