#pragma once
// HvArtIcon: shows one HvArt at a size. Its colours: a tint of the ambient icon colour when it follows
// the icon theme; else its explicit HvArtColors; else a tint of its colour; else as authored.
//
//   ui::make<HvArtIcon>({.art = HvArt::coin, .size = 20, .color = HvColors::orange});

#include <optional>

#include "src/design_system/art/hv_art.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvArtIconProps {
    HvArt art = HvArt::check;
    std::optional<double> size = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    // Fill the incoming constraints.
    bool expand = false;
    // Tint with the ambient icon colour.
    bool followIconColor = false;
    std::optional<HvArtColors> colors = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    ui::Key key = {};
};

class HvArtIcon final : public ui::StatelessView {
public:
    using Props = HvArtIconProps;
    explicit HvArtIcon(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

    // The size the icon asks for, given the ambient icon size.
    ui::Size preferredSize(double iconThemeSize) const;
    // The colours it draws with, given the ambient icon colour.
    HvArtColors resolveColors(ui::Color iconThemeColor) const;

private:
    Props props_;
};

}  // namespace hv
