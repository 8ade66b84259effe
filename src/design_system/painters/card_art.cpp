#include "src/design_system/painters/card_art.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/art/art_path.h"

namespace hv {

const std::array<ui::Color, 4>& ovrTierColors(OvrTier tier) {
    static const std::array<std::array<ui::Color, 4>, 7> colors = {{
        {ui::Color(0xFFD5DCE4), ui::Color(0xFF494F57), ui::Color(0xFF878787), ui::Color(0xFF25272D)},
        {ui::Color(0xFFF0BD91), ui::Color(0xFFA96736), ui::Color(0xFFD99861), ui::Color(0xFF6D3B24)},
        {ui::Color(0xFFF1F4F8), ui::Color(0xFF8C96A3), ui::Color(0xFFD5DCE4), ui::Color(0xFF6F7985)},
        {ui::Color(0xFFFFDC72), ui::Color(0xFFC9940D), ui::Color(0xFFFFCF3F), ui::Color(0xFF9D7008)},
        {ui::Color(0xFFDBB1FF), ui::Color(0xFFAA5BEF), ui::Color(0xFFE7C4FF), ui::Color(0xFF6433CE)},
        {ui::Color(0xFFB5D9FF), ui::Color(0xFF397DDA), ui::Color(0xFF73ACFF), ui::Color(0xFF183C86)},
        {ui::Color(0xFFD2FFF6), ui::Color(0xFF25A99F), ui::Color(0xFF78ECDD), ui::Color(0xFF12645E)},
    }};
    return colors[std::size_t(tier)];
}

CardFit CardFit::of(ui::Size size) {
    const double k = std::min(size.width / kCardWidth, size.height / kCardHeight);
    return {k, {(size.width - kCardWidth * k) / 2, (size.height - kCardHeight * k) / 2}};
}

const ui::Path& CardArt::cardInnerPoints() {
    static const ui::Path p =
        parseArtPath("M14 6L243.89 6L251.89 14L251.89 308.77L243.89 316.77L14 316.77L6 308.77L6 14Z");
    return p;
}

const ui::Path& CardArt::collapseArrow() {
    static const ui::Path p = parseArtPath(
        "M230.29 315.67L226.33 312.52L222.37 315.67L219.3 315.67C219.3 315.67 226.33 310.07 226.33 "
        "310.07L233.36 "
        "315.67L233.36 315.67C232.16 315.67 231.49 315.67 230.29 315.67Z");
    return p;
}

const ui::Path& CardArt::collapseArrowEcho() {
    static const ui::Path p = parseArtPath("M220.75 312.13L226.34 307.69L231.92 312.13");
    return p;
}

const ui::Path& CardArt::jerseyTabBody() {
    static const ui::Path p = parseArtPath("M14 10L60 10L66 16L66 40L14 40Z");
    return p;
}

const ui::Path& CardArt::jerseyTabStub() {
    static const ui::Path p = parseArtPath("R18 14 26 20");
    return p;
}

const ui::Path& CardArt::jerseyTabShirt() {
    static const ui::Path p = parseArtPath(
        "M36 16L40 16C40.5 17.5 41.5 18 42.5 18C43.5 18 44.5 17.5 45 16L49 16L54 20L52 24L50 23L50 36L35 "
        "36L35 23L33 "
        "24L31 20Z");
    return p;
}

const std::vector<HexCell>& hexCells() {
    // A honeycomb of hexagons of radius 7.65 over the card (rows 11.475 apart, odd rows shifted half a
    // cell), weighted by how close each lies to the card's lower corners.
    static const std::vector<HexCell> cells = [] {
        std::vector<HexCell> out;
        for (int row = 0; row < 29; ++row) {
            const double y = 6 + 11.475 * row;
            for (int col = 0; col < 20; ++col) {
                const double x = (row % 2 ? 8.625 : 2) + 13.25 * col;
                if (x > kCardWidth || y > kCardHeight) continue;
                const double toCorner =
                    std::min(std::hypot(x, kCardHeight - y), std::hypot(kCardWidth - x, kCardHeight - y));
                const double weight = std::clamp(1 - toCorner / 160, 0.0, 1.0);
                out.push_back({x, y, std::round(weight * 100) / 100});
            }
        }
        return out;
    }();
    return cells;
}

}  // namespace hv
