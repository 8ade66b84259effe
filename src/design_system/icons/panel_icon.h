#pragma once
// The 14 x 14 icon of panel headers (HvPanelIcon): a glyph, or a picture placed so that its drawn
// content fills the box along its longer side (panelArtworkRect), recoloured for the site theme
// (ThemeIcon) except for the national-team picture. HvPanelIconColor gives the glyph colour of the
// panel icons below it. HvTabImage is a picture used like an icon glyph in tab bars.
//
//   ui::make<HvPanelIcon>({.artwork = PanelArtwork::glyph(ui::icon(ui::Ionicon::people))});

#include <optional>
#include <string>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct PanelArtwork {
    std::string id{};
    std::optional<ui::IconData> glyph = std::nullopt;
    // The picture asset, when the artwork has one.
    std::optional<std::string> imageAsset = std::nullopt;
    // The square view box of the picture (logical units) and the bounds of its drawn content in it.
    double viewBoxSize = 24;
    ui::Rect contentBounds = ui::Rect::fromLTWH(0, 0, 24, 24);

    static PanelArtwork ofGlyph(ui::IconData glyph, std::string id = {});
    // The national-team artwork: its own sidebar picture, never recoloured.
    static PanelArtwork nations();
    bool isNations() const { return id == "nations"; }
    bool operator==(const PanelArtwork&) const = default;
};

// Relative to the assets folder.
inline constexpr const char* kNationalTeamPicture = "rn/images/sidebar/national-team.png";

// The rectangle in the 14 x 14 box at which the artwork's whole view box is drawn: the content scaled to
// 14 along its longer side and centred along the other.
ui::Rect panelArtworkRect(const PanelArtwork& artwork);

struct HvPanelIconColorProps {
    std::optional<ui::Color> color = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelIconColor final : public ui::InheritedView {
public:
    using Props = HvPanelIconColorProps;
    explicit HvPanelIconColor(Props p) : InheritedView(p.key, p.child), color_(p.color) {}
    const std::optional<ui::Color>& color() const { return color_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const HvPanelIconColor&>(oldView).color_ != color_;
    }
    // The nearest colour, without a dependency.
    static std::optional<ui::Color> maybeOf(ui::BuildContext& context);

private:
    std::optional<ui::Color> color_;
};

struct HvPanelIconProps {
    PanelArtwork artwork{};
    ui::Key key = {};
};

class HvPanelIcon final : public ui::StatelessView {
public:
    using Props = HvPanelIconProps;
    explicit HvPanelIcon(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvTabImageProps {
    ui::ImageProviderPtr image = nullptr;
    // How far the picture reaches past each edge of the icon box.
    double bleed = 0;
    ui::Key key = {};
};

class HvTabImage final : public ui::StatelessView {
public:
    using Props = HvTabImageProps;
    explicit HvTabImage(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
